#pragma once
// The component types of player control.
namespace ka {
class ComponentTypes;
void registerControlComponents(ComponentTypes& types);
}  // namespace ka
