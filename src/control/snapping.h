#pragma once
// The touch controller's grid: positions to multiples of 1 / scale world units, angles to multiples of 1 / scale
// degrees, an exact half going to the even multiple.
#include <cmath>

#include <glm/vec2.hpp>

namespace ka {

/// c × scale rounded to the nearest integer (halves to even), divided by scale.
inline float snapped(float c, float scale) { return std::nearbyint(c * scale) / scale; }
inline glm::vec2 snapped(glm::vec2 p, float scale) { return {snapped(p.x, scale), snapped(p.y, scale)}; }

}  // namespace ka
