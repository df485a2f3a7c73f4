/*
 * Keeps one screen position shared by all four functions: a read refreshes it from the current
 * touches, so a position put there by a setter lasts only while no finger is down.
 */
#include "control/pointer.h"

#include "platform/input/touch_input.h"
#include "platform/render/sprite_renderer.h"

namespace ka {

namespace {
glm::vec2 lastScreen{0};
}  // namespace

glm::vec2 pointerScreen() {
    const auto& touches = touchInput().touches();
    if (!touches.empty()) lastScreen = touches.back().position;
    return lastScreen;
}

glm::vec3 pointerWorld() {
    const glm::vec2 screen = pointerScreen();
    const Camera* camera = Camera::main();
    return glm::vec3(camera ? camera->screenToWorld(screen) : screen, 0);
}

void setPointerScreen(glm::vec2 screen) { lastScreen = screen; }

void setPointerWorld(glm::vec2 world) {
    const Camera* camera = Camera::main();
    // Without a camera the world point is stored unconverted, and pointerWorld then hands it back
    // unchanged.
    lastScreen = camera ? camera->worldToScreen(world) : world;
}

}  // namespace ka
