#pragma once
// The component types of player control: the touch controller, maps and scene changes, time control, the
// clearing menu, the spawn catalogue and spawning.
namespace ka {
class ComponentTypes;
void registerControlComponents(ComponentTypes& types);
}  // namespace ka
