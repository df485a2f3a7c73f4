#pragma once
// Limiting sprites to a shape, and sorting a subtree as one.
#include <memory>

#include "platform/content/assets.h"
#include "platform/render/texture.h"
#include "platform/scene/component.h"

namespace ka {

/// Cuts the sprites that opt in (SpriteRenderer::maskInteraction) to the opaque part of its picture: they show only
/// inside the union of every mask the camera sees, or only outside it. The mask itself is not drawn.
class SpriteMask : public Component {
public:
    std::shared_ptr<Sprite> sprite;
    float alphaCutoff = 0.2f;  // texels at or below this alpha are outside
    bool fromShape = false;    // marks the fill of the object's ShapeRenderer instead of a sprite (map ground)

    static void describe(Describe<SpriteMask>& d);
    void onEnable();
    void onDisable();

private:
    friend class DrawRegistry;
    int drawSlot_ = -1;
};

/// Draws everything at and below its object as one unit: with the group's sorting order, depth and age among the
/// others, then by their own order inside it. Groups nest.
class SortingGroup : public Component {
public:
    int sortingOrder = 0;

    static void describe(Describe<SortingGroup>& d);
    void onEnable();
    void onDisable();
    uint64_t age() const { return age_; }

private:
    friend class DrawRegistry;
    uint64_t age_ = 0;
    int drawSlot_ = -1;
};

}  // namespace ka
