#pragma once
// Rebuilding a saved contraption for the catalogue: for a spawn and for a drag preview.
#include <string>
#include <type_traits>

#include <glm/vec3.hpp>

#include "control/save_system.h"
#include "platform/scene/object.h"
#include "world/global_setting.h"

namespace ka {

namespace detail {
template <class System>
Ref<Object> loadWith(System& system, const std::string& file, bool mustBeDestroyed, glm::vec3 at, bool flipped) {
    // The save system names the operation; a build without a contraption reader spawns and previews nothing.
    if constexpr (requires { system.Load(file, mustBeDestroyed, at, flipped); }) {
        auto&& made = system.Load(file, mustBeDestroyed, at, flipped);
        using Made = std::remove_cvref_t<decltype(made)>;
        if constexpr (std::is_pointer_v<Made>)
            return made ? made->ref() : Ref<Object>();
        else if constexpr (std::is_same_v<Made, Ref<Object>>)
            return made;
        else
            return made.ref();
    } else {
        return {};
    }
}
}  // namespace detail

/// The load container holding the contraption of a save file (its name with the extension), or an empty handle
/// when the file cannot be rebuilt.
inline Ref<Object> loadSavedContraption(const std::string& file, bool mustBeDestroyed, glm::vec3 at, bool flipped) {
    const Ref<SaveSystem> system =
        GlobalSetting::saveSystem ? GlobalSetting::saveSystem->get<SaveSystem>() : Ref<SaveSystem>();
    if (!system || file.empty()) return {};
    return detail::loadWith(*system, file, mustBeDestroyed, at, flipped);
}

}  // namespace ka
