#pragma once
// What the menu hands to the playground across a scene load.
#include <string>

namespace ka {

/// The one piece of state carried from the menu into the playground: the chosen map's name. It starts empty, survives
/// every scene load, and nothing clears it; the playground falls back to its own default map while it is empty.
struct ScenesTransitionVariables {
    static inline std::string mapName;
};

}  // namespace ka
