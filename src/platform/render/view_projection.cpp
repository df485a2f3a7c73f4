/*
 * Builds the camera matrix as projection times view; with halfHeight 5 and aspect 1.6, x spans -8
 * to 8 around the centre.
 */
#include "platform/render/view_projection.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/trigonometric.hpp>

namespace ka {

glm::mat4 orthographicViewProjection(glm::vec2 centre, float halfHeight, float aspect, float angleDegrees) {
    float halfWidth = halfHeight * aspect;
    glm::mat4 projection = glm::ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, -1.0f, 1.0f);
    glm::mat4 view = glm::rotate(glm::mat4(1), glm::radians(-angleDegrees), glm::vec3(0, 0, 1));
    // glm multiplies on the right, so points are moved first and turned second, which makes the
    // camera turn about its centre.
    view = glm::translate(view, glm::vec3(-centre, 0));
    return projection * view;
}

}  // namespace ka
