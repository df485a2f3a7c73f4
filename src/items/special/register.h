#pragma once
// The component types of the small special items.
namespace ka {
class ComponentTypes;
void registerSpecialItemComponents(ComponentTypes& types);
}  // namespace ka
