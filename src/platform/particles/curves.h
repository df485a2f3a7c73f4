#pragma once
// Values that change over a particle's life or along a line, and values drawn between two bounds.
#include <vector>

#include <glm/vec4.hpp>

#include "platform/scene/describe.h"

namespace ka {

class Random;

struct CurveKey {
    float time = 0;  // 0..1
    float value = 1;
    static void describe(Describe<CurveKey>& d) { d.field("time", &CurveKey::time).field("value", &CurveKey::value); }
};

/// A piecewise linear function of 0..1, held flat before the first key and after the last. Without keys it is 1
/// everywhere, so an unset curve changes nothing it multiplies.
struct Curve {
    std::vector<CurveKey> keys;  // in time order
    float evaluate(float t) const;
    static void describe(Describe<Curve>& d) { d.field("keys", &Curve::keys); }
};

struct GradientKey {
    float time = 0;  // 0..1
    glm::vec4 color{1, 1, 1, 1};
    static void describe(Describe<GradientKey>& d) {
        d.field("time", &GradientKey::time).field("color", &GradientKey::color);
    }
};

/// Colours blended linearly between keys, flat beyond the ends; white without keys.
struct Gradient {
    std::vector<GradientKey> keys;  // in time order
    glm::vec4 evaluate(float t) const;
    static void describe(Describe<Gradient>& d) { d.field("keys", &Gradient::keys); }
};

/// A number that is either constant or drawn evenly between two bounds. Written as a number, as [min, max], or as
/// {min, max}.
struct FloatRange {
    float min = 0, max = 0;
    FloatRange() = default;
    FloatRange(float constant) : min(constant), max(constant) {}  // NOLINT: a constant reads as a range
    FloatRange(float lo, float hi) : min(lo), max(hi) {}
    float pick(Random& random) const;
};

/// A colour that is either constant or blended by one random fraction between two colours. Written as a colour or as
/// {min, max}.
struct ColorRange {
    glm::vec4 min{1, 1, 1, 1}, max{1, 1, 1, 1};
    ColorRange() = default;
    ColorRange(glm::vec4 constant) : min(constant), max(constant) {}  // NOLINT: a constant reads as a range
    ColorRange(glm::vec4 lo, glm::vec4 hi) : min(lo), max(hi) {}
    glm::vec4 pick(Random& random) const;
};

template <>
struct FieldTraits<FloatRange> {
    static Value write(const FloatRange& v, WriteStyle style);
    static bool read(FloatRange& out, const Value& v, FieldContext& ctx);
};

template <>
struct FieldTraits<ColorRange> {
    static Value write(const ColorRange& v, WriteStyle style);
    static bool read(ColorRange& out, const Value& v, FieldContext& ctx);
};

}  // namespace ka
