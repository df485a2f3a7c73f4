/*
 * Turns a chosen kind and up to two objects into joints, wires, deletions or actions.
 * AddConstraint sorts the kinds: pins, wires and actions have handlers of their own, while ropes,
 * rods, welds and springs are built by weld or distanceJoint and then connected by finishLine.
 * Each joint-making path puts a template copy under the start object and a record in its
 * Properties. The same entry serves live input and the rebuilding of saved joints, and a flag
 * decides where the anchors come from. Live calls read the pointer and `snap` on the way, so these
 * must be current.
 */
#include "joints/constraint_controller.h"

#include <cmath>
#include <limits>

#include "control/pointer.h"
#include "control/rotate_object.h"
#include "joints/activation_rope.h"
#include "joints/constraint_lines.h"
#include "joints/constraint_remover.h"
#include "joints/wiring.h"
#include "platform/input/touch_input.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/joint.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/ui/ui_system.h"
#include "world/global_setting.h"
#include "world/properties.h"

namespace ka {

namespace {
constexpr const char* boundTag = "Bound";
constexpr const char* easterEggTag = "EasterEgg";
constexpr const char* tapTargetTag = "Constraint";

/// The joint object template of each kind that has one.
int templateIndex(JointKind kind) {
    // These numbers are positions in `constraints`; reordering that list without this table would
    // give a kind another kind's joint object.
    switch (kind) {
        case JointKind::Rope:
            return 0;
        case JointKind::BreakableRope:
            return 1;
        case JointKind::Rod:
            return 2;
        case JointKind::BreakableRod:
            return 3;
        case JointKind::Weld:
            return 4;
        case JointKind::BreakableWeld:
            return 5;
        case JointKind::Spring:
            return 6;
        case JointKind::Pin:
            return 7;
        case JointKind::BreakablePin:
            return 8;
        case JointKind::Wire:
            return 9;
        default:
            // Cast to size_t by the callers, -1 becomes the largest index, which jointObject turns
            // away with its range check.
            return -1;
    }
}

// Stands for the fixed surroundings when a joint has no other object to hold. It can be null, so
// callers test it before use.
Object* worldBody() { return GlobalSetting::defaultConstraintBody.get(); }
}  // namespace

void ConstraintController::describe(Describe<ConstraintController>& d) {
    using C = ConstraintController;
    d.field("selectedID", &C::selectedID);
    d.field("snapToggle", &C::snapToggle);
    d.field("constraints", &C::constraints);
    d.field("ropePreview", &C::ropePreview);
    d.field("lastGO", &C::lastGO);
    d.field("selectedObj", &C::selectedObj);
    d.field("rotationBall", &C::rotationBall);
    d.field("thisBall", &C::thisBall);
    d.field("DeleteEffect", &C::DeleteEffect);
    d.field("snapScale", &C::snapScale);
    d.field("lastRopePreview", &C::lastRopePreview);
    d.field("trg", &C::trg);
    d.field("mainCamera", &C::mainCamera);
    d.field("posBegin", &C::posBegin);
    d.field("hit", &C::hit);
    d.field("snap", &C::snap);
    d.field("lastTouchPos", &C::lastTouchPos);
    d.method("AddConstraint", &C::AddConstraint);
    d.method("IsPointerOverUIObject", &C::IsPointerOverUIObject);
}

void ConstraintController::start() {
    // pin compares against this camera's object, so that a joint is not pinned to the camera
    // itself.
    if (Camera* camera = Camera::main()) mainCamera = camera->ref<Camera>();
}

// ---- small helpers ----

glm::vec3 ConstraintController::Snap(glm::vec3 v) const {
    // With snapScale 0.1, a coordinate of 27 becomes 2.7, rounds to 3 and comes back as 30.
    // snapScale must not be zero, as it is also the divisor.
    for (int i = 0; i < 3; ++i) v[i] = std::nearbyint(v[i] * snapScale) / snapScale;
    return v;
}

bool ConstraintController::IsPointerOverUIObject() {
    const auto& touches = touchInput().touches();
    // The position is kept because the touch list can be empty by the time of the question; the
    // last known place is then tested.
    if (!touches.empty()) lastTouchPos = touches[0].position;
    return isPointerOverUi(lastTouchPos);
}

glm::vec3 ConstraintController::toolColour() const {
    return selectedID == int(JointKind::Delete) ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 1);
}

void ConstraintController::tint(Object* object, glm::vec3 rgb) {
    if (!object) return;
    if (auto renderer = object->get<SpriteRenderer>()) renderer->color = glm::vec4(rgb, renderer->color.a);
}

