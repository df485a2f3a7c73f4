#pragma once
// Joins a scene's interface to its frames and its renderer.
#include <functional>

#include <glm/vec2.hpp>

namespace ka {

class Scene;
class Renderer;
class TouchInput;

/// While it lives, the scene's interface is laid out for the screen and handles this frame's touches in the input
/// phase, is laid out again in the layout phase (after frame code moved things), and is drawn by the renderer (if
/// any) over the world. The engine keeps one; tests make their own. `screen` gives the screen size in pixels.
class InterfaceHost {
public:
    InterfaceHost(Scene& scene, Renderer* renderer, TouchInput& input, std::function<glm::ivec2()> screen);
    ~InterfaceHost();
    InterfaceHost(const InterfaceHost&) = delete;
    InterfaceHost& operator=(const InterfaceHost&) = delete;

private:
    Scene& scene_;
    Renderer* renderer_;
    int inputKey_ = 0, layoutKey_ = 0;
};

}  // namespace ka
