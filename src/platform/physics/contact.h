#pragma once
// What a contact handler is told: one report per collider pair, however many engine fixtures are behind it.
#include <glm/glm.hpp>
#include <vector>

#include "platform/scene/ref.h"

namespace ka {

class Collider;
class RigidBody;
class Object;

struct ContactPoint {
    glm::vec2 point{0};
    glm::vec2 normal{0};  // from this side toward the other
    float normalImpulse = 0;
    float tangentImpulse = 0;
};

struct Contact {
    Ref<Collider> collider;       // this side
    Ref<Collider> otherCollider;  // the other side
    Ref<RigidBody> rigidbody;     // this side's body, if any
    Ref<RigidBody> otherRigidbody;
    Ref<Object> otherObject;  // the other collider's object
    std::vector<ContactPoint> points;
    /// The other side's velocity relative to this side's, from before the impact (begin), or now (stay, end).
    glm::vec2 relativeVelocity{0};
    /// Sum of the normal impulses of the sub-step that began the contact (begin), or of the last sub-step.
    float normalImpulse = 0;
    glm::vec2 normal() const { return points.empty() ? glm::vec2(0) : points.front().normal; }
};

}  // namespace ka
