// The physics rules that game code leans on from far corners: each case is one rule of the engine.
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/random.h"
#include "tests/platform/physics/physics_fixture.h"

namespace ka {
namespace {

using test::PhysicsTest;

// Counts the contacts that begin and keeps the impulse and relative velocity of the latest, so a
// test can read them after the steps have run.
class Ear : public Component {
public:
    static void describe(Describe<Ear>&) {}
    int begins = 0;
    float impulse = 0;
    glm::vec2 relative{0};
    void contactBegin(const Contact& c) {
        ++begins;
        impulse = c.normalImpulse;
        relative = c.relativeVelocity;
    }
};

struct PhysicsRules : PhysicsTest {
    // Hides the base's function and so calls it, for the physics types must be registered before
    // scenes use them.
    static void SetUpTestSuite() {
        PhysicsTest::SetUpTestSuite();
        if (!ComponentTypes::of<Ear>()) componentTypes().add<Ear>("RulesEar");
    }
};

TEST_F(PhysicsRules, ACopyRemapsItsJointsAndKeepsTheHingeReference) {
    Object& root = scene.create("Pair");
    Object& a = scene.create("A", root.ref());
    a.add<RigidBody>();
    a.add<BoxCollider>();
    Object& b = scene.create("B", root.ref());
    b.setLocalPosition({1.2f, 0, 0});
    b.setLocalAngle(30);
    b.add<RigidBody>();
    b.add<BoxCollider>();
    auto& hinge = a.add<HingeJoint>();
    hinge.setConnectedBody(b.get<RigidBody>());
    steps(1);
    ASSERT_TRUE(hinge.hasReference);
    // The reference is the angle of the hinge's own body less that of the connected one: 0 - 30 =
    // -30.
    EXPECT_NEAR(hinge.referenceAngle, -30, 1e-3);

    Object& copy = scene.instantiate(root, glm::vec3(10, 0, 0), 0);
    Object& copyA = *copy.child(0);
    Object& copyB = *copy.child(1);
    auto copyHinge = copyA.get<HingeJoint>();
    ASSERT_TRUE(copyHinge);
    // The copied hinge must hold on to the B beside it. Had the reference been copied as it stood,
    // the new A would be tied to the first pair.
    EXPECT_TRUE(copyHinge->connectedBody() == copyB.get<RigidBody>());
    // No step has run since the copy, so this angle was carried over from the first hinge and not
    // measured again.
    EXPECT_NEAR(copyHinge->referenceAngle, -30, 1e-3);
    steps(1);
    EXPECT_TRUE(copyHinge->live());
    EXPECT_EQ(physics.jointCount(), 2u);
}

TEST_F(PhysicsRules, DestroyingTakesEffectInQueriesAtOnce) {
    Object& b = box({0, 0});
    ASSERT_EQ(physics.overlapPoint({0, 0}).size(), 1u);
    b.destroy();
    // No frame runs after destroy(), so the query itself has to leave out a body that is on its
    // way out.
    EXPECT_EQ(physics.overlapPoint({0, 0}).size(), 0u);
    EXPECT_EQ(physics.bodyCount(), 0u);
}

TEST_F(PhysicsRules, NoticesGoToTheCollidersObjectAndToItsBodys) {
    floor(0);
    Object& body = scene.create("Body");
    body.setPosition(glm::vec3(0, 1, 0));
    body.add<RigidBody>();
    auto& bodyEar = body.add<Ear>();
    Object& part = scene.create("Part", body.ref());
    part.setLocalPosition({0, -0.3f, 0});
    part.add<BoxCollider>().setSize({0.4f, 0.4f});
    auto& partEar = part.add<Ear>();
    // The part's underside starts at 1 - 0.3 - 0.2 = 0.5 above the floor, so it lands after about
    // 0.3 s, well within the run.
    steps(60);
    EXPECT_EQ(partEar.begins, 1);
    EXPECT_EQ(bodyEar.begins, 1);
    EXPECT_TRUE(part.get<BoxCollider>()->attachedRigidbody() == body.get<RigidBody>());
}

TEST_F(PhysicsRules, AnImpactReportsItsImpulseAndTheVelocityFromBeforeIt) {
    floor(0);
    // Half the box is 0.3 high, so at 5.3 its underside is 5 units above the floor. With mass 2 it
    // lands with a momentum of about 2 x 9.9 = 19.8, of which the last check asks for at least
    // half.
    Object& b = box({0, 5.3f}, {0.6f, 0.6f}, 2);
    auto& ear = b.add<Ear>();
    // From 5 units up it hits at about sqrt(2 * 9.8 * 5) = 9.9 units a second.
    steps(80);
    ASSERT_EQ(ear.begins, 1);
    EXPECT_NEAR(ear.relative.y, 9.9f, 0.4f) << "the floor rises toward the box at the falling speed";
    EXPECT_GT(ear.impulse, 2 * 9.9f * 0.5f) << "most of the momentum stops in the first sub-step";
}

TEST_F(PhysicsRules, TeleportingKeepsVelocityAndSettingTheSameValueWakesNothing) {
    Object& b = box({0, 10});
    auto rb = b.get<RigidBody>();
    // Without gravity the velocity of 3 is all that moves the box, so any change to it would come
    // from the teleport.
    rb->setGravityScale(0);
    rb->setVelocity({3, 0});
    steps(1);
    b.setPosition(glm::vec3(20, 20, 0));
    steps(1);
    // The drawn pose is blended between the last two steps; the body itself is one step on.
    EXPECT_NEAR(rb->worldCenterOfMass().x, 20 + 3 * 0.02f, 1e-4);
    EXPECT_NEAR(rb->velocity().x, 3, 1e-4);

    floor(0);
    // At 0.31 the box starts 0.01 above its resting height of 0.3, so it settles almost at once
    // and has time to fall asleep.
    Object& resting = box({5, 0.31f});
    steps(200);
    ASSERT_FALSE(resting.get<RigidBody>()->awakeState()) << "it has gone to sleep";
    // Each call from here to setPosition writes the value already in place. If that woke the body,
    // game code that sets the same values every frame would keep it from ever sleeping.
    resting.get<BoxCollider>()->setSize({0.6f, 0.6f});
    resting.get<RigidBody>()->setGravityScale(1);
    resting.get<RigidBody>()->setMass(1);
    resting.setPosition(resting.position());
    steps(1);
    EXPECT_FALSE(resting.get<RigidBody>()->awakeState());
}

TEST_F(PhysicsRules, JoinedBodiesDoNotCollideUnlessAsked) {
    Object& a = box({0, 0});
    Object& b = box({0.3f, 0});  // overlapping halfway
    a.get<RigidBody>()->setGravityScale(0);
    b.get<RigidBody>()->setGravityScale(0);
    auto& j = a.add<FrictionJoint>();  // joins without holding them anywhere
    // With no force or torque to give, the joint's one remaining effect is that it turns off
    // collision between the two bodies.
    j.maxForce = 0;
    j.maxTorque = 0;
    j.setConnectedBody(b.get<RigidBody>());
    steps(30);
    // The boxes are 0.6 wide and overlap by 0.3, so the solver would push them apart if they
    // collided. An unchanged distance shows that they do not.
    EXPECT_NEAR(b.position().x - a.position().x, 0.3f, 1e-3);
    j.setEnableCollision(true);
    steps(30);
    // Touching side by side they would be 0.6 apart, and 0.55 allows for a little overlap that the
    // solver leaves.
    EXPECT_GT(glm::length(b.position2() - a.position2()), 0.55f) << "asked to, they push each other apart";
}

TEST_F(PhysicsRules, ClosestPointsAndScaledRoundShapes) {
    Object& b = box({0, 0}, {1, 1});
    b.get<RigidBody>()->setBodyType(BodyType::Static);
    auto& c = *b.get<BoxCollider>();
    EXPECT_EQ(c.closestPoint({0.2f, 0.1f}), glm::vec2(0.2f, 0.1f)) << "a point inside is its own closest point";
    const glm::vec2 outside = c.closestPoint({3, 0});
    // The box ends at 0.5. The range accepted, 0.498 to 0.522, lets the collider have a thin rim
    // around it.
    EXPECT_NEAR(outside.x, 0.5f + 0.01f, 0.012f);
    Object& ball = scene.create("Ball");
    ball.setPosition(glm::vec3(10, 0, 0));
    ball.setLocalScale({1, 3, 1});
    ball.add<CircleCollider>().setRadius(0.5f);
    // The point is 1.4 from the centre along x, the axis with scale 1. It is a hit because the
    // larger scale sets the radius for the whole circle, which keeps it round.
    EXPECT_EQ(physics.overlapPoint({11.4f, 0}).size(), 1u) << "radius 0.5 x the larger axis 3 = 1.5";
}

TEST_F(PhysicsRules, AtMostFiveStepsAFrame) {
    const uint64_t before = scene.clock().stepCount;
    // One second would be 50 fixed steps of 0.02 s, but the frame runs 5.
    scene.frame(1.0f);
    EXPECT_EQ(scene.clock().stepCount - before, 5u);
    // These two frames add up to 0.02 s, which is one step. If the 45 steps left over had been
    // carried along, many more would run here.
    scene.frame(0.01f);
    scene.frame(0.01f);
    EXPECT_EQ(scene.clock().stepCount - before, 6u) << "time owed beyond five steps is dropped, not carried";
}

// Drops 40 random boxes on a floor and returns where each ends up, as x, y and angle in one
// vector. The scene and world are local, so nothing but the shared generator, reseeded here, could
// link one run to the next.
std::vector<glm::vec3> runPile(uint64_t seed) {
    Scene scene;
    PhysicsWorld physics(scene);
    random().reseed(seed);
    Object& f = scene.create("Floor");
    f.add<BoxCollider>().setSize({20, 1});
    std::vector<Ref<Object>> boxes;
    for (int i = 0; i < 40; ++i) {
        Object& o = scene.create("Box");
        o.setPosition(glm::vec3(random().range(-3.0f, 3.0f), random().range(1.0f, 12.0f), 0));
        o.setAngle(random().range(0.0f, 90.0f));
        o.add<RigidBody>().setMass(random().range(0.5f, 3.0f));
        o.add<BoxCollider>().setSize({random().range(0.2f, 0.8f), random().range(0.2f, 0.8f)});
        boxes.push_back(o.ref());
    }
    // Four seconds in frames of 1/60 s, which do not match the fixed step, so the result also
    // depends on how leftover time is carried between frames.
    for (int i = 0; i < 240; ++i) scene.frame(1.0f / 60);
    std::vector<glm::vec3> out;
    for (auto& b : boxes) out.push_back(glm::vec3(b->position2(), b->angle()));
    return out;
}

TEST(PhysicsDeterminism, OneSeedAndOneInputGiveOneResult) {
    registerPhysicsComponents(componentTypes());
    const auto a = runPile(7);
    const auto b = runPile(7);
    ASSERT_EQ(a.size(), b.size());
    // The values are compared exactly, as even a tiny difference would grow with each further
    // contact in the pile.
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]) << i;
    // Another seed must give another pile, or the equality above would prove nothing.
    EXPECT_NE(runPile(8), a);
}

}  // namespace
}  // namespace ka
