// The joint tool's touch flow: once a frame it turns the touches into joints, tints what lies under the finger,
// deletes with the delete kind and puts the rotate handle on an object with the rotate kind.
#include "control/pointer.h"
#include "joints/constraint_controller.h"
#include "joints/constraint_lines.h"
#include "platform/input/touch_input.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace ka {

namespace {
constexpr glm::vec3 white{1, 1, 1};
constexpr glm::vec3 red{1, 0, 0};

// Kinds that fall to the default, Delete and Rotate among them, get no dragged preview, because
// touchBegan() stops before making one.
bool drawsALine(int kind) {
    switch (JointKind(kind)) {
        case JointKind::Rope:
        case JointKind::BreakableRope:
        case JointKind::Rod:
        case JointKind::BreakableRod:
        case JointKind::Weld:
        case JointKind::BreakableWeld:
        case JointKind::Spring:
        case JointKind::Wire:
            return true;
        default:
            return false;
    }
}
}  // namespace

// The order of the early returns matters. The rotate handle is removed before any of them, so
// changing from the rotate kind to any other, None included, takes it away. The rotate kind
// branches off before the two-finger test, so a second finger does not cut a rotation short.
void ConstraintController::update() {
    snap = snapToggle && snapToggle->isOn();
    if (selectedID != int(JointKind::Rotate) && thisBall) {
        thisBall->destroy();
        thisBall = {};
    }
    if (selectedID == int(JointKind::None)) return wrapUp();
    const std::vector<Touch>& touches = touchInput().touches();
    if (selectedID == int(JointKind::Rotate)) return rotateFlow(touches);
    // A second finger ends the drag at once. wrapUp() empties trg, so lifting the remaining finger
    // does not add the joint again.
    if (touches.size() >= 2) return wrapUp();
    if (selectedID < int(JointKind::Delete) || selectedID > int(JointKind::Wire)) return;
    for (const Touch& touch : touches) {
        if (touch.phase == TouchPhase::Began)
            touchBegan();
        else if (touch.phase == TouchPhase::Moved)
            touchMoved();
        else if (touch.phase == TouchPhase::Ended)
            touchEnded();
    }
}

Collider* ConstraintController::cast() {
    // Cleared first, so that a miss or an absent physics world never leaves the collider of an
    // earlier touch in hit.
    hit = {};
    PhysicsWorld* physics = PhysicsWorld::current();
    if (!physics) return nullptr;
    // Nearest depth first: a joint's tap target stands in front of the object it lies on.
    const auto found = physics->overlapPoint(glm::vec2(pointerWorld()));
    if (!found.empty()) hit = found.front();
    return hit.get();
}

// Finds the object a joint should hold: the collider's own object if it has a body, else the root
// if that has one. A collider on a bodyless child thus stands for its root. Null means there is
// nothing to join.
Object* ConstraintController::bodyObject(const Collider& collider) {
    Object& own = collider.object();
    if (own.get<RigidBody>()) return &own;
    Object& root = *own.root();
    return root.get<RigidBody>() ? &root : nullptr;
}

void ConstraintController::dropPreview() {
    if (Object* preview = lastRopePreview.get()) preview->destroy();
    lastRopePreview = {};
}

void ConstraintController::touchBegan() {
    Collider* collider = cast();
    Object* body = collider ? bodyObject(*collider) : nullptr;
    if (!body || IsPointerOverUIObject()) return;
    trg = lastGO = body->ref();
    tint(body, toolColour());
    // Kept in the body's own space, so the start point stays on the body if it moves during the
    // drag.
    posBegin = pointerIn(*body);
    if (snap) posBegin = Snap(posBegin);
    if (!drawsALine(selectedID) || !ropePreview) return;
    dropPreview();
    Object& preview = scene().instantiate(*ropePreview.object);
    lastRopePreview = preview.ref();
    if (auto line = preview.get<RopePreviewRender>()) {
        // The preview hangs from the collider's own object, which can be a child of the body in
        // trg, so its point is measured in that object's space instead of being copied from
        // posBegin. Both ends start equal, and the line has no length until the finger moves.
        line->parent1 = collider->objectRef();
        line->localPos1 = line->localPos3 = pointerIn(collider->object());
    }
}

// The preview is updated before the early returns below, so its far end follows the finger over
// empty space and over the interface too.
void ConstraintController::touchMoved() {
    Collider* collider = cast();
    if (Object* preview = lastRopePreview.get())
        if (auto line = preview->get<RopePreviewRender>(); line && line->parent1) {
            glm::vec2 world(pointerWorld());
            if (snap && collider) {
                const Object& under = collider->object();
                // Snapping happens in the space of the object under the finger. The result goes
                // back to world space and then into that of parent1, where RopePreviewRender reads
                // both ends.
                world = under.transformPoint(Snap(under.inverseTransformPoint(world)));
            }
            line->localPos3 = line->parent1->inverseTransformPoint(world);
        }
    if (!collider) {
        tint(lastGO.get(), white);
        return;
    }
    if (IsPointerOverUIObject()) return;
    Object& under = collider->object();
    if (!under.get<RigidBody>()) return;
    // The last object keeps the tool's colour only while the finger is still on it. An object just
    // reached becomes lastGO here and takes that colour at the next move.
    if (Object* last = lastGO.get()) tint(last, last == &under ? toolColour() : white);
    lastGO = under.ref();
    if (collider->isTrigger()) tint(&under, red);  // a joint's tap target
}

void ConstraintController::touchEnded() {
    dropPreview();
    tint(lastGO.get(), white);
    if (trg && selectedID != int(JointKind::Delete)) {
        Collider* collider = cast();
        Object* second = collider ? bodyObject(*collider) : nullptr;
        AddConstraint(trg, second ? second->ref() : Ref<Object>(), posBegin, selectedID, {}, {}, false, 0);
        trg = {};
    }
    // Deleting looks only at what is under the finger when it lifts, not at where the touch began.
    if (selectedID == int(JointKind::Delete)) {
        Collider* collider = cast();
        if (collider && collider->object().get<RigidBody>())
            AddConstraint(collider->objectRef(), {}, {}, selectedID, {}, {}, false, 0);
        trg = {};
    }
}

// A tap counts only if the finger lifts over the object it went down on: down on one and up on
// another just clears trg.
void ConstraintController::rotateFlow(const std::vector<Touch>& touches) {
    for (const Touch& touch : touches) {
        if (touch.phase == TouchPhase::Began) {
            if (Collider* collider = cast()) trg = collider->objectRef();
        } else if (touch.phase == TouchPhase::Ended) {
            Collider* collider = cast();
            if (collider && trg && &collider->object() == trg.get())
                AddConstraint({}, {}, {}, int(JointKind::Rotate), {}, {}, false, 0);
            trg = {};
        }
    }
}

// Closes a drag that gets no Ended event of its own, because a second finger came down or the kind
// became None. It runs every frame in those states, so it empties its references and later calls
// find no drag left to finish.
void ConstraintController::wrapUp() {
    dropPreview();
    tint(lastGO.get(), white);
    if (trg && selectedID != int(JointKind::Delete)) {
        Collider* collider = cast();
        Object* second = collider && collider->object().get<RigidBody>() ? &collider->object() : nullptr;
        AddConstraint(trg, second ? second->ref() : Ref<Object>(), posBegin, selectedID, {}, {}, false, 0);
        trg = {};
    }
    // Once white it is left alone, so that the tool never repaints what other code tints.
    lastGO = {};
}

}  // namespace ka
