#pragma once
// The eased fraction every interface animation runs on.
#include <algorithm>
#include <cmath>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace ka {

/// The smooth step 3c² − 2c³ of the elapsed share c of `duration` since `startedAt` (real seconds), c clamped to
/// 0..1. A duration of 0 or less counts as already over.
inline float smoothFraction(double now, double startedAt, float duration) {
    if (duration <= 0) return 1;
    const float c = std::clamp(float((now - startedAt) / duration), 0.0f, 1.0f);
    return c * c * (3 - 2 * c);
}

/// The square root of the smooth step: quick at first, gentle at the end (sliding, colour and layout panels).
inline float rootSmoothFraction(double now, double startedAt, float duration) {
    return std::clamp(std::sqrt(smoothFraction(now, startedAt, duration)), 0.0f, 1.0f);
}

/// Whether the animation begun at `startedAt` has had all its time.
inline bool easeOver(double now, double startedAt, float duration) {
    return duration <= 0 || now - startedAt >= duration;
}

enum class Easing { Smooth, RootSmooth };

/// The value shown at `now` of an animation from `from` to `goal` begun at `startedAt`: eased by the chosen curve, and
/// exactly the goal once its time is up, so that it always ends even when the last step misses by a rounding error.
template <class V>
V easedValue(double now, double startedAt, float duration, const V& from, const V& goal, Easing easing) {
    if (easeOver(now, startedAt, duration)) return goal;
    const float f = easing == Easing::Smooth ? smoothFraction(now, startedAt, duration)
                                             : rootSmoothFraction(now, startedAt, duration);
    return from + (goal - from) * f;
}

/// The platform's approximate equality of two vectors or colours: a squared difference below 1e-10.
template <class V>
bool nearlyEqual(const V& a, const V& b) {
    constexpr float equalSquared = 1e-10f;
    const V d = a - b;
    float sum = 0;
    for (int i = 0; i < V::length(); ++i) sum += d[i] * d[i];
    return sum < equalSquared;
}

}  // namespace ka