glm::vec3 ConstraintController::pointerPoint() const { return pointerWorld(); }

glm::vec2 ConstraintController::pointerIn(const Object& o) const {
    return o.inverseTransformPoint(glm::vec2(pointerPoint()));
}

bool ConstraintController::refused(const Object& first) {
    // The root is tested as well, so a part without the tag is refused when the whole it belongs
    // to carries it.
    return first.hasTag(boundTag) || first.root()->hasTag(boundTag);
}

Object* ConstraintController::jointObject(size_t index, Object& owner) {
    // A missing template costs only the joint object: callers test for nullptr and still make the
    // joint or wiring, without a picture or a tap target.
    if (index >= constraints.size() || !constraints[index]) return nullptr;
    Object& o = scene().instantiate(constraints[index], owner.position(), owner.angle());
    // As a child, the joint object follows its owner and is destroyed with it.
    o.setParent(owner.ref());
    return &o;
}

void ConstraintController::AddConstraintLink(int id, glm::vec3 start, glm::vec3 end, Ref<Object> endObject,
                                             Ref<Joint> joint, Ref<Object> target, float dist,
                                             Ref<HingeJoint> endJoint) {
    Object* owner = target ? target.get() : trg.get();
    auto state = owner ? owner->get<Properties>() : Ref<Properties>();
    // An owner without Properties gets no record, though the joint already made stays in place.
    if (!state) return;
    Constraint record;
    record.constraintId = id;
    record.startPoint = start;
    record.endPoint = end;
    record.joint = joint;
    record.endJoint = endJoint;
    record.endObject = endObject;
    record.distance = dist;
    state->constraints.push_back(record);
}

// ---- the kinds ----

void ConstraintController::AddConstraint(Ref<Object> firstRef, Ref<Object> secondRef, glm::vec2 firstPosBegin,
                                         int constraintId, glm::vec2 endPos, glm::vec2 positionAddition,
                                         bool customConstraint, float dist) {
    const auto kind = JointKind(constraintId);
    Object* first = firstRef.get();
    Object* second = secondRef.get();
    glm::vec2 farAnchor{0};
    if (second) {
        // Only an anchor taken from the pointer is snapped. A saved one is used as it stands:
        // endPos (2, 1) with positionAddition (0.5, 0) gives (2.5, 1), which snapping would move.
        farAnchor = customConstraint ? endPos + positionAddition : pointerIn(*second);
        if (!customConstraint && snap) farAnchor = Snap(farAnchor);
    }

    switch (kind) {
        case JointKind::Delete:
            if (first) deleteObject(*first);
            return;
        case JointKind::Activate:
            activate();
            return;
        case JointKind::Rotate:
            rotateHandle();
            return;
        case JointKind::Pin:
        case JointKind::BreakablePin:
            if (first && !refused(*first))
                pin(*first, second, firstPosBegin, constraintId, farAnchor, customConstraint);
            return;
        case JointKind::Wire:
            if (first) wire(*first, second, firstPosBegin, farAnchor);
            return;
        // These kinds leave the switch for the shared path below; every other case returns from
        // inside it.
        case JointKind::Rope:
        case JointKind::BreakableRope:
        case JointKind::Rod:
        case JointKind::BreakableRod:
        case JointKind::Weld:
        case JointKind::BreakableWeld:
        case JointKind::Spring:
            break;
        default:
            return;
    }
    if (!first || refused(*first)) return;
    const bool isWeld = kind == JointKind::Weld || kind == JointKind::BreakableWeld;
    const LineJoint made = isWeld
                               ? weld(*first, second, kind, farAnchor, customConstraint)
                               : distanceJoint(*first, second, kind, firstPosBegin, farAnchor, customConstraint, dist);
    finishLine(made, *first, second, constraintId, firstPosBegin, farAnchor, endPos, dist);
}

bool ConstraintController::breakable(JointKind kind) {
    return kind == JointKind::BreakableRope || kind == JointKind::BreakableRod || kind == JointKind::BreakableWeld;
}

glm::vec2 ConstraintController::pointerInWorld() const {
    const Object* world = worldBody();
    // Without a world body, plain world coordinates serve as the anchor, matching a joint whose
    // connected body is empty.
    return world ? pointerIn(*world) : glm::vec2(pointerPoint());
}

