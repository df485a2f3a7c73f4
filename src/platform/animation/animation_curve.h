#pragma once
// One animated number over a clip's time: keyframes in time order and how the value runs between them. Bools,
// vector and colour channels are animated as numbers too (a bool is 1 or 0).
#include <cstddef>
#include <vector>

namespace ka {

enum class Interpolation {
    Linear,   // straight lines between keys
    Stepped,  // each key's value holds until the next key
    Smooth,   // cubic: flat at the ends and at turning points, so it never overshoots the keys
};

struct Keyframe {
    float time = 0;  // seconds into the clip
    float value = 0;
};

class AnimationCurve {
public:
    std::vector<Keyframe> keys;  // in time order
    Interpolation interpolation = Interpolation::Linear;

    /// The value at `time`; before the first key the first value, after the last the last. No keys: 0.
    float evaluate(float time) const;

private:
    float slopeAt(size_t key) const;
};

}  // namespace ka
