/*
 * Fades an image's colour towards a goal. Open, Close and Toggle go through begin, which records
 * where and when the fade starts; update computes the colour from those values and then sets the
 * companion object's visibility from the result.
 */
#include "interface/ui_smooth_color.h"

#include "interface/eased.h"
#include "interface/switch_delay.h"
#include "platform/animation/animator.h"
#include "platform/ui/ui_image.h"
#include "world/global_setting.h"

namespace ka {

void UISmoothColor::describe(Describe<UISmoothColor>& d) {
    d.field("deactivatedObject", &UISmoothColor::deactivatedObject);
    d.field("animator", &UISmoothColor::animator);
    d.field("targetColor", &UISmoothColor::targetColor);
    d.field("startColor", &UISmoothColor::startColor);
    d.field("target", &UISmoothColor::target);
    d.field("start", &UISmoothColor::startValue);
    d.field("timeStartedLerping", &UISmoothColor::timeStartedLerping);
    d.field("deactivateOnClose", &UISmoothColor::deactivateOnClose);
    d.field("lerpTime", &UISmoothColor::lerpTime);
    d.field("customLerpSpeed", &UISmoothColor::customLerpSpeed);
    d.field("deactivate", &UISmoothColor::deactivate);
    d.method("Open", &UISmoothColor::Open);
    d.method("Close", &UISmoothColor::Close);
    d.method("Toggle", &UISmoothColor::Toggle);
}

void UISmoothColor::start() {
    image_ = get<UiImage>();
    startColor = target = startValue = image_->color;
    // The routine holds a reference to started_ and raises it after the delay; until then update
    // leaves the companion object as it was.
    if (deactivate && deactivateOnClose) startRoutine(raiseAfterSwitchDelay(started_));
}

void UISmoothColor::update() {
    if (!image_) return;
    // A colour already close enough to the goal is left untouched.
    if (!nearlyEqual(image_->color, target)) {
        const float duration = customLerpSpeed ? lerpTime : GlobalSetting::menuLerpTime;
        const double now = time().unscaledTime;
        image_->color = easedValue(now, timeStartedLerping, duration, startValue, target, Easing::RootSmooth);
    }
    if (started_ && deactivatedObject) deactivatedObject->setActive(!nearlyEqual(image_->color, startColor));
}

// The open colour is used as it stands, not added to home.
void UISmoothColor::Open() { begin(targetColor); }

void UISmoothColor::Close() { begin(startColor); }

void UISmoothColor::Toggle() {
    // The choice follows the goal, so toggling during a fade reverses it.
    if (nearlyEqual(target, startColor))
        Open();
    else
        Close();
    // The animator is given true on the first Toggle, false on the second, and so on.
    if (animator) animator->SetBool("Toggle", toggle_);
    toggle_ = !toggle_;
}

void UISmoothColor::begin(glm::vec4 goal) {
    timeStartedLerping = float(time().unscaledTime);
    target = goal;
    // Taking the colour on screen as the start avoids a jump when a fade is interrupted.
    if (image_) startValue = image_->color;
}

}  // namespace ka
