#pragma once
// Wires a button or a switch of the authored interface to what it controls.
#include <string>

#include "platform/scene/object.h"

namespace ka {

/// On the object of a Button or a Toggle: a click, or a change of the switch, sends `message` (a named method with no
/// argument, such as "Toggle" or "ResetTutorial") to `target`; a switch also shows `shows` exactly while it is on.
/// Kept small on purpose: authored calls with arguments belong to action lists.
class ControlBinding : public Component {
public:
    Ref<Object> target;
    std::string message;
    Ref<Object> shows;

    static void describe(Describe<ControlBinding>& d);
    void start();
    void onDestroy();

private:
    void send() const;
    int clickKey_ = 0, toggleKey_ = 0;
};

}  // namespace ka
