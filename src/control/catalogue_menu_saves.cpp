// The saves page, the clipboard entry and the mirror flip of the catalogue menu.
#include <algorithm>
#include <cmath>

#include "control/catalogue_holder.h"
#include "control/catalogue_menu.h"
#include "control/drag_preview.h"
#include "control/spawner.h"
#include "platform/content/image_codec.h"
#include "platform/core/log.h"
#include "platform/core/value.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/files.h"
#include "platform/ui/ui_text.h"

namespace ka {

namespace {
constexpr const char* savesFolder = "Saves";
constexpr const char* saveExtension = ".zuvsave";
// A contraption file holds its pictures as number lists, so a big one runs to megabytes; this is far above any.
constexpr size_t maxSaveBytes = size_t(256) << 20;
constexpr int maxIconSide = 1024;
constexpr float iconPixelsPerUnit = 100;

/// The icon of a contraption file as its catalogue entry shows it, or nothing when the file cannot be read or is not
/// a contraption container. A picture that does not decode leaves a blank icon of the size the file states.
std::shared_ptr<Sprite> readSaveIcon(const std::filesystem::path& file) {
    const std::optional<std::string> text = readFile(file, maxSaveBytes);
    if (!text) return nullptr;
    Value root;
    if (!parseJson(*text, root, nullptr) || !root.isObject()) return nullptr;
    const Value* icon = root.find("icon");
    const Value* iconSize = root.find("iconSize");
    const Value* containers = root.find("saveObjectContainers");
    if ((icon && !icon->isArray()) || (iconSize && !iconSize->isObject()) || (containers && !containers->isArray()))
        return nullptr;
    std::vector<uint8_t> png;
    if (icon) {
        png.reserve(icon->items().size());
        for (const Value& b : icon->items()) {
            if (!b.isNumber() || b.asDouble() < 0 || b.asDouble() > 255) return nullptr;
            png.push_back(uint8_t(b.asInt()));
        }
    }
    const auto side = [&](const char* key) {
        const Value* v = iconSize ? iconSize->find(key) : nullptr;
        const double d = v && v->isNumber() ? v->asDouble() : 0;
        return std::clamp(int(std::trunc(d)), 1, maxIconSide);
    };
    Image image(side("x"), side("y"));
    if (!png.empty())
        if (std::optional<Image> decoded = decodePng(png, maxIconSide, maxIconSide, nullptr))
            image = std::move(*decoded);
    auto sprite = std::make_shared<Sprite>();
    sprite->rect = {0, 0, image.width, image.height};
    sprite->pivot = glm::vec2(image.width, image.height) * 0.5f;
    sprite->pixelsPerUnit = iconPixelsPerUnit;
    sprite->texture = std::make_shared<Texture>(std::move(image));
    return sprite;
}
}  // namespace

void SpawnMenuSorting::SetSavesList(std::string path) {
    // The saves folder exists from the first time the catalogue is built, so that saving never has to make it.
    const std::filesystem::path saves = dataFolder() / savesFolder;
    std::string error;
    if (!dataFolder().empty() && !createFolder(saves, &error)) logWarning("Could not make the saves folder: " + error);
    const std::filesystem::path folder = path.empty() ? saves : std::filesystem::path(path);
    auto& catalogue = *SpawnButtonsList::localSpawnButtonList;
    if (catalogue.empty() || catalogue.back().category.empty()) return;
    Category& savesCategory = catalogue.back().category.back();
    for (const std::filesystem::path& file : listFiles(folder)) {
        const std::string fileName = file.filename().string();
        // Only the exact extension counts: a file that differs in letter case is someone else's.
        if (file.extension().string() != saveExtension) continue;
        std::shared_ptr<Sprite> icon = readSaveIcon(file);
        if (!icon) {
            logInfo("Broken save: " + fileName);
            continue;
        }
        icon->name = fileName;
        icon->texture->name = fileName;
        SpawnButton entry;
        entry.name = fileName.substr(0, fileName.find('.'));
        entry.path = fileName;
        entry.Icon = std::move(icon);
        savesCategory.buttons.push_back(std::move(entry));
    }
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
