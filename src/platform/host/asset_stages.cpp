/*
 * Registers the engine's loading steps by name with the content loader, each one filling the
 * shared error list and returning whether it succeeded.
 */
#include "platform/host/asset_stages.h"

#include "platform/animation/animator_controller_loader.h"
#include "platform/audio/sound_assets.h"
#include "platform/content/content_loader.h"
#include "platform/render/material_assets.h"
#include "platform/render/sprite_assets.h"

namespace ka {

void addEngineAssetStages() {
    addAssetStage("pictures", [](const std::filesystem::path& folder, ContentErrors& errors) {
        return loadPictures(folder, errors);
    });
    addAssetStage("drawing materials", [](const std::filesystem::path& folder, ContentErrors& errors) {
        // The materials file is optional: content without it passes this stage.
        if (!std::filesystem::exists(folder / "render" / "materials.yaml")) return true;
        return loadRenderMaterials(folder, errors);
    });
    addAssetStage("animator controllers", [](const std::filesystem::path& folder, ContentErrors& errors) {
        return loadAnimatorControllers(folder, errors);
    });
    addAssetStage("sounds", [](const std::filesystem::path& folder, ContentErrors& errors) {
        // The mixer's result is kept aside so that the sounds load even after it fails, and one
        // run reports the mistakes of both.
        const bool mixed = loadMixer(folder, errors);
        return loadSounds(folder, errors) && mixed;
    });
}

}  // namespace ka
