#pragma once
// Immediate time switches, and the time menu's animation that follows the time scale.
#include "platform/scene/component.h"

namespace ka {

class Animator;

/// Stops and starts time at once, without easing. Where a SlowMotion runs, its next frame eases from here back
/// toward its own target.
class StopTime : public Component {
public:
    static void describe(Describe<StopTime>& d);
    void StopTimeF();
    void StartTime();
};

/// Hands the current time scale to the time menu's animator as its float parameter "TimeScale" every frame, so
/// that the menu's look follows slow motion and pause.
class TimeMenuAnimation : public Component {
public:
    Ref<Animator> animator;

    static void describe(Describe<TimeMenuAnimation>& d);
    void update();

private:
    static constexpr const char* timeScaleParameter = "TimeScale";
};

}  // namespace ka
