/*
 * Eases a layout element's flexible width and height as one pair. The start method records the
 * home pair, begin records a new goal with its start pair and time, and update writes the eased
 * pair back before deciding whether the companion object shows.
 */
#include "interface/ui_smooth_layout.h"

#include <glm/geometric.hpp>

#include "interface/eased.h"
#include "interface/switch_delay.h"
#include "platform/animation/animator.h"
#include "platform/ui/layout_element.h"
#include "world/global_setting.h"

namespace ka {

void UISmoothLayout::describe(Describe<UISmoothLayout>& d) {
    d.field("element", &UISmoothLayout::element);
    d.field("deactivatedObject", &UISmoothLayout::deactivatedObject);
    d.field("animator", &UISmoothLayout::animator);
    d.field("targetPos", &UISmoothLayout::targetPos);
    d.field("target", &UISmoothLayout::target);
    d.field("startPos", &UISmoothLayout::startPos);
    d.field("start", &UISmoothLayout::startValue);
    d.field("timeStartedLerping", &UISmoothLayout::timeStartedLerping);
    d.field("lerpTime", &UISmoothLayout::lerpTime);
    d.field("deactivate", &UISmoothLayout::deactivate);
    d.field("deactivateOnClose", &UISmoothLayout::deactivateOnClose);
    d.field("customLerpSpeed", &UISmoothLayout::customLerpSpeed);
    d.method("Open", &UISmoothLayout::Open);
    d.method("Close", &UISmoothLayout::Close);
    d.method("Toggle", &UISmoothLayout::Toggle);
}

// Reads through element without a check, so callers test it first, as start, update and begin do.
glm::vec2 UISmoothLayout::current() const { return {element->flexibleWidth, element->flexibleHeight}; }

void UISmoothLayout::start() {
    // Without an element there is no home to record, and the delay routine is not started either.
    if (!element) return;
    startPos = target = startValue = current();
    if (deactivate && deactivateOnClose) startRoutine(raiseAfterSwitchDelay(started_));
}

void UISmoothLayout::update() {
    if (!element) return;
    if (glm::distance(current(), target) > 0) {
        // The shared menu time is read on each step, so a change to it affects a movement already
        // under way.
        const float duration = customLerpSpeed ? lerpTime : GlobalSetting::menuLerpTime;
        const double now = time().unscaledTime;
        const glm::vec2 v = easedValue(now, timeStartedLerping, duration, startValue, target, Easing::RootSmooth);
        element->flexibleWidth = v.x;
        element->flexibleHeight = v.y;
    }
    if (started_ && deactivatedObject) deactivatedObject->setActive(!nearlyEqual(current(), startPos));
}

// Home (1, 0) with targetPos (2, 0) gives the goal (3, 0), however often Open is called.
void UISmoothLayout::Open() { begin(startPos + targetPos); }

void UISmoothLayout::Close() { begin(startPos); }

void UISmoothLayout::Toggle() {
    // The goal decides, not the present values, so a toggle in mid-movement heads back.
    if (nearlyEqual(target, startPos))
        Open();
    else
        Close();
    if (animator) animator->SetBool("Toggle", toggle_);
    toggle_ = !toggle_;
}

void UISmoothLayout::begin(glm::vec2 goal) {
    timeStartedLerping = float(time().unscaledTime);
    target = goal;
    // The new movement sets out from the values reached so far.
    if (element) startValue = current();
}

}  // namespace ka
