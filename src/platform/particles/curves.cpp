/*
 * Evaluates keyed curves and gradients, draws random numbers and colours from ranges, and converts
 * those ranges to and from stored values. Both keyed types go through bracket, which picks two
 * keys and a blend and needs at least one key, in time order. The readers fill a copy and assign
 * it only on success, so a failed read leaves the caller's range untouched.
 */
#include "platform/particles/curves.h"

#include <glm/common.hpp>

#include "platform/core/math.h"
#include "platform/core/random.h"

namespace ka {

namespace {

// The keys around t and the blend between them; a and b are equal outside the keys' span.
template <class Key>
void bracket(const std::vector<Key>& keys, float t, size_t& a, size_t& b, float& blend) {
    a = b = 0;
    blend = 0;
    if (t <= keys.front().time) return;
    a = b = keys.size() - 1;
    if (t >= keys.back().time) return;
    for (size_t i = 1; i < keys.size(); ++i) {
        // With keys at 0.2 and 0.6, t = 0.3 gives a = 0, b = 1 and a blend of 0.25. The strict
        // comparison makes two inner keys at the same time a step: exactly there, the later one
        // applies.
        if (t < keys[i].time) {
            a = i - 1;
            b = i;
            const float span = keys[b].time - keys[a].time;
            blend = span > 0 ? (t - keys[a].time) / span : 0;
            return;
        }
    }
}

}  // namespace

float Curve::evaluate(float t) const {
    // Has to come before bracket, which reads the first and last key.
    if (keys.empty()) return 1;
    size_t a, b;
    float blend;
    bracket(keys, t, a, b, blend);
    return glm::mix(keys[a].value, keys[b].value, blend);
}

glm::vec4 Gradient::evaluate(float t) const {
    if (keys.empty()) return glm::vec4(1);
    size_t a, b;
    float blend;
    bracket(keys, t, a, b, blend);
    return glm::mix(keys[a].color, keys[b].color, blend);
}

// A constant draws no random number, so it does not shift what later picks receive.
float FloatRange::pick(Random& random) const { return min == max ? min : random.range(min, max); }

glm::vec4 ColorRange::pick(Random& random) const { return min == max ? min : glm::mix(min, max, random.value()); }

Value FieldTraits<FloatRange>::write(const FloatRange& v, WriteStyle style) {
    // Equal bounds become a plain number, which read turns back into two equal bounds.
    if (v.min == v.max) return FieldTraits<float>::write(v.min, style);
    return Value(Value::Array{Value(v.min), Value(v.max)});
}

bool FieldTraits<FloatRange>::read(FloatRange& out, const Value& v, FieldContext& ctx) {
    // Starting from the current value lets an object name just one bound: {max: 5} read over 1..2
    // gives 1..5.
    FloatRange result = out;
    if (v.isNumber()) {
        if (!FieldTraits<float>::read(result.min, v, ctx)) return false;
        result.max = result.min;
    } else if (v.isArray() && v.size() == 2) {
        if (!FieldTraits<float>::read(result.min, v[0], ctx) || !FieldTraits<float>::read(result.max, v[1], ctx))
            return false;
    } else if (v.isObject()) {
        if (const Value* lo = v.find("min"); lo && !FieldTraits<float>::read(result.min, *lo, ctx)) return false;
        if (const Value* hi = v.find("max"); hi && !FieldTraits<float>::read(result.max, *hi, ctx)) return false;
    } else {
        ctx.fail("expected a number, [min, max] or {min, max}");
        return false;
    }
    out = result;
    return true;
}

Value FieldTraits<ColorRange>::write(const ColorRange& v, WriteStyle style) {
    if (v.min == v.max) return FieldTraits<glm::vec4>::write(v.min, style);
    Value o = Value::object();
    o.set("min", FieldTraits<glm::vec4>::write(v.min, style));
    o.set("max", FieldTraits<glm::vec4>::write(v.max, style));
    return o;
}

bool FieldTraits<ColorRange>::read(ColorRange& out, const Value& v, FieldContext& ctx) {
    ColorRange result = out;
    const Value* lo = v.isObject() ? v.find("min") : nullptr;
    const Value* hi = v.isObject() ? v.find("max") : nullptr;
    // An object with neither key goes to the colour reader like any other value, and that reader
    // decides whether it is a colour.
    if (lo || hi) {
        if (lo && !FieldTraits<glm::vec4>::read(result.min, *lo, ctx)) return false;
        if (hi && !FieldTraits<glm::vec4>::read(result.max, *hi, ctx)) return false;
    } else {
        if (!FieldTraits<glm::vec4>::read(result.min, v, ctx)) return false;
        result.max = result.min;
    }
    out = result;
    return true;
}

}  // namespace ka
