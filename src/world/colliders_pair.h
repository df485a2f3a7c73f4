#pragma once
// Two colliders whose collision an object has asked the physics to ignore. Records are told apart by identity only:
// removing a pair removes the first record naming these two colliders in this order.
#include "platform/physics/collider.h"
#include "platform/scene/describe.h"

namespace ka {

struct CollidersPair {
    Ref<Collider> collider;
    Ref<Collider> otherCollider;

    CollidersPair() = default;
    CollidersPair(Ref<Collider> collider, Ref<Collider> otherCollider)
        : collider(std::move(collider)), otherCollider(std::move(otherCollider)) {}

    static void describe(Describe<CollidersPair>& d) {
        d.field("collider", &CollidersPair::collider);
        d.field("otherCollider", &CollidersPair::otherCollider);
    }
};

}  // namespace ka
