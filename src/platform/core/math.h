#pragma once
// Small numeric helpers shared by the engine and the game. None of them may produce a NaN from finite input.
#include <cmath>
#include <glm/glm.hpp>

namespace ka {

using Color = glm::vec4;

constexpr float kPi = 3.14159265358979f;
constexpr float kDegToRad = kPi / 180.0f;
constexpr float kRadToDeg = 180.0f / kPi;

/// Tests the lower bound first, so inverted bounds give the lower bound for values below it.
template <class T>
constexpr T clampLowFirst(T v, T lo, T hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

inline float clamp01(float v) { return clampLowFirst(v, 0.0f, 1.0f); }

/// The unit vector along v, or zero for a zero (or tiny) vector.
inline glm::vec2 normalizedOrZero(glm::vec2 v) {
    const float len = std::sqrt(v.x * v.x + v.y * v.y);
    return len > 1e-20f ? v / len : glm::vec2(0.0f);
}
inline glm::vec3 normalizedOrZero(glm::vec3 v) {
    const float len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return len > 1e-20f ? v / len : glm::vec3(0.0f);
}

inline bool isFinite(float v) { return std::isfinite(v); }
inline bool isFinite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
inline bool isFinite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

/// Rotates v counter-clockwise by an angle in degrees.
inline glm::vec2 rotateDeg(glm::vec2 v, float degrees) {
    const float r = degrees * kDegToRad;
    const float c = std::cos(r), s = std::sin(r);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

/// The shortest signed difference from one angle to another, in degrees (-180, 180].
inline float deltaAngle(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

/// Divides by d, giving 0 where d is 0 (depth scale may be 0).
inline float safeDivide(float n, float d) { return d == 0.0f ? 0.0f : n / d; }

inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
inline glm::vec2 lerp(glm::vec2 a, glm::vec2 b, float t) { return a + (b - a) * t; }
inline Color lerp(Color a, Color b, float t) { return a + (b - a) * t; }

/// The eased fraction of interface animations: smooth step of the elapsed share, clamped to 0..1.
inline float smoothStep01(float c) {
    c = clamp01(c);
    return 3 * c * c - 2 * c * c * c;
}

}  // namespace ka
