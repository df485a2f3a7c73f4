#include "platform/ui/button.h"

namespace ka {

void Button::describe(Describe<Button>& d) {
    describeSelectable(d);
    d.method("click", &Button::click);
}

void Button::pointerClick(const PointerEvent&) { click(); }

void Button::click() {
    if (usable()) clicked.raise();
}

}  // namespace ka
