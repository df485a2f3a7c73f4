/*
 * Turns the catalogue records into interface objects: one child of the menu for each page, filled
 * with headers and rows of buttons. At start the saves and the active mods go into the records
 * first, so the pages are then built in one pass over finished data. A mod that comes later takes
 * the same merge and replaces just its own page. Position ties the two sides together: child i
 * shows record i, and showing or replacing a page relies on that. The button lists hold handles
 * into the pages, so they have to be pruned when a page goes.
 */
#include "control/catalogue_menu.h"

#include "control/catalogue_drag.h"
#include "control/catalogue_holder.h"
#include "control/drag_preview.h"
#include "control/spawner.h"
#include "platform/core/log.h"
#include "platform/ui/rect.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "world/global_setting.h"

namespace ka {

void SpawnMenuSorting::describe(Describe<SpawnMenuSorting>& d) {
    d.field("copy", &SpawnMenuSorting::copy);
    d.field("categoryPreset", &SpawnMenuSorting::categoryPreset);
    d.field("horizontalContainerPreset", &SpawnMenuSorting::horizontalContainerPreset);
    d.field("verticalContainerPreset", &SpawnMenuSorting::verticalContainerPreset);
    d.field("buttonPreset", &SpawnMenuSorting::buttonPreset);
    d.field("spawnEmpty", &SpawnMenuSorting::spawnEmpty);
    d.field("copyButton", &SpawnMenuSorting::copyButton);
    d.field("targetScale", &SpawnMenuSorting::targetScale);
    d.field("lerpTime", &SpawnMenuSorting::lerpTime);
    d.field("buttonsGO", &SpawnMenuSorting::buttonsGO);
    d.field("saveButtonsGO", &SpawnMenuSorting::saveButtonsGO);
    d.field("timeStartedLerping", &SpawnMenuSorting::timeStartedLerping);
    d.field("lerpStart", &SpawnMenuSorting::lerpStart);
    d.method("SetSavesList", &SpawnMenuSorting::SetSavesList);
    d.method("UpdateSaves", &SpawnMenuSorting::UpdateSaves);
    d.method("GetCopy", &SpawnMenuSorting::GetCopy);
    d.method("Paste", &SpawnMenuSorting::Paste);
    d.method("Revert", &SpawnMenuSorting::Revert);
}

Ref<SpawnMenuSorting> SpawnMenuSorting::current() {
    return GlobalSetting::spawnMenu ? GlobalSetting::spawnMenu->get<SpawnMenuSorting>() : Ref<SpawnMenuSorting>();
}

void SpawnMenuSorting::start() {
    // This points at the published list and does not copy it, so merged entries land in that list.
    // It must come first, because SetSavesList and mergeMod work through the pointer.
    SpawnButtonsList::localSpawnButtonList = &SpawnButtonsList::spawnButtonList;
    // The saves go in before the mods: they fill the last category of the last page, and a mod
    // joining that page could append a category behind it.
    SetSavesList("");
    for (const ModedObject& mod : SpawnButtonsList::modedObjects)
        if (mod.isActivated) mergeMod(mod);
    const auto& catalogue = *SpawnButtonsList::localSpawnButtonList;
    for (size_t i = 0; i < catalogue.size(); ++i) buildPage(catalogue[i], i + 1 == catalogue.size());
    showPage(firstFilledPage());
    built_ = true;
}

// Adds one entry to the first page whose name equals the mod's type. The category is looked up by
// `category`, then by `customCategory`, and if neither exists a new one is appended under the
// custom name. Entries are not compared, so a second call with the same mod adds a second button.
int SpawnMenuSorting::mergeMod(const ModedObject& mod) {
    auto& catalogue = *SpawnButtonsList::localSpawnButtonList;
    for (size_t i = 0; i < catalogue.size(); ++i) {
        SpawnButtonList& page = catalogue[i];
        if (page.name != mod.type) continue;
        logInfo(std::to_string(i) + " " + mod.type);
        auto named = [&](const std::string& name) -> Category* {
            for (auto& c : page.category)
                if (c.name == name) return &c;
            return nullptr;
        };
        Category* joined = named(mod.category);
        if (!joined) joined = named(mod.customCategory);
        if (!joined) joined = &page.category.emplace_back(Category{mod.customCategory, {}});
        joined->buttons.push_back(SpawnButton{mod.name, "", mod.icon, Template{mod.Object}, false});
        return int(i);
    }
    return -1;
}

bool SpawnMenuSorting::AddMod(const ModedObject& mod) {
    const int index = mergeMod(mod);
    const auto& catalogue = *SpawnButtonsList::localSpawnButtonList;
    // If the page matched but has no built child, the record alone is updated and the result is
    // still true; -1 gives false.
    if (index < 0 || size_t(index) >= object().childCount()) return index >= 0;
    Object& old = *object().child(size_t(index));
    const bool shown = old.activeSelf();
    // Handles into the old page go, along with empty ones. Revert and Slide measure the flip on
    // the first handle, so an empty one in front would stop them.
    std::erase_if(buttonsGO, [&](const Ref<Object>& b) { return !b || b->isDescendantOf(old); });
    std::erase_if(saveButtonsGO, [&](const Ref<Object>& b) { return !b || b->isDescendantOf(old); });
    old.setParent({});  // out of the page order at once; it goes at the end of the frame
    old.destroy();
    Object& page = buildPage(catalogue[size_t(index)], size_t(index) + 1 == catalogue.size());
    // Tabs and showPage find a page by child index, so the new page must take the old one's place.
    page.setSiblingIndex(index);
    page.setActive(shown);
    // New buttons are made at scale 1, so a mirrored catalogue has to flip them here. The label is
    // flipped as well: -1 on the button times -1 on the label gives 1, which keeps the text
    // readable.
    if (targetScale != 1)
        for (const auto& b : buttonsGO)
            if (b && b->isDescendantOf(page)) {
                b->setLocalScale({targetScale, 1, 1});
                if (auto label = b->getInChildren<UiText>()) label->object().setLocalScale({targetScale, 1, 1});
            }
    return true;
}

Object& SpawnMenuSorting::buildPage(const SpawnButtonList& page, bool savesPage) {
    Scene& s = scene();
    Object& pageObject = s.instantiate(*verticalContainerPreset.object, object().ref());
    pageObject.name = page.name;
    if (auto list = pageObject.get<ScrollView>())
        if (auto dragOut = get<CatalogueDragOut>()) dragOut->watch(*list);
    // The page preset must have its content as first child; the headers and rows go there, not on
    // the page itself.
    Object& content = *pageObject.child(0);
    for (const Category& category : page.category) addCategory(content, category, savesPage);
    stackRows(content);
    return pageObject;
}

void SpawnMenuSorting::addCategory(Object& content, const Category& category, bool savesPage) {
    Scene& s = scene();
    Object& header = s.instantiate(*categoryPreset.object, content.ref());
    header.setLocalScale({1, 1, 1});
    if (auto label = header.getInChildren<UiText>()) label->text = category.name;
    Ref<Object> row;
    const size_t count = category.buttons.size();
    for (size_t k = 0; k < count; ++k) {
        // Entries 0, 3, 6 and so on open a new row; an empty category gets a header and no row.
        if (k % entriesPerRow == 0) row = s.instantiate(*horizontalContainerPreset.object, content.ref()).ref();
        Object& button = s.instantiate(*buttonPreset.object, row);
        button.setLocalScale({1, 1, 1});
        buttonsGO.push_back(button.ref());
        if (savesPage) saveButtonsGO.push_back(button.ref());
        wireButton(button, category.buttons[k]);
        // With 5 entries the last row holds two and gets the filler; with 4 or 6 it gets none. The
        // 2 here depends on entriesPerRow being 3.
        if ((k + 1) % entriesPerRow == 2 && k + 1 == count) s.instantiate(*spawnEmpty.object, row);
        // Runs once per row, when it is full or the entries end, and after the filler so that it
        // is placed too.
        if (k + 1 == count || (k + 1) % entriesPerRow == 0) lineUpCells(*row);
    }
}

void SpawnMenuSorting::lineUpCells(Object& row) {
    float x = 0;
    for (Object* cell : row.childPtrs())
        if (auto r = cell->get<Rect>()) {
            // x is the cell's left edge, and the pivot's share of the width is added to it. Cells
            // 100 wide with pivot 0.5 land at 50 and 156.
            r->setAnchoredPosition({x + r->pivot().x * r->size().x, r->anchoredPosition().y});
            x += r->size().x + cellGap;
        }
}

void SpawnMenuSorting::stackRows(Object& content) {
    auto box = content.get<Rect>();
    if (!box) return;
    float y = -pagePadding;
    for (Object* child : content.childPtrs()) {
        auto r = child->get<Rect>();
        // A destroyed child can stay listed until the frame ends, and must not take up space.
        if (!r || child->destroyed()) continue;
        r->setAnchoredPosition({r->anchoredPosition().x, y});
        y -= r->size().y + rowGap;
    }
    // Takes back the gap after the last child. Children 20 and 50 high sit at -8 and -34 and leave
    // y at -90, so the height is 90 + 8 - 6 = 92.
    box->setSize({box->size().x, -y + pagePadding - rowGap});
}

void SpawnMenuSorting::wireButton(Object& button, const SpawnButton& entry) {
    const CatalogueButtonParts parts = partsOf(button);
    if (auto ghost = parts.dragChild ? parts.dragChild->get<GhostRenderer>() : Ref<GhostRenderer>()) {
        ghost->root = entry.Object.object;
        ghost->path = entry.path;
    }
    if (auto label = button.getInChildren<UiText>()) label->text = entry.name;
    button.name = entry.name;
    // The clipboard entry has no object of its own; GetCopy finds this button later and gives it
    // the copied one.
    if (entry.clipboard) copyButton = button.ref();
    if (parts.icon) {
        if (auto spawner = parts.icon->get<Spawner>()) {
            spawner->GO = entry.Object.object;
            spawner->path = entry.path;
        }
        if (auto image = parts.icon->get<UiImage>()) {
            image->sprite = entry.Icon;
            // Only alpha changes, so the preset's tint stays while an entry without an icon shows
            // no image.
            image->color.a = entry.Icon ? 1.0f : 0.0f;
        }
    }
}

std::vector<Ref<Object>> SpawnMenuSorting::pages() const { return object().children(); }

void SpawnMenuSorting::showPage(size_t index) {
    for (size_t i = 0; i < object().childCount(); ++i) object().child(i)->setActive(i == index);
}

size_t SpawnMenuSorting::firstFilledPage() const {
    const auto& catalogue = *SpawnButtonsList::localSpawnButtonList;
    for (size_t i = 0; i < catalogue.size(); ++i)
        for (const Category& c : catalogue[i].category)
            if (!c.buttons.empty()) return i;
    // With no entries at all the first page is shown, empty as it is.
    return 0;
}

CatalogueButtonParts partsOf(const Object& button) {
    CatalogueButtonParts parts;
    parts.button = button.ref();
    parts.dragChild = button.child(0);
    // The button preset's child order matters here: the drag child is first, and the icon is the
    // second child below it.
    if (parts.dragChild) parts.icon = parts.dragChild->child(1);
    return parts;
}

}  // namespace ka
