/*
 * Sets the scene's time scale outright to 0 or 1, and copies the current scale into an animator
 * whenever one is set.
 */
#include "control/stop_time.h"

#include "platform/animation/animator.h"
#include "platform/scene/scene.h"

namespace ka {

void StopTime::describe(Describe<StopTime>& d) {
    d.method("StopTimeF", &StopTime::StopTimeF).method("StartTime", &StopTime::StartTime);
}

void StopTime::StopTimeF() { scene().setTimeScale(0); }

// Goes to full speed, not back to the scale in force before the stop.
void StopTime::StartTime() { scene().setTimeScale(1); }

void TimeMenuAnimation::describe(Describe<TimeMenuAnimation>& d) { d.field("animator", &TimeMenuAnimation::animator); }

void TimeMenuAnimation::update() {
    if (animator) animator->SetFloat(timeScaleParameter, scene().timeScale());
}

}  // namespace ka
