#pragma once
// The colliders an object insets and weighs: its own boxes and polygons, followed by the boxes and polygons among the
// colliders of its children that have no state of their own. Circles and capsules are never inset.
#include <glm/glm.hpp>
#include <vector>

#include "platform/physics/collider.h"

namespace ka {

/// Boxes and polygons stay this much smaller than drawn, in world units, at any scale, so that touching objects
/// rest on each other without a visible gap (the physics keeps a skin around every polygon).
constexpr float colliderMargin = 0.0191855f;

struct ColliderSet {
    std::vector<Ref<BoxCollider>> boxes;
    std::vector<Ref<PolygonCollider>> polygons;
};

/// The own boxes and polygons of the object in their order, then those of `childColliders` whose type is exactly a
/// box or a polygon.
ColliderSet collectColliderSet(const Object& object, const std::vector<Ref<Collider>>& childColliders);

/// The margin in the local units of one axis of an object at the given world scale; 0 on a zero axis.
float marginAlong(float worldScale);

}  // namespace ka
