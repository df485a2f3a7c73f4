#pragma once
// A motor wheel: a wheel on an axle with a motor that drives it while on, up to a top speed, one way or the other.
// Off, a brake holds the wheel (or lets it roll free). Mirrored, it drives the other way, and still keeps to its top
// speed. It hums higher as it spins up.
#include "machines/mechanic.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/joint.h"
#include "platform/physics/rigid_body.h"

namespace ka {

class MotorWheel : public Mechanic {
public:
    float maxTorque = 1000;            // degrees a second in the driving direction above which no more torque is added
    float torque = 10;                 // added each physics step
    int isReversed = 1;                // above 0 one way, else the other
    int useBrake = 1;                  // 1 brake when off, 0 roll free
    Ref<FrictionJoint> frictionJoint;  // the brake
    Ref<Object> indicator;             // lamp shown while on
    Ref<RigidBody> wheelRigbody;
    Ref<AudioSource> humSound;  // loops while on

    static void describe(Describe<MotorWheel>& d);
    void update();
    void step();

    /// +1 or -1: which way the motor turns the wheel, for the way it faces and `isReversed`.
    float drivingDirection() const;

private:
    static constexpr float brakeTorque = 10;
    static constexpr float humLowPitch = 0.7f, humPitchRange = 0.6f;
};

}  // namespace ka
