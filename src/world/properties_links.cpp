// Properties: the object's joints, its user joint records and the collider pairs whose collisions it ignores.
#include <algorithm>

#include "platform/physics/physics_world.h"
#include "platform/scene/object.h"
#include "world/properties.h"

namespace ka {

namespace {
template <class T, class U>
void eraseFirst(std::vector<Ref<T>>& list, const Ref<U>& item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}
}  // namespace

void Properties::GetJoints() {
    std::vector<Ref<Joint>> all = object().getAll<Joint>();
    if (all.empty()) return;
    joints = std::move(all);
    for (const auto& record : constraints) {
        if (record.joint) eraseFirst(joints, record.joint);
        if (record.endJoint) eraseFirst(joints, record.endJoint);
    }
}

void Properties::GetCollidersInChildrenWithoutProperties() {
    // Rebuilt rather than appended to: a copy inherits its source's list, already remapped into the copy, and would
    // otherwise count each of those colliders twice.
    collidersInChildrenWithoutProperties.clear();
    for (Object* child : object().childPtrs()) {
        if (child->get<Properties>()) continue;
        for (auto& c : child->getAll<Collider>()) collidersInChildrenWithoutProperties.push_back(c);
    }
}

void Properties::AddCollidersIgnore(Ref<Collider> collider, Ref<Collider> otherCollider) {
    if (PhysicsWorld* physics = PhysicsWorld::current(); physics && collider && otherCollider)
        physics->ignoreCollision(*collider, *otherCollider, true);
    collidersPairs.emplace_back(std::move(collider), std::move(otherCollider));
}

void Properties::RemoveCollidersIgnore(Ref<Collider> collider, Ref<Collider> otherCollider) {
    if (PhysicsWorld* physics = PhysicsWorld::current(); physics && collider && otherCollider)
        physics->ignoreCollision(*collider, *otherCollider, false);
    auto it = std::find_if(collidersPairs.begin(), collidersPairs.end(), [&](const CollidersPair& p) {
        return p.collider == collider && p.otherCollider == otherCollider;
    });
    if (it != collidersPairs.end()) collidersPairs.erase(it);
}

void Properties::UpdateIgnores() {
    std::erase_if(collidersPairs, [](const CollidersPair& p) { return !p.collider || !p.otherCollider; });
}

void Properties::ResetCollidersIgnores() {
    PhysicsWorld* physics = PhysicsWorld::current();
    if (!physics) return;
    for (const auto& p : collidersPairs)
        if (p.collider && p.otherCollider) physics->ignoreCollision(*p.collider, *p.otherCollider, true);
}

void Properties::RemoveConstraint(Ref<Joint> joint) {
    // A wire's record has no joint: an empty handle must never take it away.
    if (joint.rawGeneration() == 0) return;
    auto it =
        std::find_if(constraints.begin(), constraints.end(), [&](const Constraint& c) { return c.joint == joint; });
    if (it != constraints.end()) constraints.erase(it);
}

}  // namespace ka
