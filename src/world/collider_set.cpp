/*
 * Sorts an object's colliders into boxes and polygons for insetting, and converts the world margin
 * to local units.
 */
#include "world/collider_set.h"

#include <cmath>
#include <typeinfo>

#include "platform/core/math.h"
#include "platform/scene/object.h"

namespace ka {

ColliderSet collectColliderSet(const Object& object, const std::vector<Ref<Collider>>& childColliders) {
    ColliderSet set;
    set.boxes = object.getAll<BoxCollider>();
    set.polygons = object.getAll<PolygonCollider>();
    for (const auto& c : childColliders) {
        Collider* collider = c.get();
        if (!collider) continue;
        if (typeid(*collider) == typeid(BoxCollider)) set.boxes.push_back(c.as<BoxCollider>());
        if (typeid(*collider) == typeid(PolygonCollider)) set.polygons.push_back(c.as<PolygonCollider>());
    }
    return set;
}

// The sign is dropped so that a mirrored axis still gives a positive margin: scales 2 and -2 both
// give about 0.0096.
float marginAlong(float worldScale) { return safeDivide(colliderMargin, std::fabs(worldScale)); }

}  // namespace ka