ConstraintController::LineJoint ConstraintController::weld(Object& first, Object* second, JointKind kind,
                                                           glm::vec2 farAnchor, bool rebuild) {
    // Both hinges sit on the start object and are returned without a connected body; finishLine
    // supplies that.
    HingeJoint& a = first.add<HingeJoint>();
    HingeJoint& b = first.add<HingeJoint>();
    if (breakable(kind)) {
        a.setBreakForce(breakForce);
        b.setBreakForce(breakForce);
    }
    // The second hinge holds the pair at the other's origin, so that together they hold as one. Two hinges on one
    // point would only be a hinge: objects whose origins (nearly) meet, a gyroscope centred on a plank, are held at
    // a point a unit away instead.
    if (second && second != &first && second != worldBody()) {
        glm::vec2 held = second->position2();
        // Origins 0.01 apart fall under the 0.05 limit, so for a first object at (4, 2) the pair
        // is held at (5, 3).
        if (glm::distance(held, first.position2()) < minimumWeldSpan) held = first.position2() + glm::vec2(1, 1);
        // `held` is a world point. Expressing it in each object's own space makes both anchors
        // name the same spot, so the hinge does not pull the objects out of their present pose.
        b.setAnchor(first.inverseTransformPoint(held));
        b.setConnectedAnchor(second->inverseTransformPoint(held));
    } else {
        b.setAnchor({1, 1});
        b.setConnectedAnchor({1, 1});
    }
    LineJoint made;
    made.object = jointObject(size_t(templateIndex(kind)), first);
    if (auto remover = made.object ? made.object->get<ConstraintRemover>() : Ref<ConstraintRemover>()) {
        remover->constraintLocalPos = glm::vec3(rebuild ? farAnchor : pointerIn(first), 0);
        remover->hingeJoint2D = a.ref<HingeJoint>();
        remover->hingeJoint2D2 = b.ref<HingeJoint>();
    }
    // The order matters: finishLine records the front hinge as the joint, while the second one is
    // recorded through endJoint.
    made.joined = {&a, &b};
    made.endJoint = b.ref<HingeJoint>();
    return made;
}

ConstraintController::LineJoint ConstraintController::distanceJoint(Object& first, Object* second, JointKind kind,
                                                                    glm::vec2 firstPosBegin, glm::vec2 farAnchor,
                                                                    bool rebuild, float dist) {
    const bool spring = kind == JointKind::Spring;
    DistanceJoint& joint = spring ? first.add<SpringJoint>() : first.add<DistanceJoint>();
    // A rope limits only the greatest distance and can go slack; a rod or spring also acts when
    // its ends come closer.
    joint.maxDistanceOnly = kind == JointKind::Rope || kind == JointKind::BreakableRope;
    // The two joined bodies go on colliding with each other.
    joint.setEnableCollision(true);
    joint.setAnchor(firstPosBegin);
    // The cast is valid only because `spring` also chose the type that was added above.
    if (spring) static_cast<SpringJoint&>(joint).frequency = springFrequency;
    if (breakable(kind)) joint.setBreakForce(breakForce);
    if (kind == JointKind::BreakableRope && rebuild) joint.setDistance(dist);
    LineJoint made;
    made.object = jointObject(size_t(templateIndex(kind)), first);
    if (rebuild && made.object) {
        // A rebuilt joint draws its saved rest length instead of measuring one.
        if (auto rope = made.object->get<RopeRender>(); rope && !spring) {
            rope->startDist = dist;
            rope->customDist = true;
        }
        if (auto coil = made.object->get<FixedSpringRender>(); coil && spring) {
            coil->startDist = dist;
            coil->customDist = true;
        }
    }
    // finishLine makes the same test to pick the connected body. The two must agree, since this
    // anchor is read in that body's space.
    joint.setConnectedAnchor(second && second != &first ? farAnchor : pointerInWorld());
    if (auto remover = made.object ? made.object->get<ConstraintRemover>() : Ref<ConstraintRemover>()) {
        if (spring)
            remover->springJoint2D = joint.ref<SpringJoint>();
        else
            remover->distanceJoint2D = joint.ref<DistanceJoint>();
    }
    made.joined = {&joint};
    // Lets finishLine read a length from the joint; a weld leaves this null.
    made.measured = &joint;
    return made;
}

