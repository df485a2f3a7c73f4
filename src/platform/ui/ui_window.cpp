/*
 * Opens and closes a window through its object's own active flag, which is the only state kept;
 * toggle and setShown go through show and hide.
 */
#include "platform/ui/ui_window.h"

#include "platform/scene/object.h"

namespace ka {

void UiWindow::describe(Describe<UiWindow>& d) {
    d.method("show", &UiWindow::show);
    d.method("hide", &UiWindow::hide);
    d.method("toggle", &UiWindow::toggle);
    d.method("setShown", &UiWindow::setShown);
    d.method("shown", &UiWindow::shown);
}

bool UiWindow::shown() const { return object().activeSelf(); }

void UiWindow::show() {
    if (!shown()) object().setActive(true);
}

void UiWindow::hide() {
    if (!shown()) return;
    object().setActive(false);
    // Raised after deactivation, and not at all when the window was already hidden.
    closed.raise();
}

void UiWindow::toggle() { shown() ? hide() : show(); }

void UiWindow::setShown(bool shown) { shown ? show() : hide(); }

}  // namespace ka
