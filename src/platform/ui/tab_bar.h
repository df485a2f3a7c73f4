#pragma once
// A row of tabs, one chosen, each showing its page.
#include <vector>

#include "platform/core/event.h"
#include "platform/scene/object.h"
#include "platform/ui/action_list.h"
#include "platform/ui/toggle.h"

namespace ka {

/// Keeps exactly one of its `tabs` (toggles) on: tapping a tab turns it on and the others off, and of `pages`
/// (one per tab, optional) only the chosen tab's is active. `setIndex` raises `changed` when the tab changes;
/// `setIndexWithoutNotify` does not.
class TabBar : public Component {
public:
    std::vector<Ref<Toggle>> tabs;
    std::vector<Ref<Object>> pages;
    Event<int> changed;
    ActionList onValueChanged;  // given the index when the method takes one

    static void describe(Describe<TabBar>& d);
    void start();

    int index() const { return index_; }
    void setIndex(int index);
    void setIndexWithoutNotify(int index);

private:
    void show();
    int index_ = 0;
};

}  // namespace ka
