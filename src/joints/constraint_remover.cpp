/*
 * Ties the life of a joint's line object to the physics joint it stands for. start() restores a
 * recorded far anchor and settles which joint is the main one, update() then checks that joint
 * each frame, and onDestroy() takes the joints away with the object. For distance and spring
 * joints, update() also records the far anchor and the length, which are the values reanchor()
 * needs when a copy starts.
 */
#include "joints/constraint_remover.h"

#include "joints/constraint_lines.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/object.h"
#include "world/global_setting.h"
#include "world/properties.h"

namespace ka {

void ConstraintRemover::describe(Describe<ConstraintRemover>& d) {
    d.field("index", &ConstraintRemover::index);
    d.field("connectedBody", &ConstraintRemover::connectedBody);
    d.field("distanceJoint2D", &ConstraintRemover::distanceJoint2D);
    d.field("springJoint2D", &ConstraintRemover::springJoint2D);
    d.field("hingeJoint2D", &ConstraintRemover::hingeJoint2D);
    d.field("hingeJoint2D2", &ConstraintRemover::hingeJoint2D2);
    d.field("joint2D", &ConstraintRemover::joint2D);
    d.field("constraintLocalPos", &ConstraintRemover::constraintLocalPos);
    d.field("dist", &ConstraintRemover::dist);
}

Ref<Object> ConstraintRemover::bodyObject(const Joint& joint) {
    const RigidBody* body = joint.connectedBody().get();
    return body ? body->objectRef() : Ref<Object>();
}

// Turns the recorded far point into world space. Without an owner the stored value is used as it
// stands.
glm::vec2 ConstraintRemover::ownerPoint() const {
    const Object* o = owner();
    return o ? o->transformPoint(glm::vec2(constraintLocalPos)) : glm::vec2(constraintLocalPos);
}

// A copy of a live joint object (or a weld made by the tool) carries its far anchor in the owner's space: the far
// end is put back there, so that a copied rope to the world hangs from the same offset from the copy.
void ConstraintRemover::reanchor() {
    const glm::vec2 point = ownerPoint();
    auto inSpaceOf = [&](const Joint& joint) {
        const Object* far = bodyObject(joint).get();
        // With no connected body, the anchor is the world point itself.
        return far ? far->inverseTransformPoint(point) : point;
    };
    if (DistanceJoint* joint = distanceJoint2D.get()) {
        const glm::vec2 anchor = inSpaceOf(*joint);
        joint->setConnectedAnchor(anchor);
        if (auto rope = get<RopeRender>()) {
            rope->localPos3 = anchor;
            // The recorded length replaces the line's own, so the copy hangs as slack as the
            // source did.
            rope->startDist = dist;
        }
        if (auto rod = get<FixedRopeRender>()) rod->localPos3 = anchor;
    }
    HingeJoint* a = hingeJoint2D.get();
    HingeJoint* b = hingeJoint2D2.get();
    // For a pair of hinges only the drawn end is moved, and only when the first is tied to the
    // world body. The hinge anchors stay as they are.
    if (a && b) {
        const Object* world = GlobalSetting::defaultConstraintBody.get();
        if (auto line = get<FixedRopeRender>(); line && world && bodyObject(*a) == world->ref())
            line->localPos3 = world->inverseTransformPoint(point);
        a->setEnableCollision(false);
        b->setEnableCollision(false);
    }
    if (SpringJoint* spring = springJoint2D.get()) {
        const glm::vec2 anchor = inSpaceOf(*spring);
        spring->setConnectedAnchor(anchor);
        if (auto line = get<FixedSpringRender>()) {
            line->localPos3 = anchor;
            line->startDist = dist;
        }
        spring->setEnableCollision(false);
    }
}

void ConstraintRemover::start() {
    // A zero point is read as nothing recorded, and the joint keeps the anchors it has.
    // Reanchoring comes first so that the rest of start() works on the restored joint.
    if (constraintLocalPos != glm::vec3(0)) reanchor();
    // The pair of hinges is tested before the single pin, because both fill hingeJoint2D and a
    // pair would otherwise pass for a pin.
    Joint* main = nullptr;
    if (DistanceJoint* joint = distanceJoint2D.get()) {
        main = joint;
        joint->setEnableCollision(false);
    } else if (hingeJoint2D && hingeJoint2D2) {
        main = hingeJoint2D.get();
        hingeJoint2D->setEnableCollision(false);
        hingeJoint2D2->setEnableCollision(false);
    } else if (SpringJoint* spring = springJoint2D.get()) {
        main = spring;
        spring->setEnableCollision(false);
    } else if (HingeJoint* pin = hingeJoint2D.get()) {
        main = pin;
    }
    if (main) {
        // The one handle that fits every kind: onDestroy() uses it to tell the owner which joint
        // goes.
        joint2D = main->ref<Joint>();
        connectedBody = bodyObject(*main);
    }
}

// Serves springs too, since a SpringJoint is passed here as a DistanceJoint.
void ConstraintRemover::follow(DistanceJoint& joint, float restLength) {
    const Object* far = bodyObject(joint).get();
    const glm::vec2 farWorld = far ? far->transformPoint(joint.connectedAnchor()) : joint.connectedAnchor();
    // Stored in the owner's space every frame, so a copy made at any moment carries the far point
    // as it is then.
    if (const Object* o = owner()) constraintLocalPos = glm::vec3(o->inverseTransformPoint(farWorld), 0);
    // Read before the new length is set, so it trails by one update: a joint at 3 with a rest
    // length of 5 records 3 now and 5 next time.
    dist = joint.distance();
    joint.setEnableCollision(true);
    // A rest length of 0, as when no line component is found, leaves the joint's own distance
    // alone.
    if (restLength > 0) joint.setDistance(restLength);
}

void ConstraintRemover::update() {
    switch (index) {
        case DistanceWatch: {
            DistanceJoint* joint = distanceJoint2D.get();
            // A joint that is gone, or has lost its connected body, takes this object with it. The
            // return matters, because follow() needs a live joint.
            if (!joint || !joint->connectedBody()) {
                object().destroy();
                return;
            }
            float rest = 0;
            if (auto rope = get<RopeRender>())
                rest = rope->startDist;
            else if (auto rod = get<FixedRopeRender>())
                rest = rod->startDist;
            follow(*joint, rest);
            break;
        }
        case SpringWatch: {
            SpringJoint* spring = springJoint2D.get();
            if (!spring || !spring->connectedBody()) {
                object().destroy();
                return;
            }
            auto line = get<FixedSpringRender>();
            follow(*spring, line ? line->startDist : 0);
            break;
        }
        case HingeWatch:
        case PinWatch:
            // Only the first hinge is watched. If it goes, onDestroy() removes the second as well.
            if (!hingeJoint2D || !hingeJoint2D->connectedBody()) object().destroy();
            break;
        default:
            break;
    }
}

// The owner's Properties are told first, while a joint that is still alive can be reached through
// joint2D. The joints are removed after that.
void ConstraintRemover::onDestroy() {
    if (Object* o = owner())
        if (auto state = o->get<Properties>()) state->RemoveConstraint(joint2D);
    // References left empty, because this kind does not use them or the joint is already gone, are
    // passed over. joint2D needs no call of its own, as start() sets it to one of these four.
    auto remove = [](const Ref<Joint>& joint) {
        if (Joint* j = joint.get()) j->object().removeComponent(*j);
    };
    remove(distanceJoint2D);
    remove(hingeJoint2D);
    remove(hingeJoint2D2);
    remove(springJoint2D);
}

}  // namespace ka
