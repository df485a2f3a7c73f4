#include <box2d/box2d.h>

#include "platform/core/log.h"
#include "platform/core/math.h"
#include "tests/platform/physics/physics_fixture.h"

namespace ka {
namespace {

using test::PhysicsTest;

struct Welds : PhysicsTest {
    /// A bomb's push: a fan of rays, each pushing the body it meets first by its distance from the centre.
    void blast(glm::vec2 at, float radius, float power) {
        for (int i = 0; i < 360; ++i) {
            const float a = float(i) * kDegToRad;
            const auto hit = physics.raycast(at, {std::cos(a), std::sin(a)}, radius);
            if (!hit || !hit->collider) continue;
            Object& target = hit->collider->object();
            if (auto rb = target.get<RigidBody>()) rb->addForce((target.position2() - at) * power, ForceMode::Impulse);
        }
    }
    float fastestSpin() {
        float w = 0;
        for (b2Body* b = physics.engine().GetBodyList(); b; b = b->GetNext())
            w = std::max(w, std::abs(b->GetAngularVelocity()));
        return w;
    }
};

struct WeldsInABlast : Welds, testing::WithParamInterface<glm::vec2> {};

TEST_P(WeldsInABlast, AGroupWeldedOverLongArmsHoldsTogetherAndSettles) {
    // A light rod on the floor welded to a heavy can eight units off and to a small cuff four units off, the cuff
    // hinged to a sleeve, and a bomb beside them. Held at the welds' own anchor (the rod's origin), the cuff's long
    // arm took the jolt as a spin at the engine's limit that fed itself until the group was not a number.
    floor(0);
    Object& can = box({3.1f, 0.45f}, {0.4f, 0.9f}, 3);
    Object& rod = box({11.2f, 0.05f}, {0.6f, 0.1f}, 1);
    Object& cuff = box({15, 0.8f}, {0.12f, 0.24f}, 0.3f);
    Object& sleeve = box({15, 1.1f}, {0.14f, 0.36f}, 0.55f);
    auto& elbow = cuff.add<HingeJoint>();
    elbow.setConnectedBody(sleeve.get<RigidBody>());
    elbow.setAnchor({0, 0.18f});
    elbow.setLimits(-60, 60);
    rod.add<FixedJoint>().setConnectedBody(cuff.get<RigidBody>());
    rod.add<FixedJoint>().setConnectedBody(can.get<RigidBody>());
    steps(100);
    const float toCan = glm::distance(rod.position2(), can.position2());
    const float toCuff = glm::distance(rod.position2(), cuff.position2());
    LogCapture log;
    blast(GetParam(), 7, 1.2f);
    steps(150);
    EXPECT_EQ(log.count(LogLevel::Error), 0) << "no body left not a number";
    EXPECT_LT(fastestSpin(), 30) << "settled, not spinning at the engine's limit";
    EXPECT_NEAR(glm::distance(rod.position2(), can.position2()), toCan, 0.05f);
    EXPECT_NEAR(glm::distance(rod.position2(), cuff.position2()), toCuff, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(BombsAround, WeldsInABlast,
                         testing::Values(glm::vec2(6, 1), glm::vec2(8, 0.5f), glm::vec2(9, 1), glm::vec2(10, 2),
                                         glm::vec2(11, 1), glm::vec2(13, 1), glm::vec2(14, 0.5f)),
                         [](const testing::TestParamInfo<glm::vec2>& p) {
                             return "At" + std::to_string(int(p.param.x * 10)) + "_" +
                                    std::to_string(int(p.param.y * 10));
                         });

/// A pair of trousers: hips with two legs hanging from them, each a thigh, a shin and a boot on hinges.
struct Trousers {
    Object* hips;
    Object* shin;
    std::vector<Object*> parts;
};

struct WeldsInFlight : Welds, testing::WithParamInterface<glm::vec2> {
    Trousers trousers(glm::vec2 at) {
        Object& hips = box(at, {0.25f, 0.14f}, 0.52f);
        Trousers made{&hips, nullptr, {&hips}};
        for (float side : {-0.06f, 0.06f}) {
            Object& thigh = box(at + glm::vec2(side, -0.25f), {0.16f, 0.42f}, 0.85f);
            Object& shank = box(at + glm::vec2(side, -0.63f), {0.14f, 0.38f}, 0.69f);
            Object& boot = box(at + glm::vec2(side + 0.05f, -0.85f), {0.24f, 0.12f}, 0.47f);
            const std::pair<Object*, Object*> pairs[] = {{&thigh, &hips}, {&shank, &thigh}, {&boot, &shank}};
            for (auto [part, above] : pairs) {
                auto& hinge = part->add<HingeJoint>();
                hinge.setConnectedBody(above->get<RigidBody>());
                hinge.setAnchor({0, part == &boot ? 0.06f : 0.18f});
                hinge.setLimits(-90, 90);
            }
            made.shin = &shank;
            made.parts.insert(made.parts.end(), {&thigh, &shank, &boot});
        }
        return made;
    }
};

TEST_P(WeldsInFlight, TwoPairsOfTrousersWeldedNineUnitsApartHoldTogether) {
    // One pair of trousers lies on the floor; another hangs or flies nine units off, and a shin of the second pair
    // is welded to the hips of the first. Held at a point between the two centres, both light pieces had arms of
    // several units; thrown, the whole difference in speed went through those arms and every hinge of both pairs in
    // one step, and the group came apart until it was not a number.
    floor(0);
    const Trousers lying = trousers({0, 1});
    steps(50);
    const Trousers flying = trousers({9, 6});
    steps(1);
    for (Object* part : flying.parts) part->get<RigidBody>()->setVelocity(GetParam());
    LogCapture log;
    flying.shin->add<FixedJoint>().setConnectedBody(lying.hips->get<RigidBody>());
    steps(2);
    const float apart = glm::distance(flying.shin->position2(), lying.hips->position2());
    steps(200);
    EXPECT_EQ(log.count(LogLevel::Error), 0) << "no body left not a number";
    EXPECT_LT(fastestSpin(), 30) << "settled, not spinning at the engine's limit";
    // Thrown hard, the group strikes the floor and the lying pair with the weld's whole length, and the contacts
    // can bend the weld for good; it must still never come apart.
    const bool hard = glm::length(GetParam()) > 40 || GetParam().x < 0;
    EXPECT_NEAR(glm::distance(flying.shin->position2(), lying.hips->position2()), apart, hard ? 6 : 0.1f)
        << "the weld holds";
}

INSTANTIATE_TEST_SUITE_P(Throws, WeldsInFlight,
                         testing::Values(glm::vec2(0, 0), glm::vec2(5, 0), glm::vec2(30, 0), glm::vec2(0, 30),
                                         glm::vec2(0, -30), glm::vec2(60, 5), glm::vec2(-60, 10), glm::vec2(30, -50),
                                         glm::vec2(0, 60), glm::vec2(-30, 0)),
                         [](const testing::TestParamInfo<glm::vec2>& p) {
                             auto n = [](float v) { return (v < 0 ? "Minus" : "") + std::to_string(int(std::abs(v))); };
                             return "Moving" + n(p.param.x) + "_" + n(p.param.y);
                         });

TEST_F(Welds, ARigidWeldReportsItsOwnAnchorsAndTheTorqueAboutThem) {
    // A plank welded to the world at its left end: the world holds it up with its weight, and about the anchor with
    // the weight's moment, wherever the engine holds the weld.
    const float length = 2, mass = 3;
    Object& plank = box({1, 5}, {length, 0.2f}, mass);
    auto& weld = plank.add<FixedJoint>();
    weld.setAnchor({-length / 2, 0});
    steps(30);
    const float weight = mass * -physics.gravity().y;
    EXPECT_NEAR(plank.position().x, 1, 1e-3);
    EXPECT_NEAR(plank.position().y, 5, 1e-3);
    EXPECT_NEAR(weld.worldConnectedAnchor().x, 0, 1e-3);
    EXPECT_NEAR(weld.worldConnectedAnchor().y, 5, 1e-3);
    EXPECT_NEAR(weld.connectedAnchor().x, 0, 1e-3) << "in the world, which is the far end";
    EXPECT_NEAR(weld.reactionForce().y, -weight, weight * 0.01f) << "the force on the far end";
    EXPECT_NEAR(weld.reactionTorque(), -weight * length / 2, weight * 0.01f);
    weld.setBreakTorque(weight * length / 2 * 0.9f);
    steps(1);
    EXPECT_FALSE(plank.get<FixedJoint>()) << "past its break torque it goes";
}

}  // namespace
}  // namespace ka
