#pragma once
// A slider's value shown in the number field beside it.
#include "platform/scene/object.h"

namespace ka {

class Slider;

/// Shows its slider's value in the number field (plain decimal text of at most four characters), when it first
/// starts (with `applyOnStart`) and whenever the slider moves.
class SliderToInputField : public Component {
public:
    Ref<Object> inputField;
    Ref<Slider> slider;
    bool applyOnStart = true;

    static void describe(Describe<SliderToInputField>& d);
    void start();
    void onDestroy();
    void Apply();
    void Apply(float value);

private:
    int key_ = 0;
};

}  // namespace ka