void ConstraintController::finishLine(const LineJoint& made, Object& first, Object* second, int kind,
                                      glm::vec2 firstPosBegin, glm::vec2 farAnchor, glm::vec2 endPos, float dist) {
    Object* world = worldBody();
    auto line = made.object ? made.object->get<ConstraintLineRenderer>() : Ref<ConstraintLineRenderer>();
    if (line) {
        line->parent1 = first.ref();
        line->localPos1 = firstPosBegin;
    }
    glm::vec3 end{0};
    Ref<Object> endObject;
    if (second && second != &first) {
        const Ref<RigidBody> body = second->get<RigidBody>();
        // A weld has two hinges here, and both must reach the far body, or the pair could turn
        // about the one that did.
        for (Joint* j : made.joined) j->setConnectedBody(body);
        if (line) {
            line->parent3 = second->ref();
            line->localPos3 = farAnchor;
        }
        // For the world body the record keeps endPos without the addition: a rebuild with endPos
        // (2, 1) and positionAddition (5, 0) anchors the joint at (7, 1) but records (2, 1).
        end = glm::vec3(second == world ? endPos : farAnchor, 0);
        endObject = second->ref();
    } else {
        // Released over nothing, or over the start object itself: it hangs from the world where the finger lifted.
        made.joined.front()->setConnectedBody(world ? world->get<RigidBody>() : Ref<RigidBody>());
        if (line) {
            line->parent3 = world ? world->ref() : Ref<Object>();
            line->localPos3 = pointerInWorld();
        }
        // Here the recorded end is in the start object's space, while the line's end just above is
        // in the world body's.
        end = glm::vec3(pointerIn(first), 0);
        endObject = world ? world->ref() : Ref<Object>();
    }
    // Zero means that no length was given. The joint is asked only now, after its anchors and far
    // body are set; a weld has nothing to ask and records zero.
    if (dist == 0 && made.measured) dist = made.measured->distance();
    AddConstraintLink(kind, glm::vec3(firstPosBegin, 0), end, endObject, made.joined.front()->ref<Joint>(), first.ref(),
                      dist, made.endJoint);
}

void ConstraintController::pin(Object& first, Object* second, glm::vec2 firstPosBegin, int kind, glm::vec2 farAnchor,
                               bool rebuild) {
    // The joint object is first placed under the pointer at pinDepth; a rebuild then moves it to
    // the saved anchor.
    const glm::vec3 at = pointerPoint();
    Object* made = jointObject(size_t(templateIndex(JointKind(kind))), first);
    if (made) made->setPosition(glm::vec3(at.x, at.y, pinDepth));
    HingeJoint& hinge = first.add<HingeJoint>();
    // No load exceeds an infinite break force, so a plain pin holds whatever pulls on it.
    hinge.setBreakForce(kind == int(JointKind::Pin) ? std::numeric_limits<float>::infinity() : pinBreakForce);
    if (auto remover = made ? made->get<ConstraintRemover>() : Ref<ConstraintRemover>())
        remover->hingeJoint2D = hinge.ref<HingeJoint>();
    const glm::vec3 start(firstPosBegin, 0);

    if (rebuild) {
        // A pin's record stores its anchor on the start object as the end point. The saved value
        // therefore serves directly as the child's local position and, below, as the hinge's
        // anchor.
        if (made) made->setLocalPosition(glm::vec3(farAnchor, 0));
        if (second) {
            hinge.setConnectedBody(second->get<RigidBody>());
            hinge.setConnectedAnchor(second->inverseTransformPoint(first.transformPoint(firstPosBegin)));
        }
        hinge.setAnchor(farAnchor);
        AddConstraintLink(kind, start, glm::vec3(farAnchor, 0), second ? second->ref() : Ref<Object>(),
                          hinge.ref<Joint>(), first.ref(), 0, {});
        return;
    }

    const Object* cameraObject = mainCamera ? &mainCamera->object() : nullptr;
    // A live pin ignores `second` and searches under the pointer itself. The first collider that
    // qualifies is taken and the search ends, so one pin joins one pair.
    if (PhysicsWorld* physics = PhysicsWorld::current())
        for (const auto& collider : physics->overlapPoint(glm::vec2(at))) {
            Object& o = collider->object();
            // The body must be on the collider's own object; a part whose body sits on a parent is
            // passed over.
            const auto body = o.get<RigidBody>();
            // A trigger is water or another joint's tap target: nothing to pin to.
            if (&o == &first || !body || &o == cameraObject || collider->isTrigger()) continue;
            hinge.setConnectedBody(body);
            glm::vec2 anchor = pointerIn(first), connected = pointerIn(o);
            if (snap) {
                anchor = Snap(anchor);
                connected = Snap(connected);
            }
            hinge.setAnchor(anchor);
            hinge.setConnectedAnchor(connected);
            AddConstraintLink(kind, start, glm::vec3(anchor, 0), o.ref(), hinge.ref<Joint>(), first.ref(), 0, {});
            return;
        }
    // Nothing under the pointer could be pinned to, so the start object is pinned to the world at
    // that spot.
    Object* world = worldBody();
    hinge.setEnableCollision(true);
    hinge.setConnectedBody(world ? world->get<RigidBody>() : Ref<RigidBody>());
    const glm::vec2 anchor = pointerIn(first);
    hinge.setAnchor(anchor);
    hinge.setConnectedAnchor(world ? pointerIn(*world) : glm::vec2(at));
    AddConstraintLink(kind, start, glm::vec3(anchor, 0), world ? world->ref() : Ref<Object>(), hinge.ref<Joint>(),
                      first.ref(), 0, {});
}

