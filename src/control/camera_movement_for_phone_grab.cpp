// What the touch controller does to the object under the finger: the pick, the grab with a target joint, moving,
// turning and aiming the held object, and firing a held weapon by the spread of two fingers.
#include <cmath>

#include "control/camera_movement_for_phone.h"
#include "control/context_menu.h"
#include "control/late_calls.h"
#include "control/slide_panel.h"
#include "control/snapping.h"
#include "platform/input/touch_input.h"
#include "platform/physics/physics_world.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/slider.h"
#include "world/properties.h"
#include "world/rigid_body_data.h"

namespace ka {

namespace {
constexpr float halfTurnDegrees = 180;

float degreesOf(glm::vec2 v) { return glm::degrees(std::atan2(v.y, v.x)); }

// False for a missing body, so callers can pass the result of get() unchecked.
bool nonKinematic(const RigidBody* body) { return body && body->bodyType != BodyType::Kinematic; }
}  // namespace

Collider* CameraMovementForPhone::pick() {
    PhysicsWorld* physics = PhysicsWorld::current();
    if (!physics) return nullptr;
    const glm::vec2 at(pointerWorld());
    const auto hits = physics->overlapPoint(at);
    const Collider* last = hits.empty() ? nullptr : hits.back().get();
    // Water, bounds or empty space under the finger do not end the pick: a small circle around the
    // point gets a second try. The layer mask applies to that search, not to the first one.
    if (!last || last->object().hasTag("Water") || last->object().hasTag("Bound")) {
        const auto near = physics->overlapCircle(at, pickRadius, QueryFilter::of(grabMask));
        return near.empty() ? nullptr : near.front().get();
    }
    hit = {hits.back(), at};
    return hits.back().get();
}

void CameraMovementForPhone::began(Collider* picked) {
    if (thisSelectContainer && picked && picked->object().get<RigidBody>() && selected(picked->object()))
        regatherSelection(pointerWorld());
    const auto touch0 = touchAt(0);
    if (!touch0) return;
    mousePos = worldPoint(*touch0);
    if (overInterface(touchInput().touches(), 0)) {
        // A touch that begins on the interface neither grabs nor pans, and starts no long press.
        canDrag = false;
        return;
    }
    // Set before the empty pick returns, because panning and the selection rectangle begin on
    // empty ground.
    canDrag = true;
    if (!picked) return;

    Object& touched = picked->object();
    bool grabbed = true;
    // The order matters: an object's own movable body comes first, then worn things while time is
    // stopped, then the whole that a welded part belongs to, and last the direct parent's body.
    if (nonKinematic(touched.get<RigidBody>().get())) {
        StartDragging(*picked);
    } else if (lateComponent(touched, "Wear") && timeStopped()) {
        StartDragging(touched);
    } else if (touched.get<RigidBodyData>()) {
        // Welded into another object: carry the whole, by its root or by the root's first child.
        Object& root = *touched.root();
        Object* firstChild = root.child(0).get();
        if (root.get<RigidBody>())
            StartDragging(root);
        else if (firstChild && firstChild->get<RigidBody>())
            StartDragging(*firstChild);
        else
            grabbed = false;
    } else if (Object* parent = touched.parentPtr(); parent && nonKinematic(parent->get<RigidBody>().get())) {
        StartDragging(*parent);
    } else {
        grabbed = false;
    }

    Object* target = held();
    // The finger's offset from the object's position, which MoveObject() subtracts so the object
    // does not jump to the finger. Grabbed at x = 3 with the object at 2, it follows to 4 when the
    // finger reaches 5.
    if (grabbed && target && (selectedObjects.empty() || !selected(*target)))
        mouseDifference = pointerWorld() - target->position();
    if (target && toolIdle())
        if (auto state = target->get<Properties>(); state && state->canBeActivated) openActivationButtons();
}

// A force of 0 tells grab() to leave the joint's own maximum force in place.
void CameraMovementForPhone::StartDragging(Collider& coll) { grab(coll.object(), jointFrequencyTouched, 0); }

void CameraMovementForPhone::StartDragging(Object& obj) { grab(obj, jointFrequencyCarried, jointMaxForceCarried); }

void CameraMovementForPhone::grab(Object& object, float frequency, float maxForce) {
    GOtarget = object.ref();
    // Counts taps for update(): the same object as last time adds 10 to what is left, another
    // object starts again at 10. The very first grab has no lastGO and leaves the count alone.
    if (lastGO) tapRate = lastGO == GOtarget ? tapRate + doubleTapThreshold : doubleTapThreshold;
    trgRigidbody2D = object.get<RigidBody>();
    const auto touch0 = touchAt(0);
    // Without a joint, as when time is stopped, the object is still held, and MoveObject() places
    // it directly.
    if (!timeStopped() && toolIdle() && trgRigidbody2D && touch0) {
        // Held at the touched point.
        const glm::vec2 at(worldPoint(*touch0));
        TargetJoint& joint = object.add<TargetJoint>();
        // The anchor is in the object's own space, so the body hangs from the touched point and
        // not from its centre.
        joint.setAnchor(object.inverseTransformPoint(at));
        joint.setTarget(at);
        joint.frequency = frequency;
        if (maxForce > 0) joint.maxForce = maxForce;
        trgJoint = joint.ref<TargetJoint>();
    }
    isDraging = true;
}

void CameraMovementForPhone::MoveObject() {
    const auto touch0 = touchAt(0);
    if (!touch0) return;
    // Keeps a moving grab from turning into a long press in oneTouch().
    wasDragged = true;
    const glm::vec3 finger = worldPoint(*touch0);
    // A joint left from running time is passed over while time is stopped, and the object is
    // placed directly.
    if (TargetJoint* joint = trgJoint.get(); joint && !timeStopped()) {
        joint->setTarget(snap ? snapped(glm::vec2(finger), snapScale) : glm::vec2(finger));
        if (const Object* canvas = mainCanvas.get()) MenusCloser::closeMenusOn(*canvas, 0);
        return;
    }
    Object* target = held();
    if (!target) return;
    glm::vec2 place(finger - mouseDifference);
    if (snap) place = snapped(place, snapScale);
    // Moving one selected object moves the selection: a container made at the new place becomes
    // the held object.
    if (!selectedObjects.empty() && !thisSelectContainer && selected(*target)) {
        Object& container = makeContainer(glm::vec3(place, 0));
        thisSelectContainer = GOtarget = container.ref();
        target = &container;
    }
    target->setPosition(glm::vec3(place, 0));
    // A body placed by hand must not carry on with the speed it had before.
    if (RigidBody* body = trgRigidbody2D.get()) body->setVelocity({0, 0});
}

void CameraMovementForPhone::Rotate() {
    Object* target = held();
    RigidBody* body = trgRigidbody2D.get();
    TargetJoint* joint = trgJoint.get();
    const auto touch0 = touchAt(0), touch1 = touchAt(1);
    // Turning needs the joint that grab() makes. A fully frozen body cannot turn, so it is left
    // alone.
    if (!target || !joint || !body || body->fullyFrozen() || !touch0 || !touch1) return;
    const float fingers = degreesOf(*touch0 - *touch1);
    const bool weapon = target->hasTag("Weapon");
    if (!startRotating) {
        startRotating = isRotating = true;
        // The first call just records the offset between body and fingers. A body at 30 degrees
        // with the fingers at 50 gives -20; when the fingers reach 65 the body is sent to 45, with
        // no jump at the start.
        angleDifference = body->object().angle() - fingers;
    } else {
        float angle;
        if (weapon) {
            // The weapon's forward axis, mirrored or not, points at the second finger.
            angle = degreesOf(target->position2() - glm::vec2(worldPoint(*touch1)));
            if (target->lossyScale().x < 0) angle += halfTurnDegrees;
            angle += halfTurnDegrees;
        } else {
            // isRotating is off here if the second finger was lifted and put back. A fresh offset
            // keeps the body from jumping to the new finger angle.
            if (!isRotating) angleDifference = body->object().angle() - fingers;
            angle = fingers + angleDifference;
        }
        isRotating = true;
        joint->setTarget(glm::vec2(worldPoint(*touch0)));
        body->turnToward(snap ? snapped(angle, rotationSnapScale) : angle);
        trgAngle = angle;
    }
    if (!weapon) return;
    openShootingPanel();
    const Camera* cam = camera();
    const glm::vec2 screen = cam ? glm::vec2(cam->pixelSize()) : glm::vec2(Camera::screenSize);
    // Measured in fractions of the screen, so it does not depend on resolution: fingers at 0.2 and
    // 0.8 of the width, at equal height, give 0.6 and fire, while 0.4 stops.
    const float spread = showSpread(glm::distance(*touch0 / screen, *touch1 / screen));
    if (spread >= fireSpread)
        ActivateWeapon();
    else
        DeactivateWeapon();
}

void CameraMovementForPhone::RotatePaused() {
    Object* target = held();
    RigidBody* body = trgRigidbody2D.get();
    const auto touch0 = touchAt(0), touch1 = touchAt(1);
    if (!target || !body || !touch0 || !touch1) return;
    const float fingers = degreesOf(*touch0 - *touch1);
    // Recorded when the turn starts and again after the second finger has been lifted, as in
    // Rotate().
    if (!isRotating) angleDifference = body->object().angle() - fingers;
    isRotating = true;
    const float angle = fingers + angleDifference;
    target->setAngle(snap ? snapped(angle, rotationSnapScale) : angle);
    trgAngle = angle;
}

void CameraMovementForPhone::ActivateWeapon() {
    if (Object* weapon = held()) fireWeapon(*weapon);
}

void CameraMovementForPhone::DeactivateWeapon() {
    if (Object* weapon = held()) setShooting(*weapon, false);
}

void CameraMovementForPhone::ActivateTarget() {
    if (Object* target = held()) target->sendMessage("Active");
}

// oneTouch() calls this in each of its frames, so lifting the second finger ends the firing.
void CameraMovementForPhone::stopWeapon() {
    Object* weapon = held();
    RigidBody* body = trgRigidbody2D.get();
    if (!weapon || !weapon->hasTag("Weapon") || !body || body->fullyFrozen()) return;
    setShooting(*weapon, false);
    if (!SlidePanel(shootingSlider ? &shootingSlider->object() : nullptr).moving()) closeShootingPanel();
}

void CameraMovementForPhone::openShootingPanel() {
    const SlidePanel panel(shootingSlider ? &shootingSlider->object() : nullptr);
    // A panel in the middle of its slide is left to finish.
    if (!panel.moving()) panel.open();
}

void CameraMovementForPhone::closeShootingPanel() {
    SlidePanel(shootingSlider ? &shootingSlider->object() : nullptr).close();
}

float CameraMovementForPhone::showSpread(float spread) {
    Slider* slider = shootingSlider.get();
    // Without a slider the raw spread decides about firing; with one, the value the slider shows
    // does.
    if (!slider) return spread;
    slider->setValue(spread);
    return slider->value();
}

}  // namespace ka
