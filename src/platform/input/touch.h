#pragma once
// A finger on the screen as the game sees it, one frame at a time.
#include <cstdint>

#include <glm/vec2.hpp>

namespace ka {

enum class TouchPhase : uint8_t {
    Began,       // the first frame of the touch, at the position where it went down
    Moved,       // it moved this frame
    Stationary,  // down, and not moved this frame (or not yet farther than a few pixels from where it began)
    Ended,       // the last frame: it was lifted
    Cancelled,   // the last frame: the system took it away
};

/// One touch in the current frame. Positions are screen pixels from the bottom left.
struct Touch {
    int fingerId = 0;  // fresh for every touch, never reused
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0};
    glm::vec2 delta{0};          // since the last frame's position
    glm::vec2 startPosition{0};  // where it went down
    double startTime = 0;        // real seconds, when it went down
    double time = 0;             // real seconds, this frame

    bool down() const { return phase != TouchPhase::Ended && phase != TouchPhase::Cancelled; }
    /// Real seconds it has been down.
    double heldFor() const { return time - startTime; }
};

}  // namespace ka
