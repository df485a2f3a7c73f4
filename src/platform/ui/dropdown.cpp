/*
 * Shows the chosen option as a caption and lets the player pick another from a list that is lifted
 * to the canvas while open. open records the list's home, puts a tap-catching sheet beneath it and
 * has buildItems make the rows; close removes the sheet and rows and puts the list back. Picking a
 * row goes through setValue and then close. The setters keep `value_` within `options` and refresh
 * the caption through show.
 */
#include "platform/ui/dropdown.h"

#include <algorithm>

#include "platform/core/value.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/rect.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/ui_image.h"

namespace ka {

void Dropdown::describe(Describe<Dropdown>& d) {
    describeSelectable(d);
    d.field("caption", &Dropdown::caption);
    d.field("list", &Dropdown::list);
    d.field("item", &Dropdown::item);
    d.field("options", &Dropdown::options);
    d.field("maxListHeight", &Dropdown::maxListHeight);
    d.field("onValueChanged", &Dropdown::onValueChanged);
    d.property("value", &Dropdown::value, &Dropdown::setValue);
    d.method("setValueWithoutNotify", &Dropdown::setValueWithoutNotify);
    d.method("open", &Dropdown::open);
    d.method("close", &Dropdown::close);
}

// The list and the row template are hidden here; the template is copied for each option and the
// copies are activated instead.
void Dropdown::start() {
    if (Object* l = list.get()) l->setActive(false);
    if (Object* i = item.get()) i->setActive(false);
    show();
}

void Dropdown::onDisable() {
    Selectable::onDisable();
    close();
}

// With three options, 5 becomes 2 and -1 becomes 0. An empty list gives 0, which show treats as a
// blank caption.
int Dropdown::constrained(int index) const {
    return options.empty() ? 0 : std::clamp(index, 0, int(options.size()) - 1);
}

void Dropdown::setValue(int index) {
    index = constrained(index);
    if (index == value_) return;
    // The value and caption are updated before anyone is told, so listeners that read the dropdown
    // see the new choice.
    value_ = index;
    show();
    changed.raise(value_);
    // The content's calls wait until the component has awoken, so setting the value before then
    // does not run them; `changed` has no such condition.
    if (awoken()) onValueChanged.invoke(Value(value_));
}

void Dropdown::setValueWithoutNotify(int index) {
    value_ = constrained(index);
    show();
}

void Dropdown::setOptions(std::vector<std::string> list) {
    options = std::move(list);
    // The index is kept, not the text, and no event is raised even if clamping moves it: value 4
    // with three new options becomes 2.
    value_ = constrained(value_);
    show();
    if (open_) buildItems();
}

void Dropdown::show() {
    // Indexes without a check, so `value_` must already be constrained to the current options.
    if (UiText* c = caption.get()) c->text = options.empty() ? std::string() : options[size_t(value_)];
}

void Dropdown::pointerClick(const PointerEvent&) {
    if (!usable()) return;
    open_ ? close() : open();
}

void Dropdown::open() {
    Object* l = list.get();
    auto canvas = getInParent<Canvas>();
    if (open_ || !l || !canvas || !usable()) return;
    open_ = true;
    Object& top = canvas->object();
    // A clear sheet over the whole canvas closes the list when tapped beside it.
    Object& blocker = scene().create("Dropdown Blocker", top.ref());
    Rect& cover = blocker.add<Rect>();
    cover.setAnchors({0, 0}, {1, 1});
    cover.setSizeDelta({0, 0});
    cover.setAnchoredPosition({0, 0});
    // Fully transparent, but still a raycast target by default, so it takes the taps.
    blocker.add<UiImage>().color = glm::vec4(0);
    blocker.add<Button>().clicked.subscribe([self = ref<Dropdown>()] {
        if (Dropdown* d = self.get()) d->close();
    });
    blocker_ = blocker.ref();
    // The list is lifted to the top of the canvas, where it stays as placed, so it is drawn and hit above all.
    listHome_ = l->parent();
    // Must be active before buildItems, because layoutTree skips inactive objects and the list's
    // height would not follow its rows.
    l->setActive(true);
    if (auto rect = l->get<Rect>()) {
        homeAnchorMin_ = rect->anchorMin();
        homeAnchorMax_ = rect->anchorMax();
        homeSizeDelta_ = rect->sizeDelta();
        homePosition_ = rect->anchoredPosition();
        // Anchors that no longer depend on the dropdown's rectangle, so the list keeps its size on the canvas.
        const glm::vec2 size = rect->size();
        const glm::vec3 at = l->localPosition();
        rect->setAnchors(rect->pivot(), rect->pivot());
        // With both anchors at one point the size delta is the size itself, so the size is read
        // before the anchors change. The local position is put back afterwards for the same
        // reason.
        rect->setSizeDelta(size);
        l->setLocalPosition(at);
    }
    l->setParent(top.ref());
    buildItems();
}

void Dropdown::buildItems() {
    for (const Ref<Object>& copy : copies_)
        if (Object* o = copy.get()) o->destroy();
    copies_.clear();
    Object* l = list.get();
    Object* row = item.get();
    // Without a template row the list still opens, but with no items.
    if (!l || !row) return;
    for (size_t i = 0; i < options.size(); ++i) {
        Object& copy = scene().instantiate(*row, row->parent());
        copy.name = "Option " + std::to_string(i);
        copy.setActive(true);
        if (auto label = copy.getInChildren<UiText>()) label->text = options[i];
        if (auto check = copy.findChild("Check")) check->setActive(int(i) == value_);
        if (auto button = copy.get<Button>())
            button->clicked.subscribe([self = ref<Dropdown>(), index = int(i)] {
                if (Dropdown* d = self.get()) {
                    // The index was captured by value when the row was made, so it matches the
                    // row's position in `options`.
                    d->setValue(index);
                    d->close();
                }
            });
        copies_.push_back(copy.ref());
    }
    // As tall as the items, up to the most it may take; the chosen one in view.
    layoutTree(*l);
    auto listRect = l->get<Rect>();
    auto scroller = l->getInChildren<ScrollView>();
    Rect* content = scroller ? scroller->content.get() : nullptr;
    if (listRect && content) {
        // Chrome is the height the list needs around its scroll view. A list of 200 with a
        // scroller of 184 has 16: content of 150 then asks for 166, and content of 300 asks for
        // 316 and is cut to a maximum of 240.
        const float chrome = listRect->size().y - (scroller->get<Rect>() ? scroller->get<Rect>()->size().y : 0);
        const float wanted = std::min(maxListHeight, content->size().y + chrome);
        listRect->setSize({listRect->size().x, wanted});
        // The first option maps to 1 and the last to 0; with five options, index 2 gives 0.5. A
        // single option is left out because it would divide by zero.
        if (options.size() > 1) scroller->setNormalizedPosition({0, 1 - float(value_) / float(options.size() - 1)});
    }
}

void Dropdown::close() {
    if (!open_) return;
    // Cleared first, so a further close during or after the teardown returns at once.
    open_ = false;
    for (const Ref<Object>& copy : copies_)
        if (Object* o = copy.get()) o->destroy();
    copies_.clear();
    if (Object* b = blocker_.get()) b->destroy();
    blocker_ = {};
    if (Object* l = list.get()) {
        // The list goes back under its old parent before its rectangle is restored, since the
        // saved anchors and offsets are relative to that parent.
        if (listHome_) l->setParent(listHome_);
        if (auto rect = l->get<Rect>()) {
            rect->setAnchors(homeAnchorMin_, homeAnchorMax_);
            rect->setSizeDelta(homeSizeDelta_);
            rect->setAnchoredPosition(homePosition_);
        }
        l->setActive(false);
    }
}

}  // namespace ka
