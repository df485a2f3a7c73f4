#pragma once
// Game time and real time as the platform counts them. Game logic runs on scaled game time; menus and other interface
// animation on real time. A physics step is always 0.02 s of game time.
#include <cstdint>
#include <functional>

namespace ka {

struct Clock {
    static constexpr float fixedDeltaTime = 0.02f;  // seconds of game time per physics step

    double time = 0;          // game time, seconds
    double unscaledTime = 0;  // real time since start, seconds
    float deltaTime = 0;      // game time of this frame
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    uint64_t frameCount = 0;
    uint64_t stepCount = 0;
    bool inStep = false;

    /// The time that passes in the current entry point: a step inside step code, else the frame's game time.
    float delta() const { return inStep ? fixedDeltaTime : deltaTime; }
};

struct DateTime {
    int year = 2026, month = 1, day = 1, hour = 12, minute = 0, second = 0;
};

}  // namespace ka
