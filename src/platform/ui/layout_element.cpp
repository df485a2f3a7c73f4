/*
 * Tells the layout groups whether an object is placed at all and what minimum, preferred and
 * flexible size it asks for on an axis. The sizes start from a group or a text on the object, then
 * an enabled LayoutElement overrides them value by value.
 */
#include "platform/ui/layout_element.h"

#include <algorithm>

#include "platform/scene/object.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect.h"
#include "platform/ui/ui_text.h"

namespace ka {

namespace {
constexpr float textLineHeight = 1.3f;  // a line of text, in font sizes, for layouts
}

void LayoutElement::describe(Describe<LayoutElement>& d) {
    d.field("ignoreLayout", &LayoutElement::ignoreLayout);
    d.field("minWidth", &LayoutElement::minWidth);
    d.field("minHeight", &LayoutElement::minHeight);
    d.field("preferredWidth", &LayoutElement::preferredWidth);
    d.field("preferredHeight", &LayoutElement::preferredHeight);
    d.field("flexibleWidth", &LayoutElement::flexibleWidth);
    d.field("flexibleHeight", &LayoutElement::flexibleHeight);
}

bool takesPartInLayout(const Object& object) {
    if (!object.activeInHierarchy() || object.destroyed() || !object.get<Rect>()) return false;
    auto element = object.get<LayoutElement>();
    return !(element && element->enabled() && element->ignoreLayout);
}

LayoutSizes layoutSizesOf(const Object& object, int axis) {
    LayoutSizes sizes;
    auto group = object.get<LayoutGroup>();
    auto text = object.get<UiText>();
    // An enabled group wins over a text on the same object. Its sizes are those stored by its last
    // measure(), not worked out here.
    if (group && group->enabled()) {
        sizes = group->sizes(axis);
    } else if (text && text->enabled()) {
        sizes.preferred = axis == 0 ? text->preferredWidth() : text->fontSize * text->lineSpacing * textLineHeight;
    }
    if (auto e = object.get<LayoutElement>(); e && e->enabled()) {
        const float min = axis == 0 ? e->minWidth : e->minHeight;
        const float preferred = axis == 0 ? e->preferredWidth : e->preferredHeight;
        const float flexible = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
        // Zero counts as set: a preferredWidth of 0 replaces a text's width, while -1 keeps it.
        if (min >= 0) sizes.min = min;
        if (preferred >= 0) sizes.preferred = preferred;
        if (flexible >= 0) sizes.flexible = flexible;
    }
    // Groups interpolate and clamp between the two, so preferred may not fall below min: min 80
    // with preferred 50 gives 80.
    sizes.preferred = std::max(sizes.preferred, sizes.min);
    return sizes;
}

}  // namespace ka
