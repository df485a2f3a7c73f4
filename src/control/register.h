#pragma once
// The component types of player control: maps and scene changes.
namespace ka {
class ComponentTypes;
void registerControlComponents(ComponentTypes& types);
}  // namespace ka
