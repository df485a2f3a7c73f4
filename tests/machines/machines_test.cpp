// Each machine as the content makes it: what it does while on and while off.
#include <cmath>

#include "humans/human_controller.h"
#include "machine_fixture.h"
#include "machines/button_m.h"
#include "machines/gyroscope.h"
#include "machines/motor_wheel.h"
#include "machines/piston.h"
#include "machines/switches.h"
#include "machines/thruster.h"
#include "platform/audio/audio_source.h"
#include "platform/core/math.h"
#include "platform/physics/joint.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/material.h"
#include "support/human_stand_in.h"

namespace ka::test {
namespace {

using Machines = MachineTest;

// The burn value of the object's material, read before and after to see whether a flame has
// scorched it.
float charOf(Object& o) { return o.get<Properties>()->thisMaterial->getFloat(material_key::burn); }

RigidBody& wheelOf(Object& motor) { return *motor.get<MotorWheel>()->wheelRigbody; }

TEST_F(Machines, AMotorWheelDrivesUpToItsTopSpeedWhicheverWayItFacesAndTurns) {
    // Without gravity the motor floats free, so no contact with the floor slows the wheel or sets
    // it turning.
    physics.setGravity({0, 0});
    struct Case {
        bool mirrored;
        int isReversed;
        float direction;  // the wheel's spin sign
    };
    float x = 90;
    // Mirroring and reversing each flip the spin, so the expected sign is their product: a
    // mirrored motor with isReversed -1 turns the same way as a plain one with 1.
    for (const Case& c : {Case{false, 1, 1}, Case{false, -1, -1}, Case{true, 1, -1}, Case{true, -1, 1}}) {
        SCOPED_TRACE(::testing::Message() << "mirrored " << c.mirrored << ", isReversed " << c.isReversed);
        Object& motor = spawn("Motor Wheel", {x += 2, 5});
        if (c.mirrored) motor.setLocalScale({-1, 1, 1});
        MotorWheel& m = *motor.get<MotorWheel>();
        m.isReversed = c.isReversed;
        m.Active();
        float fastest = 0;
        for (int i = 0; i < 150; ++i) {
            seconds(0.02f);
            // Taken after each step, because an overshoot early in the run would be over by the
            // final reading. Multiplying by the direction makes a spin the wrong way negative, so
            // it fails the check that the wheel drives.
            fastest = std::max(fastest, wheelOf(motor).angularVelocity() * c.direction);
        }
        // maxTorque is compared with an angular velocity here: it acts as the wheel's top speed,
        // and the wheel must end above 0.8 of it without ever reaching 1.2 of it.
        EXPECT_GT(wheelOf(motor).angularVelocity() * c.direction, 0.8f * m.maxTorque) << "it drives";
        EXPECT_LT(fastest, 1.2f * m.maxTorque) << "and keeps to its top speed";
        EXPECT_TRUE(motor.findChild("Motor Lamp")->activeSelf());
        EXPECT_TRUE(motor.findChild("Hum")->get<AudioSource>()->isPlaying());
    }
}

TEST_F(Machines, AMotorWheelSwitchedOffBrakesOrRollsFree) {
    physics.setGravity({0, 0});
    for (int useBrake : {1, 0}) {
        SCOPED_TRACE(::testing::Message() << "useBrake " << useBrake);
        Object& motor = spawn("Motor Wheel", {100 + 3.0f * useBrake, 5});
        MotorWheel& m = *motor.get<MotorWheel>();
        m.useBrake = useBrake;
        m.Active();
        seconds(1);
        // Active is a toggle: the first call switched the motor on, this one switches it off.
        m.Active();
        seconds(1);
        // The spin is taken relative to the motor, which floats and is itself turned the other way
        // by driving the wheel. A braked wheel may still turn together with its motor.
        const float spin = std::abs(wheelOf(motor).angularVelocity() - motor.get<RigidBody>()->angularVelocity());
        if (useBrake)
            EXPECT_LT(spin, 5);
        else
            EXPECT_GT(spin, 300);
        EXPECT_FALSE(motor.findChild("Motor Lamp")->activeSelf());
        EXPECT_FALSE(motor.findChild("Hum")->get<AudioSource>()->isPlaying());
    }
}

struct Buttons : MachineTest {
    /// A button of that height, wired to a recorder, pushed down and held, let go, pushed again.
    void pressAndLetGo(float size) {
        // The height grows with the size, so that a scaled button still starts at the floor. The x
        // differs too, which keeps the three sizes apart.
        Object& button = spawn("Button", {100 + 3 * size, 0.1f * size});
        button.setLocalScale({size, size, 1});
        Object& target = recorder();
        wire(button, target);
        // Gives the button time to settle, so that the spring alone decides where the cap stands.
        seconds(1);
        ButtonM& b = *button.get<ButtonM>();
        EXPECT_FALSE(b.pressed()) << "the spring holds the cap up";
        RigidBody& cap = *b.rigbody;
        // A force acts for a single physics step, so holding the cap down means adding it again
        // before each one. Half a second is 25 steps.
        const auto press = [&](float s) {
            for (int i = 0, n = int(s * 50); i < n; ++i) {
                cap.addForce({0, -30});
                seconds(0.02f);
            }
        };
        press(0.5f);
        const ActivationRecorder& got = *target.get<ActivationRecorder>();
        EXPECT_TRUE(b.pressed());
        EXPECT_EQ(b.activationInput, 1);
        EXPECT_EQ(got.actives.size(), 1u);
        // More than 15 of the 25 steps must send ActiveOn. The rest is room for the cap's way
        // down, before the button counts as pressed.
        EXPECT_GT(got.activeOns, 15);
        EXPECT_TRUE(button.findChild("Button Lamp")->activeSelf());
        seconds(0.5f);
        EXPECT_FALSE(b.pressed()) << "let go, the cap springs back";
        EXPECT_EQ(b.activationInput, 0);
        EXPECT_FALSE(button.findChild("Button Lamp")->activeSelf());
        // Copied because got is a live reference whose count goes on rising during the second
        // press.
        const int ons = got.activeOns;
        press(0.5f);
        EXPECT_EQ(got.actives.size(), 2u) << "a second press, a second Active";
        EXPECT_GT(got.activeOns, ons);
    }
};

TEST_F(Buttons, PressedAndHeldSendActiveOnceAndActiveOnInEveryStepAtAnySize) {
    for (float size : {1.0f, 0.6f, 1.8f}) {
        SCOPED_TRACE(::testing::Message() << "size " << size);
        pressAndLetGo(size);
    }
}

TEST_F(Machines, AThrusterPushesAlongItsAxisAndScorchesWhatIsInItsFlame) {
    physics.setGravity({0, 0});
    Object& thruster = spawn("Thruster", {100, 5}, -90);  // pointing right, the flame to the left
    Object& plank = spawn("Plank", {99.2f, 5}, 90);
    // Held in place, so that neither the thrust nor a contact can move the plank out of the flame.
    plank.get<RigidBody>()->setBodyType(BodyType::Static);
    Object& arm = scene.create("Arm");  // a body part in the flame, between nozzle and plank
    arm.setPosition(glm::vec2(99.5f, 5));
    arm.add<RigidBody>().setBodyType(BodyType::Static);
    arm.add<BoxCollider>().setSize({0.1f, 0.1f});
    HumanController& part = ka::testing::addStillBodyPart(arm);
    Thruster& t = *thruster.get<Thruster>();
    seconds(0.1f);
    // The starting values are read after a short run with the thruster still off, so any change
    // from here on is the flame's doing.
    const float burnt = charOf(plank);
    const float warm = t.localProperties->temperature;
    t.Active();
    seconds(0.5f);
    // Turned by -90 degrees, the thruster's up axis points along +x, so the speed should show in x
    // and hardly at all in y.
    EXPECT_GT(thruster.get<RigidBody>()->velocity().x, 1) << "thrust along its own up axis";
    EXPECT_NEAR(thruster.get<RigidBody>()->velocity().y, 0, 0.05f);
    EXPECT_GT(charOf(plank), burnt) << "what lies in the flame is scorched";
    EXPECT_LT(part.health, 100) << "and a body part burnt";
    EXPECT_GT(t.localProperties->temperature, warm) << "it warms up";
    EXPECT_TRUE(thruster.findChild("Flame")->get<ParticleSystem>()->isEmitting());
    EXPECT_TRUE(thruster.findChild("Engine")->get<AudioSource>()->isPlaying());
    t.Active();
    seconds(0.1f);
    EXPECT_FALSE(thruster.findChild("Flame")->get<ParticleSystem>()->isEmitting());
    EXPECT_FALSE(thruster.findChild("Engine")->get<AudioSource>()->isPlaying());
    // With the thruster off, the collider that marks the flame's reach must be off too.
    EXPECT_FALSE(t.forceCollider->enabled());
}

TEST_F(Machines, APistonExtendsWhileOnAndRetractsWhileOffThenFallsSilent) {
    Object& piston = spawn("Piston", {100, 0.24f});
    Object& crate = spawn("Crate", {100, 0.9f});
    seconds(1);
    Piston& p = *piston.get<Piston>();
    // Measured with the piston in and the crate at rest on it, so the lift below is the piston's
    // work and not the crate's settling.
    const float low = crate.position().y;
    p.Active();
    seconds(1);
    EXPECT_NEAR(p.distJoint->distance(), p.maxDist, 1e-4f);
    // The stroke is maxDist - startDist. The crate must rise by at least 80 percent of it.
    EXPECT_GT(crate.position().y - low, 0.8f * (p.maxDist - p.startDist)) << "it lifts what stands on it";
    EXPECT_FALSE(piston.findChild("Hiss")->get<AudioSource>()->isPlaying()) << "at the end of its stroke";
    p.Active();
    // Short enough to catch the piston on its way back, when it should be heard. The second that
    // follows takes it to the end, where it falls silent.
    seconds(0.1f);
    EXPECT_TRUE(piston.findChild("Hiss")->get<AudioSource>()->isPlaying());
    seconds(1);
    EXPECT_NEAR(p.distJoint->distance(), p.startDist, 1e-4f);
    EXPECT_NEAR(crate.position().y, low, 0.03f);
    EXPECT_FALSE(piston.findChild("Hiss")->get<AudioSource>()->isPlaying());
}

TEST_F(Machines, AGyroscopeDampsSpinBySquareRootAndTurnsTowardItsTarget) {
    physics.setGravity({0, 0});
    Object& gyro = spawn("Gyroscope", {100, 5}, 70);
    Gyroscope& g = *gyro.get<Gyroscope>();
    RigidBody& body = *gyro.get<RigidBody>();
    g.targetRotation = 0;
    // Set directly instead of through Active, which turns the gyroscope on without a wire or a
    // message.
    g.activationInput = 1;
    body.setAngularVelocity(400);
    seconds(0.02f);
    // 400 becomes 20 before the step, and the step adds the torque's turn.
    EXPECT_LT(body.angularVelocity(), 20);
    seconds(3);
    // The difference is wrapped, so an angle that ends a whole turn away still counts as on
    // target.
    EXPECT_NEAR(deltaAngle(gyro.angle(), 0), 0, 3);
    EXPECT_TRUE(gyro.findChild("Gyroscope Lamp")->activeSelf());
    EXPECT_TRUE(gyro.findChild("Whir")->get<AudioSource>()->isPlaying());
}

TEST_F(Machines, ARotationLockHoldsItsBodysAngleWhileLocked) {
    Object& lock = spawn("Rotation Lock", {100, 3});
    RigidBody& body = *lock.get<RigidBody>();
    lock.sendMessage("Active");
    seconds(0.1f);
    EXPECT_TRUE(body.freezeRotation());
    EXPECT_TRUE(lock.findChild("Lock Lamp")->activeSelf());
    // A sharp twist that would turn a free body. The angle staying at 0 shows that the freeze
    // holds and is not just a flag.
    body.addTorque(50, ForceMode::Impulse);
    seconds(0.2f);
    EXPECT_NEAR(lock.angle(), 0, 0.01f);
    lock.sendMessage("Active");
    seconds(0.1f);
    EXPECT_FALSE(body.freezeRotation());
    EXPECT_FALSE(lock.findChild("Lock Lamp")->activeSelf());

    // Frozen whole while locked, it stays frozen whole when the lock is freed.
    lock.sendMessage("Active");
    seconds(0.1f);
    // The whole freeze is put on while the lock already holds the rotation. Unlocking must then
    // leave the rotation frozen, since clearing it would undo part of a freeze that is not the
    // lock's own.
    body.setFreeze(true, true, true);
    lock.sendMessage("Active");
    seconds(0.1f);
    EXPECT_TRUE(body.fullyFrozen());
}

}  // namespace
}  // namespace ka::test
