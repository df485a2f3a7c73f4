#pragma once
// A button that opens a list of options to pick one from.
#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/ui/action_list.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_text.h"

namespace ka {

/// Shows the chosen option in `caption`; a tap opens `list` (an inactive panel below it, usually a scroll view
/// whose content stacks its items) over everything else on the canvas, with one copy of `item` (an inactive row
/// with a Button, a UiText and optionally a child named "Check" shown on the chosen one) per option. The list is
/// as tall as its items up to `maxListHeight` and scrolls past that. Tapping an option picks it and closes the
/// list; tapping anywhere else closes it.
///
/// `setValue` raises `changed` when the value changes; `setValueWithoutNotify` does not.
class Dropdown : public Selectable {
public:
    Ref<UiText> caption;
    Ref<Object> list;
    Ref<Object> item;
    std::vector<std::string> options;
    float maxListHeight = 240;
    Event<int> changed;
    ActionList onValueChanged;  // given the index when the method takes one

    static void describe(Describe<Dropdown>& d);
    void start();
    void onDisable();
    void pointerClick(const PointerEvent&) override;

    int value() const { return value_; }
    void setValue(int index);
    void setValueWithoutNotify(int index);
    const std::vector<std::string>& optionList() const { return options; }
    void setOptions(std::vector<std::string> list);

    bool isOpen() const { return open_; }
    void open();
    void close();

private:
    int constrained(int index) const;
    void show();
    void buildItems();

    int value_ = 0;
    bool open_ = false;
    Ref<Object> listHome_;  // where the list lives while closed, and its rectangle there
    glm::vec2 homeAnchorMin_{0}, homeAnchorMax_{0}, homeSizeDelta_{0}, homePosition_{0};
    Ref<Object> blocker_;              // catches taps outside the open list
    std::vector<Ref<Object>> copies_;  // the items of the open list
};

}  // namespace ka
