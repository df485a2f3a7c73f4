// The saves page, the clipboard entry and the mirror flip of the catalogue menu.
#include <algorithm>
#include <cmath>

#include "control/catalogue_holder.h"
#include "control/catalogue_menu.h"
#include "control/drag_preview.h"
#include "control/spawner.h"
#include "platform/core/log.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/files.h"
#include "platform/ui/ui_text.h"

namespace ka {

namespace {
constexpr const char* savesFolder = "Saves";
}  // namespace

void SpawnMenuSorting::SetSavesList(std::string path) {
    // The saves folder exists from the first time the catalogue is built, so that saving never has to make it.
    const std::filesystem::path saves = dataFolder() / savesFolder;
    std::string error;
    if (!dataFolder().empty() && !createFolder(saves, &error)) logWarning("Could not make the saves folder: " + error);
    const std::filesystem::path folder = path.empty() ? saves : std::filesystem::path(path);
    // Contraption files are listed here once they can be read; until then the saves category stays as authored.
    (void)folder;
}

void SpawnMenuSorting::UpdateSaves() {
    auto& catalogue = *SpawnButtonsList::localSpawnButtonList;
    if (catalogue.empty()) return;
    std::erase_if(buttonsGO, [&](const Ref<Object>& b) {
        return std::find(saveButtonsGO.begin(), saveButtonsGO.end(), b) != saveButtonsGO.end();
    });
    saveButtonsGO.clear();
    bool shown = false;
    if (object().childCount() > 0) {
        Object& old = *object().child(object().childCount() - 1);
        shown = old.activeSelf();
        old.destroy();
    }
    buildPage(catalogue.back(), true).setActive(shown);
    GetCopy();
}

void SpawnMenuSorting::GetCopy() {
    if (!copy || !copyButton) return;
    const CatalogueButtonParts parts = partsOf(*copyButton);
    if (parts.dragChild)
        if (auto ghost = parts.dragChild->get<GhostRenderer>()) ghost->root = copy;
    if (parts.icon)
        if (auto spawner = parts.icon->get<Spawner>()) spawner->GO = copy;
}

void SpawnMenuSorting::Paste(Ref<Object> go) {
    if (!go) return;
    if (go->childCount() > 0) {
        Object& held = *go->child(0);
        for (size_t i = held.childCount(); i-- > 0;) held.child(i)->setParent({});
    }
    go->destroy();
}

void SpawnMenuSorting::Revert() {
    if (buttonsGO.empty() || !buttonsGO.front()) return;
    timeStartedLerping = float(time().unscaledTime);
    lerpStart = buttonsGO.front()->lossyScale().x;
    targetScale = targetScale > 0 ? -1.0f : 1.0f;
    startRoutine(Slide());
}

Routine SpawnMenuSorting::Slide() {
    while (!buttonsGO.empty() && buttonsGO.front() && buttonsGO.front()->localScale().x != targetScale) {
        co_await wait::endOfFrame();
        const float u = std::clamp((float(time().unscaledTime) - timeStartedLerping) / lerpTime, 0.0f, 1.0f);
        const float v = lerpStart + (targetScale - lerpStart) * (3 * u * u - 2 * u * u * u);
        for (const auto& button : buttonsGO) {
            if (!button) continue;
            button->setLocalScale({v, 1, 1});
            if (auto label = button->getInChildren<UiText>()) label->object().setLocalScale({v, 1, 1});
        }
    }
}

}  // namespace ka
