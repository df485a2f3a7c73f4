#include "platform/animation/animation_curve.h"

#include <algorithm>
#include <cmath>

namespace ka {

float AnimationCurve::evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The first key after `time`; there is one before it too, since time lies strictly inside.
    const auto after =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const size_t i = size_t(after - keys.begin());
    const Keyframe& a = keys[i - 1];
    const Keyframe& b = keys[i];
    const float span = b.time - a.time;
    if (interpolation == Interpolation::Stepped || span <= 0) return a.value;
    const float u = (time - a.time) / span;
    if (interpolation == Interpolation::Linear) return a.value + (b.value - a.value) * u;
    // Cubic Hermite between the two keys, with slopes in value per second.
    const float u2 = u * u, u3 = u2 * u;
    const float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
    return h00 * a.value + h10 * span * slopeAt(i - 1) + h01 * b.value + h11 * span * slopeAt(i);
}

float AnimationCurve::slopeAt(size_t key) const {
    if (key == 0 || key + 1 >= keys.size()) return 0;
    const Keyframe& prev = keys[key - 1];
    const Keyframe& here = keys[key];
    const Keyframe& next = keys[key + 1];
    const float in = here.value - prev.value, out = next.value - here.value;
    if (in * out <= 0) return 0;  // a turning point (or a flat side) stays flat
    const float before = here.time - prev.time, beyond = next.time - here.time;
    if (before <= 0 || beyond <= 0) return 0;
    // The slope through both neighbours, limited to three times the gentler side so that each piece stays monotone.
    const float slope = (next.value - prev.value) / (before + beyond);
    const float limit = 3 * std::min(std::abs(in / before), std::abs(out / beyond));
    return std::clamp(slope, -limit, limit);
}

}  // namespace ka
