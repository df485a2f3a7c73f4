#pragma once
// The look of a heart monitor's heart: the picture tinted by the material's "_Color" (through the sprite tint), and a
// beat by "_Speed" at game time "_Time" that flashes it and swells it by its half-transparent rim for a moment after
// each beep, at the same instants as the monitor's sine.
namespace ka {

class Renderer;

constexpr const char* heartShaderName = "heart";

/// Adds the program to the renderer (it needs its GL context).
void addHeartShader(Renderer& renderer);

}  // namespace ka
