#pragma once
// Every component type of the game and the platform, registered in one explicit list.
namespace ka {
class ComponentTypes;
void registerAllComponents(ComponentTypes& types);
}  // namespace ka
