/*
 * Keeps the tap targets of joints in place and decides when they show. Both colliders find the
 * controller and hide their target at start, then test in each update whether the delete kind is
 * chosen. A rope's target is moved onto its drawn line, a pin's onto the pin's own position. Once
 * the target object is gone, the update destroys the object the collider sits on.
 */
#include "joints/tap_colliders.h"

#include "control/camera_movement_for_phone.h"
#include "joints/constraint_controller.h"
#include "joints/constraint_lines.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

namespace ka {

namespace {
constexpr const char* controllerObject = "ConstraintButton";
constexpr float tapTargetDepth = -1;  // in front of what the joint joins, so a cast meets it first

bool deleting(const Ref<ConstraintController>& controller) {
    // An empty controller handle counts as not deleting, so without the tool's object a rope
    // target stays hidden.
    return controller && controller->selectedID == int(JointKind::Delete);
}

void show(const Ref<Object>& target, bool shown) {
    // Calls setActive only when the state differs, since this runs in each update with a mostly
    // unchanged answer.
    if (Object* o = target.get(); o && o->activeSelf() != shown) o->setActive(shown);
}
}  // namespace

Ref<ConstraintController> findConstraintController(const Scene& scene) {
    const Ref<Object> holder = scene.findByName(controllerObject);
    return holder ? holder->get<ConstraintController>() : Ref<ConstraintController>();
}

void RopeCollider::describe(Describe<RopeCollider>& d) {
    d.field("coll", &RopeCollider::coll);
    d.field("line", &RopeCollider::line);
    d.field("controller", &RopeCollider::controller);
    d.field("mainCamera", &RopeCollider::mainCamera);
}

void RopeCollider::placeOnLine() {
    Object* target = coll.get();
    auto drawn = get<LineRenderer>();
    if (!target || !drawn) return;
    const auto points = drawn->worldPoints();
    glm::vec2 at(target->position());
    // Five points give points[2], the true middle; four also give points[2], the one just past it.
    // Two points are averaged, and with fewer the target keeps its x and y and only its depth is
    // set.
    if (points.size() >= 3)
        at = points[points.size() / 2];
    else if (points.size() == 2)
        at = (points[0] + points[1]) * 0.5f;
    target->setPosition(glm::vec3(at, tapTargetDepth));
}

void RopeCollider::start() {
    if (Camera* camera = Camera::main()) mainCamera = camera->ref<Camera>();
    controller = findConstraintController(scene());
    show(coll, false);
    placeOnLine();
}

void RopeCollider::update() {
    if (!coll) {
        object().destroy();
        return;
    }
    if (!deleting(controller)) {
        show(coll, false);
        return;
    }
    // Moved before it is shown, so the target does not become active at a place the line has left.
    placeOnLine();
    show(coll, true);
}

void PinCollider::describe(Describe<PinCollider>& d) {
    d.field("coll", &PinCollider::coll);
    d.field("controller", &PinCollider::controller);
    d.field("mainCamera", &PinCollider::mainCamera);
}

void PinCollider::start() {
    if (Camera* camera = Camera::main()) mainCamera = camera->ref<Camera>();
    controller = findConstraintController(scene());
    show(coll, false);
}

void PinCollider::update() {
    if (!coll) {
        object().destroy();
        return;
    }
    const CameraMovementForPhone* touch = CameraMovementForPhone::main();
    const bool shown = deleting(controller) || (touch && touch->capturedSelectZone);
    // The target's own body stays where the physics put it, so it is brought back onto the pin.
    if (shown && coll->position() != object().position()) coll->setPosition(object().position());
    show(coll, shown);
}

}  // namespace ka
