#pragma once
// The look of physical objects: the program of the default object material, which shows an object's char, frost and
// heat glow from the parameters of its own material instance, and its partner for the light buffer, through which a
// hot object shines in the dark.
namespace ka {

class Renderer;

constexpr const char* objectShaderName = "object";
/// The renderer draws glowing sprites into the light buffer with the program of their material's name plus ".light".
constexpr const char* objectLightShaderName = "object.light";

/// Adds both programs to the renderer (they need its GL context).
void addObjectShaders(Renderer& renderer);

}  // namespace ka
