#pragma once
// The component types of player control: maps and scene changes, time control and the clearing menu.
namespace ka {
class ComponentTypes;
void registerControlComponents(ComponentTypes& types);
}  // namespace ka
