#pragma once
// The look of a turning barrel or cylinder seen from the side: the picture scrolls across its own height by the
// vector "_Offset" (its y, in barrels: one unit moves the picture on by one of the "_Barrels" it shows), and it glows
// red to white hot by "_Intensivity", the heat of the gun it belongs to. A glowing barrel also lights the scene.
namespace ka {

class Renderer;

constexpr const char* barrelShaderName = "barrel";

/// Adds the program and its light partner to the renderer (it needs its GL context).
void addBarrelShaders(Renderer& renderer);

}  // namespace ka
