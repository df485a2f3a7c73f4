// The animator's states: clip time, events and transitions.
#include <cmath>

#include "platform/animation/animator.h"
#include "platform/scene/object.h"

namespace ka {

namespace {

// A clip far shorter than a frame would otherwise send a flood of events in one frame.
constexpr int kMostPassesPerFrame = 64;

bool test(const AnimatorCondition& c, float value) {
    switch (c.test) {
        case ConditionTest::Greater:
            return value > c.threshold;
        case ConditionTest::Less:
            return value < c.threshold;
        case ConditionTest::Equals:
            return std::lround(value) == std::lround(c.threshold);
        case ConditionTest::NotEquals:
            return std::lround(value) != std::lround(c.threshold);
        case ConditionTest::If:
            return value > 0.5f;
        case ConditionTest::IfNot:
            return value <= 0.5f;
    }
    return false;
}

}  // namespace

void Animator::advanceState(Playing& p, float seconds) {
    const double from = p.time;
    p.time += double(seconds) * stateSpeed(p.state);
    if (const AnimationClip* clip = prepared_->clipOf(p.state); clip && p.time > from) fireEvents(*clip, from, p.time);
}

// An event fires when the clip's time passes it, going forward: once for every pass over it, however long the frame.
// Times are not wrapped, so a looping clip's pass k meets an event at k * length + its time.
void Animator::fireEvents(const AnimationClip& clip, double from, double to) {
    if (clip.events.empty()) return;
    const double length = clip.length;
    auto fire = [&](const AnimationEvent& e) {
        if (e.argument)
            object().sendMessage(e.method, {*e.argument});
        else
            object().sendMessage(e.method);
    };
    if (!clip.loop || length <= 0) {
        for (const AnimationEvent& e : clip.events) {
            // One at the very end fires when the end is reached, even if the clip's time stops just there.
            const bool atEnd = e.time >= length;
            if (atEnd ? (from < length && to >= length) : (from <= e.time && e.time < to)) fire(e);
        }
        return;
    }
    const double firstPass = std::floor(from / length);
    const double lastPass = std::min(std::floor(to / length), firstPass + kMostPassesPerFrame);
    for (double pass = firstPass; pass <= lastPass; ++pass)
        for (const AnimationEvent& e : clip.events) {
            const double at = pass * length + e.time;
            if (from <= at && at < to) fire(e);
        }
}

double Animator::normalizedTime(const Playing& p) const {
    const AnimationClip* clip = prepared_->clipOf(p.state);
    return clip && clip->length > 0 ? p.time / clip->length : 1.0;
}

const AnimatorTransition* Animator::chosenTransition() const {
    // Transitions from any state come first; none of them leads back into the state being played.
    for (const AnimatorTransition& t : prepared_->transitions)
        if (t.from == AnimatorTransition::fromAnyState && t.to != current_.state && holds(t)) return &t;
    for (const AnimatorTransition& t : prepared_->transitions)
        if (t.from == current_.state && holds(t)) return &t;
    return nullptr;
}

bool Animator::holds(const AnimatorTransition& t) const {
    if (t.exitTime && normalizedTime(current_) < *t.exitTime) return false;
    for (const AnimatorCondition& c : t.conditions)
        if (!test(c, values_[size_t(c.parameter)])) return false;
    return true;
}

void Animator::take(const AnimatorTransition& t) {
    for (const AnimatorCondition& c : t.conditions)  // a trigger is used up by the transition it lets through
        if (prepared_->parameters[size_t(c.parameter)].kind == ParameterKind::Trigger) values_[size_t(c.parameter)] = 0;
    if (t.duration <= 0) {
        current_ = Playing{t.to, 0};
        return;
    }
    next_ = Playing{t.to, 0};
    fading_ = true;
    fadeElapsed_ = 0;
    fadeDuration_ = t.duration;
}

}  // namespace ka
