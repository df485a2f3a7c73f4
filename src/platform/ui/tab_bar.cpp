/*
 * Holds one index and makes toggles and pages agree with it. A tap reaches the bar through the
 * `changed` event that start subscribes to, goes through setIndex, and show writes the result back
 * to the controls.
 */
#include "platform/ui/tab_bar.h"

#include <algorithm>

namespace ka {

void TabBar::describe(Describe<TabBar>& d) {
    d.field("tabs", &TabBar::tabs);
    d.field("pages", &TabBar::pages);
    d.field("onValueChanged", &TabBar::onValueChanged);
    d.property("index", &TabBar::index, &TabBar::setIndex);
    d.method("setIndexWithoutNotify", &TabBar::setIndexWithoutNotify);
}

void TabBar::start() {
    for (size_t i = 0; i < tabs.size(); ++i)
        if (Toggle* tab = tabs[i].get())
            tab->changed.subscribe([self = ref<TabBar>(), i](bool on) {
                // The handler holds a handle and not a bare pointer, because a toggle may outlive
                // the bar.
                TabBar* bar = self.get();
                if (!bar) return;
                if (on)
                    bar->setIndex(int(i));
                else if (int(i) == bar->index())
                    bar->show();  // the chosen tab cannot be turned off
            });
    show();
}

void TabBar::setIndex(int index) {
    index = tabs.empty() ? 0 : std::clamp(index, 0, int(tabs.size()) - 1);
    // Still redraws, since a toggle may have drifted from the index.
    if (index == index_) return show();
    index_ = index;
    show();
    changed.raise(index_);
    if (awoken()) onValueChanged.invoke(Value(index_));
}

void TabBar::setIndexWithoutNotify(int index) {
    index_ = tabs.empty() ? 0 : std::clamp(index, 0, int(tabs.size()) - 1);
    show();
}

void TabBar::show() {
    // Set without notifying, or each toggle would call back into setIndex.
    for (size_t i = 0; i < tabs.size(); ++i)
        if (Toggle* tab = tabs[i].get()) tab->setIsOnWithoutNotify(int(i) == index_);
    for (size_t i = 0; i < pages.size(); ++i)
        if (Object* page = pages[i].get())
            if (page->activeSelf() != (int(i) == index_)) page->setActive(int(i) == index_);
}

}  // namespace ka
