/*
 * Passes a signed speed to the touch controller, with neither button of a pair acting while both
 * are pressed.
 */
#include "control/rotation_button.h"

#include "control/camera_movement_for_phone.h"

namespace ka {

void RotationButton::describe(Describe<RotationButton>& d) {
    d.field("dir", &RotationButton::dir);
    d.field("cam", &RotationButton::cam);
    d.field("anotherButton", &RotationButton::anotherButton);
    d.field("rotationSpeed", &RotationButton::rotationSpeed);
    d.field("isRotating", &RotationButton::isRotating);
    d.method("startRotating", &RotationButton::startRotating);
    d.method("endRotating", &RotationButton::endRotating);
}

void RotationButton::step() {
    const RotationButton* other = anotherButton.get();
    if (!isRotating || (other && other->isRotating)) return;
    // The field is sent before it is renewed, so the first step after a press sends 0 and the next
    // one plus or minus 0.0001.
    if (CameraMovementForPhone* controller = cam.get()) controller->rotationSpeed = rotationSpeed;
    rotationSpeed = dir ? turnSpeed : -turnSpeed;
}

}  // namespace ka
