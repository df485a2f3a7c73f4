#pragma once
// Registers the mod file's, the mod loader's and the mods list's components.

namespace ka {

class ComponentTypes;
void registerModComponents(ComponentTypes& types);

}  // namespace ka
