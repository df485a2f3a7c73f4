#pragma once
// What the sprite batch sends per corner, and where each field sits for the shaders.
#include <array>
#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/image.h"
#include "platform/render/pixel_rect.h"

namespace ka {

/// Vertex attribute locations every sprite shader declares with layout(location = ...).
namespace sprite_attribute {
constexpr int position = 0;  // vec2, world units
constexpr int uv = 1;        // vec2, the picture
constexpr int maskUv = 2;    // vec2, the mask picture
constexpr int tint = 3;      // vec4, 0..1, straight alpha
constexpr int material = 4;  // vec4: char, frost, glow, random seed
}  // namespace sprite_attribute

struct SpriteVertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec2 maskUv;
    Rgba8 tint;
    glm::vec4 material;
};

/// Per-object shader parameters. What each means is up to the material shader; the default one ignores them.
struct MaterialParameters {
    float charring = 0;  // 0..1
    float frost = 0;     // 0..1
    float glow = 0;      // 0 and up; above 1 feeds bloom
    float seed = 0;      // 0..1, so that two burnt crates do not look alike
};

/// One textured quadrilateral. Corners go counter-clockwise from the one that shows the picture's bottom left;
/// they need not form a rectangle, and a triangle is a quad whose last corner repeats its third.
struct Quad {
    std::array<glm::vec2, 4> corners{};
    UvRect uv;
    /// When set, each corner's own picture coordinate in place of uv's corners: pieces cut from a picture laid over
    /// a shape (ground filled in world space) map it on freely.
    std::optional<std::array<glm::vec2, 4>> cornerUv;
    Rgba8 tint{255, 255, 255, 255};
    MaterialParameters material;
    UvRect maskUv;
    // A tint per corner, in corner order, blended across the quad (lines and their gradients); else `tint`.
    bool blendTints = false;
    std::array<Rgba8, 4> cornerTints{};

    /// An upright rectangle from `min` to `max`.
    static Quad rectangle(glm::vec2 min, glm::vec2 max, UvRect uv = {}) {
        Quad quad;
        quad.corners = {min, {max.x, min.y}, max, {min.x, max.y}};
        quad.uv = uv;
        return quad;
    }
};

}  // namespace ka
