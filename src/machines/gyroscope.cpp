#include "machines/gyroscope.h"

#include <cmath>

#include "platform/core/math.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

namespace ka {

void Gyroscope::describe(Describe<Gyroscope>& d) {
    describeMechanic(d);
    d.field("targetRotation", &Gyroscope::targetRotation)
        .field("indicator", &Gyroscope::indicator)
        .field("rigbody", &Gyroscope::rigbody)
        .field("whirSound", &Gyroscope::whirSound);
}

void Gyroscope::awake() {
    if (!rigbody) rigbody = get<RigidBody>();
}

void Gyroscope::update() {
    if (whirSound) whirSound->pitch = scene().timeScale();
}

void Gyroscope::step() {
    if (!on()) {
        if (indicator) indicator->setActive(false);
        if (whirSound && whirSound->isPlaying()) whirSound->Stop();
        return;
    }
    if (indicator) indicator->setActive(true);
    if (whirSound && !whirSound->isPlaying()) whirSound->Play();
    if (!rigbody) return;
    // The spin becomes the square root of its size: fast spins die at once, slow ones settle near one degree a
    // second.
    const float w = rigbody->angularVelocity();
    rigbody->setAngularVelocity(std::sqrt(std::abs(w)) * (w < 0 ? -1.0f : 1.0f));
    rigbody->addTorque(deltaAngle(rigbody->object().angle(), targetRotation) * activationInput);
}

}  // namespace ka
