#pragma once
// The component types of player control: the touch controller, maps and scene changes, the spawn catalogue and
// spawning.
namespace ka {
class ComponentTypes;
void registerControlComponents(ComponentTypes& types);
}  // namespace ka
