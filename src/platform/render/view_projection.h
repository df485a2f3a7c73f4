#pragma once
// The matrix of an orthographic 2D camera.
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

namespace ka {

/// World to clip space for a camera looking at `centre`, showing `halfHeight` world units above and below it,
/// `aspect` (width / height) as wide, turned counter-clockwise by `angleDegrees` (the world appears turned the
/// other way). Depth is not used: sprites are ordered by submission.
glm::mat4 orthographicViewProjection(glm::vec2 centre, float halfHeight, float aspect, float angleDegrees);

}  // namespace ka
