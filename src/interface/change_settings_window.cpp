/*
 * Switches between the pages of a panel. start subscribes a handler to each tab, which calls
 * ChangeWindow with the tab's own position, so tabs and windows must be in the same order;
 * onDestroy takes the handlers back.
 */
#include "interface/change_settings_window.h"

#include "platform/ui/button.h"
#include "platform/ui/ui_image.h"

namespace ka {

void ChangeSettingsWindow::describe(Describe<ChangeSettingsWindow>& d) {
    d.field("windows", &ChangeSettingsWindow::windows);
    d.field("tabs", &ChangeSettingsWindow::tabs);
    d.field("selectedColor", &ChangeSettingsWindow::selectedColor);
    d.field("idleColor", &ChangeSettingsWindow::idleColor);
    d.method("ChangeWindow", &ChangeSettingsWindow::ChangeWindow);
}

void ChangeSettingsWindow::start() {
    // A missing tab still gets a key of 0, which keeps keys_ in step with tabs for onDestroy.
    for (size_t i = 0; i < tabs.size(); ++i)
        keys_.push_back(tabs[i] ? tabs[i]->clicked.subscribe([this, i] { ChangeWindow(int(i)); }) : 0);
}

void ChangeSettingsWindow::onDestroy() {
    for (size_t i = 0; i < tabs.size() && i < keys_.size(); ++i)
        if (tabs[i] && keys_[i]) tabs[i]->clicked.unsubscribe(keys_[i]);
}

void ChangeSettingsWindow::ChangeWindow(int index) {
    for (const auto& w : windows)
        if (w) w->setActive(false);
    const bool inside = index >= 0 && size_t(index) < windows.size();
    // An index outside the list is stored as -1, which matches no tab, so all of them turn idle.
    shown_ = inside ? index : -1;
    if (inside && windows[size_t(index)]) windows[size_t(index)]->setActive(true);
    for (size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i])
            if (auto image = tabs[i]->object().get<UiImage>())
                image->color = int(i) == shown_ ? selectedColor : idleColor;
}

}  // namespace ka
