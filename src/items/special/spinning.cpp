/*
 * Drives a body at constant spin and switches collisions off, pair by pair, for rotation-locked
 * bodies that touch it. contactBegin adds a collider to the shared list and ignores the pair; step
 * later restores the pair and drops the entry once the two no longer overlap.
 */
#include "items/special/spinning.h"

#include <algorithm>

#include "platform/physics/physics_world.h"
#include "platform/scene/object.h"
#include "world/global_setting.h"

namespace ka {

void Spinning::describe(Describe<Spinning>& d) {
    d.field("colliders", &Spinning::colliders).field("rigbody2D", &Spinning::rigbody2D).field("coll", &Spinning::coll);
}

void Spinning::start() {
    rigbody2D = get<RigidBody>();
    coll = get<BoxCollider>();
}

void Spinning::step() {
    // Set anew each step, so that contacts and friction cannot slow the spin for long.
    if (rigbody2D) rigbody2D->setAngularVelocity(spin);
    PhysicsWorld* physics = PhysicsWorld::current();
    if (!physics || !coll) return;
    const ContactFilter& f = GlobalSetting::contactFilter;
    const auto overlapping =
        physics->overlapCollider(*coll, QueryFilter::of(f.useLayerMask ? f.layerMask : kAllLayers, f.useTriggers));
    // The list is changed after the walk, not during it.
    std::vector<Ref<Collider>> clear;
    for (const Ref<Collider>& c : colliders)
        if (c && std::find(overlapping.begin(), overlapping.end(), c) == overlapping.end()) clear.push_back(c);
    // Only live colliders reach this list; destroyed ones have no pair to restore and are just
    // erased below.
    for (const Ref<Collider>& c : clear) physics->ignoreCollision(*c, *coll, false);
    std::erase_if(colliders, [&](const Ref<Collider>& c) {
        return !c || std::find(clear.begin(), clear.end(), c) != clear.end();
    });
}

void Spinning::contactBegin(const Contact& contact) {
    Collider* other = contact.otherCollider.get();
    PhysicsWorld* physics = PhysicsWorld::current();
    if (!other || !coll || !physics) return;
    const Ref<RigidBody> body = other->object().get<RigidBody>();
    if (!body || !body->freezeRotation()) return;
    // One entry per collider keeps the list and the ignored pairs in step.
    if (std::find(colliders.begin(), colliders.end(), contact.otherCollider) != colliders.end()) return;
    colliders.push_back(contact.otherCollider);
    physics->ignoreCollision(*other, *coll, true);
}

}  // namespace ka
