#include "platform/host/asset_stages.h"

#include "platform/animation/animator_controller_loader.h"
#include "platform/audio/sound_assets.h"
#include "platform/content/content_loader.h"
#include "platform/content/palette.h"
#include "platform/render/material_assets.h"
#include "platform/render/sprite_assets.h"

namespace ka {

void addEngineAssetStages() {
    addAssetStage("pictures", [](const std::filesystem::path& folder, ContentErrors& errors) {
        // A content folder without pictures has none to load.
        if (!std::filesystem::is_directory(folder / "pictures")) return true;
        const std::filesystem::path paletteFile = folder / "pictures" / "palette.yaml";
        std::string why;
        auto palette = Palette::load(paletteFile, &why);
        if (!palette) {
            errors.add(contentFileName(folder, paletteFile), 0, why);
            return false;
        }
        std::vector<std::string> problems;
        const bool ok = loadSprites(folder / "pictures", *palette, problems);
        for (auto& p : problems) errors.add(contentFileName(folder, folder / "pictures"), 0, p);
        return ok;
    });
    addAssetStage("drawing materials", [](const std::filesystem::path& folder, ContentErrors& errors) {
        if (!std::filesystem::exists(folder / "render" / "materials.yaml")) return true;
        return loadRenderMaterials(folder, errors);
    });
    addAssetStage("animator controllers", [](const std::filesystem::path& folder, ContentErrors& errors) {
        return loadAnimatorControllers(folder, errors);
    });
    addAssetStage("sounds", [](const std::filesystem::path& folder, ContentErrors& errors) {
        const bool mixed = loadMixer(folder, errors);
        return loadSounds(folder, errors) && mixed;
    });
}

}  // namespace ka
