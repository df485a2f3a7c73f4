/*
 * Ties the click of the Button on the same object to destroying the target.
 */
#include "control/dismiss_button.h"

#include "platform/ui/button.h"

namespace ka {

void DismissButton::describe(Describe<DismissButton>& d) {
    d.field("target", &DismissButton::target);
    d.method("Dismiss", &DismissButton::Dismiss);
}

void DismissButton::start() {
    // The handler captures `this`, so the key is kept for onDestroy to unsubscribe with.
    if (auto button = get<Button>()) clickKey_ = button->clicked.subscribe([this] { Dismiss(); });
}

void DismissButton::onDestroy() {
    if (auto button = get<Button>()) button->clicked.unsubscribe(clickKey_);
}

void DismissButton::Dismiss() {
    if (target) target->destroy();
}

}  // namespace ka
