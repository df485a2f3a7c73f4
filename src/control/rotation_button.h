#pragma once
// One of a pair of on-screen rotation buttons.
#include "platform/scene/component.h"

namespace ka {

class CameraMovementForPhone;

/// While pressed (and its partner is not), it writes a small turning speed into the touch controller's
/// `rotationSpeed` every physics step, one step late; the controller keeps the value without acting on it.
class RotationButton : public Component {
public:
    static constexpr float turnSpeed = 0.0001f;

    bool dir = false;
    Ref<CameraMovementForPhone> cam;
    Ref<RotationButton> anotherButton;
    float rotationSpeed = 0;
    bool isRotating = false;

    static void describe(Describe<RotationButton>& d);
    void step();
    void startRotating() { isRotating = true; }
    void endRotating() {
        isRotating = false;
        rotationSpeed = 0;
    }
};

}  // namespace ka
