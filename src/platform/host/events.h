#pragma once
// What the host window reports, as plain values: the rest of the engine never sees SDL's event union.
// Positions are in drawable pixels with the origin at the BOTTOM left, like textures and the screen.
#include <cstdint>
#include <string>
#include <variant>

#include <glm/vec2.hpp>

#include "platform/host/keys.h"

namespace ka {

struct QuitEvent {};

/// The drawable area changed; sizes are in pixels, not window points.
struct ResizedEvent {
    int width = 0;
    int height = 0;
};

enum class MouseButton : uint8_t { Left, Middle, Right, Other };

struct MouseButtonEvent {
    MouseButton button = MouseButton::Left;
    bool down = false;
    int clicks = 1;
    glm::vec2 position{0};
};

struct MouseMotionEvent {
    glm::vec2 position{0};
    glm::vec2 delta{0};  // pixels, y up
};

struct MouseWheelEvent {
    glm::vec2 scroll{0};  // notches; positive y scrolls away from the user
    glm::vec2 position{0};
};

enum class FingerPhase : uint8_t { Down, Move, Up };

struct FingerEvent {
    FingerPhase phase = FingerPhase::Down;
    int64_t finger = 0;  // the device's id, unique while the finger is down
    glm::vec2 position{0};
    glm::vec2 delta{0};  // pixels, y up
    float pressure = 1;
};

struct KeyEvent {
    Key key = Key::Unknown;
    int scancode = 0;  // the physical key, for layouts that move letters about
    bool down = false;
    bool repeat = false;
    KeyModifiers modifiers;
};

struct TextInputEvent {
    std::string text;  // UTF-8
};

/// Mobile lifecycle notices. The system may kill the process soon after these, so saving must not wait for the
/// next frame: see Window::setLifecycleHandler.
enum class AppEvent : uint8_t { WillEnterBackground, DidEnterForeground, Terminating, LowMemory };

struct AppLifecycleEvent {
    AppEvent what = AppEvent::WillEnterBackground;
};

using HostEvent = std::variant<QuitEvent, ResizedEvent, MouseButtonEvent, MouseMotionEvent, MouseWheelEvent,
                               FingerEvent, KeyEvent, TextInputEvent, AppLifecycleEvent>;

}  // namespace ka
