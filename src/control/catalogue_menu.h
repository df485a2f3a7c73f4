#pragma once
// The catalogue menu: pages of category headers and rows of entry buttons, built from the published catalogue.
#include <string>
#include <vector>

#include "control/catalogue_records.h"
#include "platform/scene/component.h"

namespace ka {

class Rect;

/// Builds one page per catalogue page as its own children once it starts: the saves found in the saves folder and
/// the loaded mods are merged in first, then each category gets a header and rows of three buttons, the last row
/// padded with a filler when it holds two. It also keeps the clipboard entry pointed at the latest copy, rebuilds
/// the saves page after a save, releases a spawned clipboard copy into the world, and flips the whole catalogue
/// (and so what it spawns) into its mirror image.
class SpawnMenuSorting : public Component {
public:
    Ref<Object> copy;  // the clipboard, set by the context menu's copy action
    Template categoryPreset, horizontalContainerPreset, verticalContainerPreset, buttonPreset, spawnEmpty;
    Ref<Object> copyButton;
    float targetScale = 1;  // 1 for the catalogue as drawn, -1 for its mirror image
    float lerpTime = 0.2f;  // seconds of real time a flip takes
    std::vector<Ref<Object>> buttonsGO;
    std::vector<Ref<Object>> saveButtonsGO;
    float timeStartedLerping = 0;
    float lerpStart = 1;

    static void describe(Describe<SpawnMenuSorting>& d);
    void start();

    /// Adds an entry to the saves category for every save file of a folder ("" is the saves folder).
    void SetSavesList(std::string path);
    /// Rebuilds the saves page from the catalogue records (after a save was added or replaced).
    void UpdateSaves();
    /// Points the clipboard entry's preview and spawner at the clipboard.
    void GetCopy();
    /// Releases a spawned clipboard copy into the world and removes its container.
    void Paste(Ref<Object> go);
    /// Starts flipping the catalogue to its mirror image, or back.
    void Revert();
    /// Merges a mod loaded after the catalogue was built into its page and rebuilds that page, so that a new mod is
    /// offered on the first visit to the playground. False when no page has the mod's type.
    bool AddMod(const ModedObject& mod);
    /// Whether the pages have been built (the menu has started).
    bool built() const { return built_; }

    /// The built pages, in tab order.
    std::vector<Ref<Object>> pages() const;
    /// Shows one page and hides the others, as its tab does.
    void showPage(size_t index);
    /// The page shown before a tab is touched: the first one with an entry.
    size_t firstFilledPage() const;
    /// The catalogue menu that the scene registry names, if it is one.
    static Ref<SpawnMenuSorting> current();

private:
    // Layout of a page, in canvas units.
    static constexpr float pagePadding = 8;
    static constexpr float rowGap = 6;
    static constexpr float cellGap = 6;
    static constexpr int entriesPerRow = 3;

    int mergeMod(const ModedObject& mod);  // the page joined, or -1
    Object& buildPage(const SpawnButtonList& page, bool savesPage);
    void addCategory(Object& content, const Category& category, bool savesPage);
    void wireButton(Object& button, const SpawnButton& entry);
    static void lineUpCells(Object& row);
    static void stackRows(Object& content);
    Routine Slide();
    bool built_ = false;
};

/// The object a catalogue button's parts hang on: the button itself, its drag child and the icon below.
struct CatalogueButtonParts {
    Ref<Object> button, dragChild, icon;
};
/// Finds the parts of a button made from the button template; empty handles where the structure differs.
CatalogueButtonParts partsOf(const Object& button);

}  // namespace ka
