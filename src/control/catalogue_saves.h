#pragma once
// Rebuilding a saved contraption for the catalogue: for a spawn and for a drag preview.
#include <string>

#include <glm/vec3.hpp>

#include "control/save_system.h"
#include "platform/scene/object.h"
#include "world/global_setting.h"

namespace ka {

/// The load container holding the contraption of a save file (its name with the extension), or an empty handle
/// when the file cannot be rebuilt.
inline Ref<Object> loadSavedContraption(const std::string& file, bool mustBeDestroyed, glm::vec3 at, bool flipped) {
    const Ref<SaveSystem> system =
        GlobalSetting::saveSystem ? GlobalSetting::saveSystem->get<SaveSystem>() : Ref<SaveSystem>();
    if (!system || file.empty()) return {};
    return system->Load(file, mustBeDestroyed, at, flipped);
}

}  // namespace ka
