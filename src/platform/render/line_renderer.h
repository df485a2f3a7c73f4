#pragma once
// Ropes, wires, trails, beams.
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/content/assets.h"
#include "platform/particles/curves.h"
#include "platform/render/sprite_vertex.h"
#include "platform/render/texture.h"
#include "platform/scene/component.h"

namespace ka {

enum class LineTextureMode { Stretch = 0, Tile = 1 };

/// A strip through points, in world space or in its object's space, drawn through the sprite batch. Its width
/// follows a curve along the line and its colour a gradient; the picture is stretched over the whole length or
/// repeated once per picture-shaped piece (as long as the picture is wide at the line's width). Joints are mitred, so
/// neighbouring pieces share their edges.
class LineRenderer : public Component {
public:
    std::vector<glm::vec2> points;
    bool useWorldSpace = true;
    bool loop = false;             // joins the last point to the first
    float widthMultiplier = 0.1f;  // world units
    Curve widthCurve;              // times the width, along the line from 0 to 1
    Gradient colorGradient;
    LineTextureMode textureMode = LineTextureMode::Stretch;
    std::shared_ptr<Sprite> sprite;  // empty: flat colour
    int sortingOrder = 0;

    static void describe(Describe<LineRenderer>& d);
    void onEnable();
    void onDisable();

    /// The points in world space.
    std::vector<glm::vec2> worldPoints() const;
    /// Appends the strip's quads; `picture` is the sprite's place in its atlas page.
    void appendQuads(const UvRect& picture, std::vector<Quad>& out) const;
    uint64_t age() const { return age_; }

private:
    friend class DrawRegistry;
    uint64_t age_ = 0;
    int drawSlot_ = -1;
};

}  // namespace ka
