#pragma once
// Every component type of the game and the platform, registered in one explicit list, and the game's shaders.
namespace ka {
class ComponentTypes;
class Renderer;
void registerAllComponents(ComponentTypes& types);
/// The game's own drawing programs (the object material's), added to a renderer once it exists.
void addGameShaders(Renderer& renderer);
}  // namespace ka