void ConstraintController::wire(Object& first, Object* second, glm::vec2 firstPosBegin, glm::vec2 farAnchor) {
    Component* machine = machineOf(first);
    // A wire needs a machine at its start and a different object at its end; otherwise nothing is
    // drawn, wired or recorded.
    if (!machine || !second || second == &first) return;
    // Works on a local list that counts only once setWiredTo hands it back. An object already in
    // it is refused, so a pair has one wire and one record.
    std::vector<Ref<Object>> wired = wiredTo(*machine);
    for (const auto& o : wired)
        if (o == second->ref()) return;
    if (Object* made = jointObject(size_t(templateIndex(JointKind::Wire)), first))
        if (auto rope = made->get<ActivationRope>()) {
            rope->parent1 = first.ref();
            rope->localPos1 = firstPosBegin;
            rope->parent3 = second->ref();
            rope->localPos3 = farAnchor;
        }
    wired.push_back(second->ref());
    setWiredTo(*machine, wired);
    // The joint handle is left empty: a wire has no physics joint, only the list entry, the drawn
    // line and this record. ActivationRope finds the record again by its kind and end object.
    AddConstraintLink(int(JointKind::Wire), glm::vec3(firstPosBegin, 0), glm::vec3(farAnchor, 0), second->ref(), {},
                      first.ref(), 0, {});
}

void ConstraintController::deleteObject(Object& first) {
    Object& root = *first.root();
    // The tags are read at the root, so touching any part of such an object leaves the whole of it
    // in place.
    if (root.hasTag(boundTag) || root.hasTag(easterEggTag)) return;
    // A tap meant for the interface, or a gesture with two or more fingers, must not delete what
    // lies beneath.
    if (IsPointerOverUIObject() || touchInput().touches().size() > 1) return;
    if (DeleteEffect) {
        Object& effect = scene().instantiate(DeleteEffect, first.position(), first.angle());
        // The effect has no parent to inherit scale from, so it takes the object's full world
        // scale.
        effect.setLocalScale(first.lossyScale());
        auto picture = first.get<SpriteRenderer>();
        // A part without a picture of its own borrows the root's; if that has none either, the
        // particles keep the shape of their template.
        if (!picture || !picture->sprite) picture = root.get<SpriteRenderer>();
        auto particles = effect.get<ParticleSystem>();
        if (picture && picture->sprite && particles) {
            // The dust takes the deleted object's outline: the emitter carries its picture, undrawn.
            SpriteRenderer& shape = effect.add<SpriteRenderer>();
            shape.sprite = picture->sprite;
            shape.setEnabled(false);
            particles->shape = ParticleShape::Sprite;
        }
        if (particles) particles->play();
    }
    // A joint's tap target is a child of the object it joins, so destroying the root would delete
    // that object along with the joint. For anything else the whole object goes, whichever part
    // was touched.
    if (first.hasTag(tapTargetTag))
        first.destroy();
    else
        root.destroy();
}

void ConstraintController::activate() {
    // Sent to the root, so touching any part of a contraption reaches the object at its top.
    if (Object* target = trg.get()) target->root()->sendMessage("Active");
}

void ConstraintController::rotateHandle() {
    Object* target = trg.get();
    auto state = target ? target->get<Properties>() : Ref<Properties>();
    if (!state) return;
    // Set before the handle is looked at, so the object levitates even when its handle already
    // exists or none can be made.
    state->levitate = true;
    if (Object* ball = thisBall.get()) {
        auto handle = ball->get<RotateObject>();
        // Choosing the same object again keeps its handle. For another object the old handle is
        // destroyed first, so that one exists at a time.
        if (handle && handle->trg == trg) return;
        ball->destroy();
        thisBall = {};
    }
    Camera* camera = Camera::main();
    // The canvas is taken to be the first child of the main camera's object; the scene must keep
    // that order for the handle to appear in the right place.
    Object* canvas = camera ? camera->object().child(0).get() : nullptr;
    if (!canvas || !rotationBall) return;
    Object& ball = scene().instantiate(*rotationBall.object, canvas->ref());
    ball.setSiblingIndex(0);
    // The handle learns its target here, and the check above compares against this value on the
    // next call.
    if (auto handle = ball.get<RotateObject>()) handle->trg = trg;
    thisBall = ball.ref();
}

}  // namespace ka
