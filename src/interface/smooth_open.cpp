/*
 * Eases a rectangle's size between home and an enlarged goal. Open, Close and Toggle only record a
 * goal, a start size and a start time through begin; update does the moving and then switches the
 * companion object.
 */
#include "interface/smooth_open.h"

#include <glm/geometric.hpp>

#include "interface/eased.h"
#include "interface/switch_delay.h"
#include "platform/animation/animator.h"
#include "platform/ui/rect.h"
#include "world/global_setting.h"

namespace ka {

void SmoothOpen::describe(Describe<SmoothOpen>& d) {
    d.field("deactivatedObject", &SmoothOpen::deactivatedObject);
    d.field("deactivate", &SmoothOpen::deactivate);
    d.field("deactivateOnClose", &SmoothOpen::deactivateOnClose);
    d.field("targetSize", &SmoothOpen::targetSize);
    d.field("target", &SmoothOpen::target);
    d.field("startSize", &SmoothOpen::startSize);
    d.field("start", &SmoothOpen::startValue);
    d.field("timeStartedLerping", &SmoothOpen::timeStartedLerping);
    d.field("lerpTime", &SmoothOpen::lerpTime);
    d.field("animator", &SmoothOpen::animator);
    d.field("rectTransform", &SmoothOpen::rectTransform);
    d.field("customLerpSpeed", &SmoothOpen::customLerpSpeed);
    d.method("Open", &SmoothOpen::Open);
    d.method("Close", &SmoothOpen::Close);
    d.method("Toggle", &SmoothOpen::Toggle);
}

void SmoothOpen::awake() {
    if (!rectTransform) rectTransform = get<Rect>();
    startSize = target = startValue = rectTransform->sizeDelta();
    // Unless both flags are set, started_ stays false and update leaves the companion object
    // alone.
    if (deactivate && deactivateOnClose) startRoutine(raiseAfterSwitchDelay(started_));
}

void SmoothOpen::update() {
    if (!rectTransform) return;
    const glm::vec2 size = rectTransform->sizeDelta();
    // The test is exact, so stepping goes on until the size equals the goal, not merely comes near
    // it.
    if (glm::distance(size, target) > 0) {
        const float duration = customLerpSpeed ? lerpTime : GlobalSetting::menuLerpTime;
        const double now = time().unscaledTime;
        rectTransform->setSizeDelta(easedValue(now, timeStartedLerping, duration, startValue, target, Easing::Smooth));
    }
    if (started_ && deactivatedObject)
        deactivatedObject->setActive(!nearlyEqual(rectTransform->sizeDelta(), startSize));
}

// The goal is counted from home, so repeated calls don't add up: home (100, 50) with targetSize
// (0, 200) gives (100, 250) each time.
void SmoothOpen::Open() { begin(startSize + targetSize); }

void SmoothOpen::Close() { begin(startSize); }

void SmoothOpen::Toggle() {
    // Tests the goal rather than the present size, so a toggle halfway through opening turns the
    // panel back.
    if (nearlyEqual(target, startSize))
        Open();
    else
        Close();
    if (animator) animator->SetBool("Toggle", toggle_);
    toggle_ = !toggle_;
}

void SmoothOpen::begin(glm::vec2 goal) {
    timeStartedLerping = float(time().unscaledTime);
    target = goal;
    // Starting from the present size keeps a reversal from jumping.
    if (rectTransform) startValue = rectTransform->sizeDelta();
}

}  // namespace ka
