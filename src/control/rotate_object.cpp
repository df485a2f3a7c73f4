/*
 * Runs an on-screen handle that turns a world object to face it and, for an object tagged Weapon,
 * fires by distance. A drag moves the handle and stores its world offset in positionAddition. Each
 * update first places the handle from that offset and then turns and aims from the handle's new
 * position, so this order matters. When the object goes, the handle destroys itself, and onDestroy
 * releases what it had opened.
 */
#include "control/rotate_object.h"

#include <cmath>

#include "control/camera_movement_for_phone.h"
#include "control/late_calls.h"
#include "platform/input/touch_input.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/rect.h"

namespace ka {

namespace {
constexpr float quarterTurnDegrees = 90;

float smoothStep(float c) {
    c = glm::clamp(c, 0.0f, 1.0f);
    return c * c * (3 - 2 * c);
}
}  // namespace

void RotateObject::describe(Describe<RotateObject>& d) {
    d.field("trg", &RotateObject::trg);
    d.field("destroyEffect", &RotateObject::destroyEffect);
    d.field("rigidBody2D", &RotateObject::rigidBody2D);
    d.field("rectTransform", &RotateObject::rectTransform);
    d.field("cameraMovement", &RotateObject::cameraMovement);
    d.field("targetScale", &RotateObject::targetScale);
    d.field("startScale", &RotateObject::startScale);
    d.field("positionAddition", &RotateObject::positionAddition);
    d.field("timeStartedLerping", &RotateObject::timeStartedLerping);
    d.field("lerpTime", &RotateObject::lerpTime);
    d.method("Drag", &RotateObject::Drag);
    d.method("Close", &RotateObject::Close);
    d.method("ActivateWeapon", &RotateObject::ActivateWeapon);
    d.method("DeactivateWeapon", &RotateObject::DeactivateWeapon);
}

void RotateObject::start() {
    targetScale = openScale;
    startScale = closedScale;
    rectTransform = get<Rect>();
    if (Rect* rect = rectTransform.get()) rect->setSize({0, 0});
    timeStartedLerping = float(time().unscaledTime);
    CameraMovementForPhone* controller = CameraMovementForPhone::main();
    cameraMovement = controller ? controller->ref<CameraMovementForPhone>() : Ref<CameraMovementForPhone>();
    if (Object* close = object().findChild(closeControl).get())
        if (auto button = close->get<Button>()) closeKey_ = button->clicked.subscribe([this] { Close(); });
    // One world unit in front of the object along its facing.
    if (const Object* target = trg.get()) {
        // An object at 90 degrees gives the offset (0, 1), so the handle starts directly above it.
        const float z = glm::radians(target->angle());
        positionAddition = {std::cos(z), std::sin(z)};
    }
}

void RotateObject::update() {
    const float share = smoothStep((float(time().unscaledTime) - timeStartedLerping) / lerpTime);
    if (Rect* rect = rectTransform.get()) rect->setSize(startScale + (targetScale - startScale) * share);

    Object* target = trg.get();
    // Must come before the rest of the method, which uses target without further tests.
    if (!target || target->dying()) {
        object().destroy();
        return;
    }
    if (const Camera* cam = Camera::main()) {
        const glm::vec2 at = cam->worldToScreen(target->position2() + positionAddition);
        object().setPosition(glm::vec3(at, object().position().z));
    }
    rigidBody2D = target->get<RigidBody>();
    const glm::vec2 away = target->position2() - handleWorld();
    // With the handle exactly on the object there is no direction to normalize, so the angle stays
    // as it is.
    if (rigidBody2D && glm::dot(away, away) > 0) {
        const glm::vec2 d = glm::normalize(away);
        // Turns the object's own x axis toward the handle.
        target->setAngle(-glm::degrees(std::atan2(d.x, d.y)) - quarterTurnDegrees);
    }
    if (target->hasTag("Weapon")) aim(*target);
}

void RotateObject::aim(Object& target) {
    CameraMovementForPhone* controller = cameraMovement.get();
    if (controller) controller->openShootingPanel();
    const float distance = glm::distance(handleWorld(), target.position2());
    float spread = spreadPerWorldUnit * distance;
    // With a controller, the value it returns decides about firing, not the one computed from the
    // distance. At 2 world units the computed value is 0.25 * 2 = 0.5, just enough to fire.
    if (controller) spread = controller->showSpread(spread);
    if (spread >= fireSpread)
        ActivateWeapon();
    else
        DeactivateWeapon();
}

void RotateObject::Drag() {
    const auto& touches = touchInput().touches();
    if (!touches.empty()) dragTo(touches[0].position);
}

void RotateObject::dragTo(glm::vec2 screen) {
    const Camera* cam = Camera::main();
    const Object* target = trg.get();
    if (!cam || !target) return;
    object().setPosition(glm::vec3(screen, object().position().z));
    // Kept in world units, so update can place the handle correctly after the camera has moved or
    // zoomed.
    positionAddition = cam->screenToWorld(screen) - target->position2();
}

void RotateObject::Close() {
    // Shrinking starts from the size reached so far, so closing a handle that is still growing
    // causes no jump.
    if (const Rect* rect = rectTransform.get()) startScale = rect->size();
    targetScale = {0, 0};
    timeStartedLerping = float(time().unscaledTime);
}

void RotateObject::ActivateWeapon() {
    if (const Object* weapon = trg.get()) fireWeapon(*weapon);
}

void RotateObject::DeactivateWeapon() {
    if (const Object* weapon = trg.get()) setShooting(*weapon, false);
}

void RotateObject::onDestroy() {
    if (Object* close = object().findChild(closeControl).get())
        if (auto button = close->get<Button>()) button->clicked.unsubscribe(closeKey_);
    // Without this a weapon that was firing when the handle went would get no call from here to
    // stop.
    DeactivateWeapon();
    if (CameraMovementForPhone* controller = cameraMovement.get()) controller->closeShootingPanel();
}

// The handle's own position is in screen pixels, so it is converted before being compared with
// world positions.
glm::vec2 RotateObject::handleWorld() const {
    const Camera* cam = Camera::main();
    const glm::vec2 screen(object().position());
    return cam ? cam->screenToWorld(screen) : screen;
}

}  // namespace ka
