#pragma once
// Where the player is pointing: the screen position of the last touch, and that point in the world.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace ka {

/// The last touch's screen position (pixels from the bottom left). It keeps the last place a finger was seen
/// while no finger is down, so a spawn made as a finger lifts lands where it was lifted.
glm::vec2 pointerScreen();
/// The pointer converted by the main camera to the world, at depth 0; the screen point itself without a camera.
glm::vec3 pointerWorld();
/// Puts the pointer somewhere without a finger (the driver's spawns, tests).
void setPointerScreen(glm::vec2 screen);
/// Puts the pointer at a world point, through the main camera.
void setPointerWorld(glm::vec2 world);

}  // namespace ka
