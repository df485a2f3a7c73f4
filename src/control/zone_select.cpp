/*
 * Tints a collider's sprite and makes its object the touch controller's whole selection on entry;
 * leaving undoes only the tint.
 */
#include "control/zone_select.h"

#include "control/camera_movement_for_phone.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite_renderer.h"

namespace ka {

namespace {
constexpr glm::vec4 white{1, 1, 1, 1};
}

void ZoneSelect::describe(Describe<ZoneSelect>& d) { d.field("mainCamera", &ZoneSelect::mainCamera); }

void ZoneSelect::start() {
    Camera* main = Camera::main();
    mainCamera = main ? main->ref<Camera>() : Ref<Camera>();
}

void ZoneSelect::triggerEnter(Collider& other) {
    if (auto sprite = other.get<SpriteRenderer>()) sprite->color = insideTint;
    if (CameraMovementForPhone* controller = CameraMovementForPhone::main())
        controller->selectedObjects = {other.objectRef()};
}

void ZoneSelect::triggerExit(Collider& other) {
    // White is fixed because triggerEnter keeps no record of the earlier colour, so a sprite
    // tinted otherwise before entering does not get that tint back.
    if (auto sprite = other.get<SpriteRenderer>()) sprite->color = white;
}

}  // namespace ka
