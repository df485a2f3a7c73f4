/*
 * Keeps the state, the check mark and the listeners in step: a tap and the described property both
 * go through setIsOn, which stores and shows the value before raising anything.
 */
#include "platform/ui/toggle.h"

#include "platform/scene/object.h"

namespace ka {

void Toggle::describe(Describe<Toggle>& d) {
    describeSelectable(d);
    d.field("checkmark", &Toggle::checkmark);
    d.field("onValueChanged", &Toggle::onValueChanged);
    d.property("isOn", &Toggle::isOn, &Toggle::setIsOn);
    d.method("setIsOnWithoutNotify", &Toggle::setIsOnWithoutNotify);
}

// setIsOn returns early on an equal value, so a toggle loaded as off gets its mark matched here.
void Toggle::start() { show(); }

void Toggle::pointerClick(const PointerEvent&) {
    if (usable()) setIsOn(!isOn_);
}

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    setIsOnWithoutNotify(on);
    changed.raise(on);
    if (awoken()) onValueChanged.invoke(Value(on));  // not while a template is being read
}

void Toggle::setIsOnWithoutNotify(bool on) {
    isOn_ = on;
    show();
}

void Toggle::show() {
    if (Object* mark = checkmark.get())
        if (mark->activeSelf() != isOn_) mark->setActive(isOn_);
}

}  // namespace ka
