/*
 * Raises `clicked`, then runs the `onClick` calls, for taps and clicks from code alike, while the
 * control is usable.
 */
#include "platform/ui/button.h"

namespace ka {

void Button::describe(Describe<Button>& d) {
    describeSelectable(d);
    d.field("onClick", &Button::onClick);
    d.method("click", &Button::click);
}

void Button::pointerClick(const PointerEvent&) { click(); }

void Button::click() {
    if (!usable()) return;
    clicked.raise();
    onClick.invoke();
}

}  // namespace ka
