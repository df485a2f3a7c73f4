#pragma once
// Scenes: content/scenes/<Name>.yaml holds one scene, `objects:` a list of object descriptions and instances of
// templates. Loading clears the scene, then builds every object before any creation code runs; creation code then runs
// in creation order (scene registries first).
#include <filesystem>
#include <string_view>

#include "platform/content/content_errors.h"
#include "platform/content/content_folder.h"
#include "platform/scene/scene.h"

namespace ka {

/// Loads the scene `name` over the current objects of `scene` (templates and kept objects stay); false on a mistake,
/// in which case whatever could be built is there.
bool loadScene(Scene& scene, std::string_view name, ContentErrors& errors,
               const std::filesystem::path& folder = contentFolder());

}  // namespace ka
