#pragma once
// The component types of the interface toolkit.
namespace ka {
class ComponentTypes;
void registerInterfaceComponents(ComponentTypes& types);
}  // namespace ka
