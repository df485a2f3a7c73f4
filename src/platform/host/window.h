#pragma once
// The host window: one SDL window with an OpenGL ES 3.0 context, and the pump that turns SDL's events into ours.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/host/events.h"

namespace ka {

struct WindowOptions {
    std::string title = "Knockabout";
    int width = 1280;  // window points; the drawable may be larger on high-density screens
    int height = 720;
    bool resizable = true;
    bool hidden = false;  // tests draw into a window nobody sees
    bool vsync = true;
};

/// Owns the window and its GL context, which is current on the creating thread for the window's whole life.
/// Under SDL_VIDEODRIVER=offscreen the "window" is an EGL surface without a display, which is how tests and
/// headless runs draw. Creation throws std::runtime_error with SDL's reason when no ES 3.0 context can be had.
class Window {
public:
    explicit Window(const WindowOptions& options = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Size of the default framebuffer in pixels.
    glm::ivec2 drawableSize() const;
    /// Whether the swap waits for the display's refresh (the driver may refuse).
    bool vsync() const;

    void swap();

    /// Takes every waiting event, in arrival order. Mouse events that SDL makes up from touches are dropped, since
    /// the fingers are reported themselves.
    std::vector<HostEvent> pollEvents();

    /// Called from inside the system's notice, before pollEvents would see it: on mobile, the process may be frozen
    /// or killed as soon as the notice returns, so anything that must be saved is saved here.
    void setLifecycleHandler(std::function<void(AppEvent)> handler);

    /// Text input events arrive only between these (on phones they show the on-screen keyboard).
    void startTextInput();
    void stopTextInput();

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace ka
