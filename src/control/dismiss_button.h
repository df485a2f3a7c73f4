#pragma once
// A button that closes the pop-up it sits on.
#include "platform/scene/component.h"

namespace ka {

/// On a button of a pop-up: clicking it removes `target`, the pop-up.
class DismissButton : public Component {
public:
    Ref<Object> target;

    static void describe(Describe<DismissButton>& d);
    void start();
    void onDestroy();
    void Dismiss();

private:
    int clickKey_ = 0;
};

}  // namespace ka
