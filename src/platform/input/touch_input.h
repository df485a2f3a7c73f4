#pragma once
// The touches of each frame, made from what the device reports.
#include <cstdint>
#include <vector>

#include "platform/input/touch.h"

namespace ka {

/// Turns contacts as a device reports them (down, moves, up, at any time) into the touches of each frame. Every
/// touch gets a fresh finger id. A touch reports "stationary", at exactly the position where it went down, until it
/// has moved farther than `stationaryRadius` from there: long presses and double taps depend on both. Began and ended
/// each get a frame of their own, so a tap that goes down and up between two frames is seen in both phases.
///
/// Whatever feeds it (the host's window, the driver) names contacts by numbers of its own that are unique while the
/// contact is down; they never reach the game.
class TouchInput {
public:
    static constexpr float stationaryRadius = 6;  // pixels

    void contactDown(int64_t contact, glm::vec2 position);
    void contactMove(int64_t contact, glm::vec2 position);
    void contactUp(int64_t contact, glm::vec2 position);
    void contactCancel(int64_t contact);

    /// Makes this frame's touches from what arrived since the last one; `realTime` is in seconds.
    void beginFrame(double realTime);
    const std::vector<Touch>& touches() const { return touches_; }
    /// The touch with this finger id this frame, or nullptr.
    const Touch* find(int fingerId) const;
    /// Forgets every touch and everything pending (scene loads, tests).
    void reset();

private:
    enum class Report : uint8_t { Down, Move, Up, Cancel };
    struct Pending {
        Report report;
        int64_t contact;
        glm::vec2 position;
    };
    struct Contact {
        int64_t contact = 0;
        glm::vec2 raw{0};       // the latest position the device gave
        bool released = false;  // lifted or cancelled; reported in the next frame that is not its first
        bool cancelled = false;
        bool escaped = false;  // moved past the stationary radius once, so it reports its true position
        bool fresh = false;    // went down since the last frame
    };

    Contact* live(int64_t contact);
    void advance(Contact& contact, Touch& touch, double realTime) const;

    std::vector<Pending> pending_;
    std::vector<Contact> contacts_;  // parallel to touches_
    std::vector<Touch> touches_;
    int nextFingerId_ = 1;
};

/// The process's touches: the host and the driver feed them, the engine advances them once a frame.
TouchInput& touchInput();

}  // namespace ka
