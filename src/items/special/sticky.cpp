/*
 * Joins this object to each new body it touches while activated. Activate only raises the flag;
 * the joints are made in contactBegin, so a touch that began earlier adds none by itself.
 */
#include "items/special/sticky.h"

#include <algorithm>

#include "platform/physics/collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/material.h"
#include "platform/scene/object.h"

namespace ka {

void Sticky::describe(Describe<Sticky>& d) {
    d.field("activated", &Sticky::activated);
    d.method("Activate", &Sticky::Activate);
}

void Sticky::contactBegin(const Contact& contact) {
    if (!activated) return;
    const Collider* other = contact.otherCollider.get();
    // A collider without a material is passed over just like the ground.
    if (!other || !other->material() || other->material()->name == groundMaterial) return;
    const Ref<RigidBody> body = other->attachedRigidbody();
    // One pair of joints per body touched, however often it touches again.
    if (body ? std::find(held_.begin(), held_.end(), body) != held_.end() : heldToWorld_) return;
    if (body) {
        // Another collider of this same object would otherwise have it joined to itself.
        if (&body->object() == &object()) return;
        held_.push_back(body);
    } else {
        heldToWorld_ = true;
    }
    DistanceJoint& rope = object().add<DistanceJoint>();
    FixedJoint& weld = object().add<FixedJoint>();
    if (body) {
        rope.setConnectedBody(body);
        weld.setConnectedBody(body);
    }
}

}  // namespace ka
