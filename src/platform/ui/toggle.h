#pragma once
// An on/off switch.
#include "platform/core/event.h"
#include "platform/ui/action_list.h"
#include "platform/ui/selectable.h"

namespace ka {

/// Flips between on and off when tapped, showing `checkmark` (an object made active while on). Setting the value
/// from code raises `changed` when the value changes; setIsOnWithoutNotify does not.
class Toggle : public Selectable {
public:
    Ref<Object> checkmark;
    Event<bool> changed;
    ActionList onValueChanged;  // given the new state when the method takes one

    static void describe(Describe<Toggle>& d);
    void start();
    void pointerClick(const PointerEvent&) override;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);

private:
    void show();
    bool isOn_ = false;
};

}  // namespace ka
