/*
 * Slides a panel with a routine instead of a per-frame update. Open, Close and Toggle lead to
 * begin, which makes sure home is known, records the goal, start and time, and launches the
 * routine. Listed objects appear as soon as opening begins and are hidden once the panel is back
 * home.
 */
#include "interface/ui_smooth_slide.h"

#include "interface/eased.h"
#include "platform/animation/animator.h"
#include "platform/ui/rect.h"
#include "world/global_setting.h"

namespace ka {

void UISmoothSlide::describe(Describe<UISmoothSlide>& d) {
    d.field("deactivatedObject", &UISmoothSlide::deactivatedObject);
    d.field("targetPos", &UISmoothSlide::targetPos);
    d.field("target", &UISmoothSlide::target);
    d.field("startPos", &UISmoothSlide::startPos);
    d.field("start", &UISmoothSlide::startValue);
    d.field("timeStartedLerping", &UISmoothSlide::timeStartedLerping);
    d.field("lerpTime", &UISmoothSlide::lerpTime);
    d.field("animator", &UISmoothSlide::animator);
    d.field("rectTransform", &UISmoothSlide::rectTransform);
    d.field("customLerpSpeed", &UISmoothSlide::customLerpSpeed);
    d.field("deactivate", &UISmoothSlide::deactivate);
    d.field("deactivateList", &UISmoothSlide::deactivateList);
    d.field("isMoving", &UISmoothSlide::isMoving);
    d.field("hold", &UISmoothSlide::hold);
    d.method("Open", &UISmoothSlide::Open);
    d.method("Close", &UISmoothSlide::Close);
    d.method("Toggle", &UISmoothSlide::Toggle);
}

void UISmoothSlide::start() { takeHome(); }

void UISmoothSlide::takeHome() {
    // Home is taken once only; a later reading could catch the panel away from home and shift both
    // of its end positions.
    if (homeTaken_) return;
    homeTaken_ = true;
    if (!rectTransform) rectTransform = get<Rect>();
    startPos = target = rectTransform->anchoredPosition();
    if (deactivate) showList(false);
}

float UISmoothSlide::duration() const { return customLerpSpeed ? lerpTime : GlobalSetting::menuLerpTime; }

void UISmoothSlide::Open() {
    // A call made while held is dropped, not kept for later.
    if (hold) return;
    begin(startPos + targetPos);
    // This has to follow begin, whose first call may take home and hide the list.
    if (deactivate) showList(true);
}

void UISmoothSlide::Close() {
    if (hold) return;
    // The list stays visible while the panel travels; the routine hides it on arrival.
    begin(startPos);
}

void UISmoothSlide::Toggle() {
    if (hold) return;
    if (nearlyEqual(target, startPos))
        Open();
    else
        Close();
    if (animator) animator->SetBool("Toggle", toggle_);
    toggle_ = !toggle_;
}

void UISmoothSlide::begin(glm::vec2 goal) {
    takeHome();  // other code may open the panel before its first frame
    // Goal and start are set after takeHome, which resets the target to home and finds the
    // rectangle when none was given.
    timeStartedLerping = float(time().unscaledTime);
    target = goal;
    startValue = rectTransform->anchoredPosition();
    startRoutine(slide());
}

Routine UISmoothSlide::slide() {
    // Every live slide of this panel reads the same start, goal and time, so the latest call decides the motion. A
    // slide also ends when its time is up, even if the last step missed the goal by a rounding error.
    while (rectTransform->anchoredPosition() != target) {
        co_await wait::endOfFrame();
        isMoving = true;
        const double now = time().unscaledTime;
        // Decided before the move, so the final step is still written before the loop ends.
        const bool over = easeOver(now, timeStartedLerping, duration());
        rectTransform->setAnchoredPosition(
            easedValue(now, timeStartedLerping, duration(), startValue, target, Easing::RootSmooth));
        if (over) break;
    }
    isMoving = false;
    // A slide may also end at the open position, where the list must stay shown.
    if (deactivate && nearlyEqual(rectTransform->anchoredPosition(), startPos)) showList(false);
}

void UISmoothSlide::showList(bool shown) const {
    // Empty entries in the list are skipped.
    for (const auto& o : deactivateList)
        if (o) o->setActive(shown);
}

}  // namespace ka
