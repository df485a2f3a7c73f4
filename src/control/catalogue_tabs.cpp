/*
 * Builds the column of tabs and keeps each in step with its page. The strip copies the preset once
 * per record and hands each copy its number and the menu; after that a tab works alone. A click
 * changes only the pages' active flags, and the colour is read back from those flags every frame.
 */
#include "control/catalogue_tabs.h"

#include "platform/ui/rect.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace ka {

void ButtonsType::describe(Describe<ButtonsType>& d) {
    d.field("count", &ButtonsType::count);
    d.field("preset", &ButtonsType::preset);
    d.field("spawnContainer", &ButtonsType::spawnContainer);
    d.field("typeButtons", &ButtonsType::typeButtons);
}

void ButtonsType::start() {
    if (!preset) return;
    float y = 0;
    for (size_t i = 0; i < typeButtons.size(); ++i) {
        Object& tab = scene().instantiate(*preset.object, objectRef());
        tab.name = typeButtons[i].name;
        if (auto glyph = tab.child(0) ? tab.child(0)->get<UiText>() : Ref<UiText>()) glyph->text = typeButtons[i].icon;
        tab.setLocalScale({1, 1, 1});
        if (auto change = tab.get<ChangeSpawnIndex>()) {
            // The tab's place in typeButtons doubles as the page's child index, so both lists must
            // keep the same order.
            change->index = int(i);
            change->menu = spawnContainer;
        }
        if (auto r = tab.get<Rect>()) {
            r->setAnchoredPosition({r->anchoredPosition().x, y});
            // Tabs 40 high sit at 0, -44 and -88.
            y -= r->size().y + tabGap;
        }
    }
}

void ChangeSpawnIndex::describe(Describe<ChangeSpawnIndex>& d) {
    d.field("index", &ChangeSpawnIndex::index);
    d.field("menu", &ChangeSpawnIndex::menu);
    d.field("normalColor", &ChangeSpawnIndex::normalColor);
    d.field("shownColor", &ChangeSpawnIndex::shownColor);
    d.method("ChangeIndex", &ChangeSpawnIndex::ChangeIndex);
}

void ChangeSpawnIndex::lateUpdate() {
    // A number with no page behind it gives an empty handle and the normal colour.
    const Ref<Object> page = menu ? menu->child(size_t(index)) : Ref<Object>();
    if (auto image = get<UiImage>()) image->color = page && page->activeSelf() ? shownColor : normalColor;
}

void ChangeSpawnIndex::ChangeIndex() {
    if (!menu) return;
    for (size_t i = 0; i < menu->childCount(); ++i) menu->child(i)->setActive(int(i) == index);
}

}  // namespace ka
