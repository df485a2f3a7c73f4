#pragma once
// The component types of the weapons and items.
namespace ka {
class ComponentTypes;
void registerItemComponents(ComponentTypes& types);
}  // namespace ka
