#pragma once
// The component types of player control: the touch controller, maps and scene changes, time control and the
// clearing menu.
namespace ka {
class ComponentTypes;
void registerControlComponents(ComponentTypes& types);
}  // namespace ka
