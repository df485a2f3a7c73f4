#pragma once
// Draws ground of any outline: a picture laid over it in world space, and a strip along its top.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/content/assets.h"
#include "platform/render/material.h"
#include "platform/render/shape_quads.h"
#include "platform/render/texture.h"
#include "platform/scene/component.h"

namespace ka {

/// Fills outlines in its object's space (the same paths a polygon collider takes, so one list can serve both) with
/// `sprite` repeated in world space, so that slopes, peaks and neighbouring shapes share one continuous texture. An
/// optional `edgeSprite` runs along the top edges, its pivot's row on the outline: grass tufts, a concrete lip. Its
/// columns stay upright, so ground looks like ground rather than a turned rectangle. Sorted like sprites (sorting
/// order, then depth far first, then age); the edge strip draws over the fill.
class ShapeRenderer : public Component {
public:
    std::vector<std::vector<glm::vec2>> paths;
    std::shared_ptr<Sprite> sprite;
    std::shared_ptr<Sprite> edgeSprite;
    float edgeSteepest = 50;  // degrees from level; steeper edges get no strip
    glm::vec4 color{1, 1, 1, 1};
    int sortingOrder = 0;
    std::shared_ptr<Material> material;  // empty: the default sprite material

    static void describe(Describe<ShapeRenderer>& d);
    void onEnable();
    void onDisable();

    /// The fill and edge quads in world space, picture coordinates as fractions of each picture; built again only
    /// when the paths, the pictures or the object's world pose changed.
    struct Geometry {
        std::vector<ShapeRun> fill, edge;
    };
    const Geometry& geometry() const;
    uint64_t age() const { return age_; }

private:
    friend class DrawRegistry;
    struct Key {
        std::vector<std::vector<glm::vec2>> paths;
        glm::vec3 position{0}, scale{0};
        float angle = 0;
        glm::vec2 tile{0}, edgeTile{0};
        float below = 0, steepest = 0;
        bool operator==(const Key&) const = default;
    };
    Key currentKey() const;

    mutable Geometry geometry_;
    mutable Key builtFor_;
    mutable bool built_ = false;
    uint64_t age_ = 0;
    int drawSlot_ = -1;
};

}  // namespace ka
