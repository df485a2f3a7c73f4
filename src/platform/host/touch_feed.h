#pragma once
// Where the game's touches come from on a desktop: the window's fingers, and the mouse standing in for them.
#include <cstdint>
#include <functional>

#include <glm/vec2.hpp>

#include "platform/host/events.h"
#include "platform/input/touch_input.h"

namespace ka {

/// Feeds a TouchInput from the window's events, so that the game sees only touches. Real fingers pass straight
/// through. The mouse stands in for fingers:
/// - the left button is the first finger;
/// - holding the right button as well leaves that finger where it is and makes the pointer a second finger (turn,
///   aim, fire, press an activation button);
/// - a right click alone is a long press: a touch that stays down, stationary, for at least `longPressSeconds` of
///   real time;
/// - the wheel scrolls the list under the pointer when `scrollUnder` takes it, and is a pinch otherwise: two
///   fingers either side of the pointer that move apart (wheel away from the user) or together.
class TouchFeed {
public:
    static constexpr double longPressSeconds = 0.3;
    static constexpr float pinchStartHalfSpan = 60;  // pixels from the pointer to each pinching finger
    static constexpr float pinchPerNotch = 20;       // pixels each finger moves per wheel notch
    static constexpr float pinchSmallestHalfSpan = 8;
    static constexpr double pinchIdleSeconds = 0.15;  // the pinch lifts after this long without the wheel

    explicit TouchFeed(TouchInput& input) : input_(input) {}

    /// Offered every wheel turn: true when the interface scrolled a list under the pointer with it.
    std::function<bool(glm::vec2 position, glm::vec2 notches)> scrollUnder;

    /// Takes one window event at real time `now` (seconds); events that are not about pointing are ignored.
    void handle(const HostEvent& event, double now);
    /// Lets long presses and pinches end when due; call once a frame before the touches are advanced.
    void update(double now);

private:
    // Contact numbers of the mouse's stand-in fingers; real fingers use the device's ids, which are not negative.
    enum MouseContact : int64_t {
        firstFinger = -1,
        secondFinger = -2,
        longPress = -3,
        pinchLeft = -4,
        pinchRight = -5,
    };

    void button(const MouseButtonEvent& e);
    void motion(glm::vec2 position);
    void wheel(const MouseWheelEvent& e, double now);
    void finger(const FingerEvent& e);
    void placePinch();

    TouchInput& input_;
    bool leftDown_ = false;
    bool secondFingerDown_ = false;
    glm::vec2 firstFingerAt_{0};

    bool longPressDown_ = false;
    bool longPressReleased_ = false;
    double longPressSince_ = 0;
    glm::vec2 longPressAt_{0};

    bool pinching_ = false;
    glm::vec2 pinchCentre_{0};
    float pinchHalfSpan_ = 0, pinchPlaced_ = 0;
    double lastWheel_ = 0;
};

}  // namespace ka
