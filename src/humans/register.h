#pragma once
// The component types of the humans.
namespace ka {
class ComponentTypes;
void registerHumanComponents(ComponentTypes& types);
}  // namespace ka
