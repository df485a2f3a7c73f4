#pragma once
// The component types of player control: maps and scene changes, the spawn catalogue and spawning.
namespace ka {
class ComponentTypes;
void registerControlComponents(ComponentTypes& types);
}  // namespace ka
