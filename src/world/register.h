#pragma once
// The component types of the physical world.
namespace ka {
class ComponentTypes;
void registerWorldComponents(ComponentTypes& types);
}  // namespace ka
