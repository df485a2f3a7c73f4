/*
 * Turns a wheel by torque while on and leaves it to the friction joint while off. The physics step
 * chooses between the two and switches lamp and hum to match, while update only derives the hum's
 * pitch from the wheel's speed.
 */
#include "machines/motor_wheel.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/object.h"
#include "platform/scene/scene.h"

namespace ka {

void MotorWheel::describe(Describe<MotorWheel>& d) {
    describeMechanic(d);
    d.field("maxTorque", &MotorWheel::maxTorque)
        .field("torque", &MotorWheel::torque)
        .field("isReversed", &MotorWheel::isReversed)
        .field("useBrake", &MotorWheel::useBrake)
        .field("frictionJoint", &MotorWheel::frictionJoint)
        .field("indicator", &MotorWheel::indicator)
        .field("wheelRigbody", &MotorWheel::wheelRigbody)
        .field("humSound", &MotorWheel::humSound);
    d.method("drivingDirection", &MotorWheel::drivingDirection);
}

float MotorWheel::drivingDirection() const {
    const float facing = object().lossyScale().x < 0 ? -1.0f : 1.0f;
    // With isReversed at 1 an unmirrored motor gives +1 and a mirrored one -1; at 0 or below both
    // signs swap.
    return isReversed > 0 ? facing : -facing;
}

void MotorWheel::update() {
    if (!humSound) return;
    // With maxTorque 1000, a spin of 500 gives 0.5 and a pitch of 0.7 + 0.6 * 0.5 = 1.0 at time
    // scale 1. The test for maxTorque above 0 prevents a division by zero.
    const float spin = wheelRigbody && maxTorque > 0 ? std::abs(wheelRigbody->angularVelocity()) / maxTorque : 0;
    humSound->pitch = scene().timeScale() * (humLowPitch + humPitchRange * std::min(1.0f, spin));
}

void MotorWheel::step() {
    if (!on()) {
        if (frictionJoint) frictionJoint->setMaxTorque(float(useBrake) * brakeTorque);
        if (indicator) indicator->setActive(false);
        if (humSound && humSound->isPlaying()) humSound->Stop();
        return;
    }
    // The speed is measured in the driving direction, so that a mirrored motor (which turns the other way) stops
    // adding torque at its top speed too instead of speeding up without end.
    const float direction = drivingDirection();
    // A wheel turning against the drive gives a negative product, so it still gets torque however
    // fast it turns.
    if (wheelRigbody && wheelRigbody->angularVelocity() * direction < maxTorque)
        wheelRigbody->addTorque(torque * activationInput * direction);
    if (indicator) indicator->setActive(true);
    if (frictionJoint) frictionJoint->setMaxTorque(0);
    if (humSound && !humSound->isPlaying()) humSound->Play();
}

}  // namespace ka
