/*
 * Flattens the published catalogue into a list, and finds the built button of an entry by
 * comparing object names.
 */
#include "control/catalogue_entries.h"

#include "control/catalogue_holder.h"
#include "control/catalogue_menu.h"
#include "control/drag_preview.h"
#include "control/spawner.h"

namespace ka {

std::vector<CatalogueEntry> catalogueEntries() {
    std::vector<CatalogueEntry> out;
    for (const auto& page : *SpawnButtonsList::localSpawnButtonList)
        for (const auto& category : page.category)
            for (const auto& entry : category.buttons) out.push_back({page.name, category.name, entry.name});
    return out;
}

CatalogueButton catalogueButton(std::string_view entry) {
    const auto menu = SpawnMenuSorting::current();
    if (!menu) return {};
    for (const auto& button : menu->buttonsGO) {
        // Handles of destroyed buttons are passed over, and the first match wins when names
        // repeat.
        if (!button || button->name != entry) continue;
        const CatalogueButtonParts parts = partsOf(*button);
        CatalogueButton found;
        found.button = button;
        // Preview and spawner are filled in independently, so a found button may come back with
        // either one empty.
        if (parts.dragChild) found.preview = parts.dragChild->get<GhostRenderer>();
        if (parts.icon) found.spawner = parts.icon->get<Spawner>();
        return found;
    }
    return {};
}

}  // namespace ka
