/*
 * Drives simulated objects through the engine's public components and checks what a game would
 * see: positions, velocities, notices, queries and joints. Each test builds its objects with the
 * fixture's helpers, advances time with steps (fixed physics steps of 0.02 s) or frames (drawn
 * frames, which obey the time scale), then compares the outcome with values worked out by hand. A
 * small listener component records contact and trigger notices, so tests can count them and change
 * the scene from inside one. Several tests reach through to the Box2D body, joint or body list
 * underneath, to read a value or to plant a broken one.
 */
#include <box2d/box2d.h>

#include "platform/core/log.h"
#include "platform/core/math.h"
#include "tests/platform/physics/physics_fixture.h"

namespace ka {
namespace {

using test::PhysicsTest;

/// Records every contact and trigger notice its object hears, and can act on them.
class Listener : public Component {
public:
    static void describe(Describe<Listener>&) {}
    // Notices in the order they came, as plain words. count compares whole strings, so tests must
    // use exactly the four words pushed below.
    std::vector<std::string> heard;
    std::function<void(const Contact&)> onBegin;
    float lastImpulse = 0;
    glm::vec2 lastRelative{0};
    void contactBegin(const Contact& c) {
        heard.push_back("begin");
        lastImpulse = c.normalImpulse;
        lastRelative = c.relativeVelocity;
        // This must stay the last statement: the handler may destroy the object that owns this
        // listener, so no member is touched after it.
        if (onBegin) onBegin(c);
    }
    void contactEnd(const Contact&) { heard.push_back("end"); }
    void triggerEnter(Collider&) { heard.push_back("enter"); }
    void triggerExit(Collider&) { heard.push_back("exit"); }
    int count(const std::string& what) const { return int(std::count(heard.begin(), heard.end(), what)); }
};

// Adds the listener type on top of the base suite's set-up, which has to run first. The lookup
// keeps the type from being added twice when the suite is set up again in one process, as with
// repeated runs.
struct PhysicsWorldTest : PhysicsTest {
    static void SetUpTestSuite() {
        PhysicsTest::SetUpTestSuite();
        if (!ComponentTypes::of<Listener>()) componentTypes().add<Listener>("PhysicsListener");
    }
};

TEST_F(PhysicsWorldTest, ABoxFallsAndRestsOnTheFloorWithoutAGap) {
    floor(0);
    Object& b = box({0, 2});
    // The box is 0.6 high, so its centre would rest at 0.3 with no gap. The two skins add up to
    // 0.02 and Box2D lets shapes sink in by its 0.005 slop, which leaves the 0.015 expected below.
    frames(180);
    // Polygons keep a skin of 0.01 each: raw boxes rest that far apart (objects inset their colliders for it).
    EXPECT_NEAR(b.position().y, 0.3f + 0.015f, 0.004f);
    EXPECT_NEAR(b.angle(), 0, 0.01f);
    EXPECT_FLOAT_EQ(b.get<RigidBody>()->mass(), 1);
}

TEST_F(PhysicsWorldTest, ConcaveShapeReportsOneBeginPerColliderPair) {
    floor(0);
    Object& o = scene.create("Comb");
    o.setPosition(glm::vec3(0, 1, 0));
    o.add<RigidBody>();
    // A comb with three teeth: several convex pieces, all touching the floor at once.
    o.add<PolygonCollider>().setPaths({{{-0.6f, 0},
                                        {-0.4f, 0},
                                        {-0.4f, 0.3f},
                                        {-0.1f, 0.3f},
                                        {-0.1f, 0},
                                        {0.1f, 0},
                                        {0.1f, 0.3f},
                                        {0.4f, 0.3f},
                                        {0.4f, 0},
                                        {0.6f, 0},
                                        {0.6f, 0.6f},
                                        {-0.6f, 0.6f}}});
    auto& l = o.add<Listener>();
    frames(120);
    // Each tooth has its own engine contact with the floor, yet the notices are counted per pair
    // of colliders: the first touch begins the pair, further teeth add nothing.
    EXPECT_EQ(l.count("begin"), 1);
    EXPECT_EQ(l.count("end"), 0);
    EXPECT_NEAR(o.position().y, 0.015f, 0.004f) << "the teeth stand on the floor: the concave outline is kept";
}

TEST_F(PhysicsWorldTest, AFastImpactIsToldOnceWithTheSpeedBeforeIt) {
    // Fast bodies meet the floor early in a step and are often parted and met again by a later sub-step; the begin
    // must still carry the impact's speed, and a pair that met and parted within one step must still be told.
    floor(0);
    auto wood = std::make_shared<PhysicsMaterial>();
    wood->bounciness = 0.1f;
    // The box's underside starts 0.2 above the floor. At speed 3 it covers 0.06 a step and lands
    // after several steps; at 16 (0.32) and 30 (0.6) it would pass the floor's surface within the
    // first one.
    for (float speed : {3.0f, 16.0f, 30.0f}) {
        SCOPED_TRACE(speed);
        Object& b = box({0, 0.5f}, {0.6f, 0.6f}, 4.6f);
        b.get<BoxCollider>()->setMaterial(wood);
        b.get<RigidBody>()->setVelocity({0, -speed});
        auto& l = b.add<Listener>();
        steps(10);
        ASSERT_EQ(l.count("begin"), 1);
        // The sign is that of the floor as seen from the falling box: the box moves down, so the
        // value is positive. For speed 30 it must exceed 28.5, which a speed read after the impact
        // would not.
        EXPECT_GT(l.lastRelative.y, speed * 0.95f);
        b.destroy();
        // The step lets the destroyed box leave the world before the next one is made in the same
        // place.
        steps(1);
    }
}

TEST_F(PhysicsWorldTest, IgnoringATouchingPairReportsItsEndAfterTheNextStep) {
    Object& f = floor(0);
    // 0.31 is just under the resting height of 0.315, so the box touches from the start and hardly
    // moves before the pair is ignored.
    Object& b = box({0, 0.31f});
    auto& l = b.add<Listener>();
    steps(30);
    ASSERT_EQ(l.count("begin"), 1);
    physics.ignoreCollision(*b.get<BoxCollider>(), *f.get<BoxCollider>());
    EXPECT_EQ(l.count("end"), 0) << "not at once";
    steps(1);
    EXPECT_EQ(l.count("end"), 1) << "after the next step";
    steps(30);
    EXPECT_LT(b.position().y, 0) << "it falls through what it ignores";
    // Ignored pairs survive rebuilt shapes and a change of body.
    b.get<BoxCollider>()->setSize({0.5f, 0.5f});
    steps(1);
    // The new size replaces the engine's shapes, so the ignored pair has to be remembered for the
    // colliders and not for the shapes they had.
    EXPECT_TRUE(physics.isIgnoring(*b.get<BoxCollider>(), *f.get<BoxCollider>()));
}

TEST_F(PhysicsWorldTest, ADestroyedColliderReportsNoEndAndRebuiltShapesReportNothing) {
    floor(0);
    Object& b = box({0, 0.31f});
    auto& l = b.add<Listener>();
    // The centres are 0.6 apart, one box height, so this box stands on the first one, and the
    // first hears two begins.
    Object& other = box({0, 0.91f});
    auto& lo = other.add<Listener>();
    steps(30);
    ASSERT_EQ(l.count("begin"), 2);  // the floor and the box above
    // A change of 0.01 in width is enough to have the shapes rebuilt while both contacts go on.
    // Without special care the swap would look like an end and a new begin for each.
    b.get<BoxCollider>()->setSize({0.61f, 0.6f});
    steps(5);
    EXPECT_EQ(l.count("begin"), 2) << "rebuilt shapes report nothing";
    EXPECT_EQ(l.count("end"), 0);
    // The listener l goes with this object and must not be read from here on. The box above has
    // lost its support, and its own listener shows that no end was told.
    b.destroy();
    steps(5);
    EXPECT_EQ(lo.count("end"), 0) << "a destroyed collider reports no end";
}

TEST_F(PhysicsWorldTest, HandlersMayChangeTheSceneFreely) {
    floor(0);
    // The capture has to exist before the frames run, since it counts what is logged during its
    // lifetime.
    LogCapture log;
    for (int i = 0; i < 10; ++i) {
        Object& b = box({float(i) * 0.7f, 1});
        auto& l = b.add<Listener>();
        Scene* s = &scene;
        // The handler holds a reference handle to its own object, not the object itself, since
        // another box's handler may destroy that object first. The scene outlives the handlers, so
        // a plain pointer will do.
        l.onBegin = [s, ref = b.ref()](const Contact& c) {
            // Destroy what was hit, make a new body, and destroy ourselves: all inside the notice.
            if (Object* other = c.otherObject.get(); other && other->name == "Box") other->destroy();
            Object& n = s->create("Spawned");
            n.setPosition(glm::vec3(0, 3, 0));
            n.add<RigidBody>();
            n.add<CircleCollider>().setRadius(0.1f);
            ref->destroy();
        };
    }
    frames(120);
    EXPECT_EQ(log.count(LogLevel::Exception), 0);
    EXPECT_GE(scene.findWithTag("").size(), 1u);
}

TEST_F(PhysicsWorldTest, InputsThatAbortTheEngineAreSurvived) {
    floor(0);
    Object& a = scene.create("Collinear");
    a.setPosition(glm::vec3(0, 1, 0));
    a.add<RigidBody>();
    // Neither path holds a usable polygon: the first has no area, the second is a triangle with
    // sides of 0.001, which Box2D would weld into fewer than three points.
    a.add<PolygonCollider>().setPaths({{{0, 0}, {1, 0}, {2, 0}}, {{0, 0}, {0.001f, 0}, {0.001f, 0.001f}}});
    Object& z = box({2, 1}, {0, 0});
    z.get<RigidBody>()->setVelocity({NAN, 1});
    z.setPosition(glm::vec3(NAN, 0, 0));
    z.get<RigidBody>()->setMass(1e-9f);
    Object& self = box({4, 1});
    auto& j = self.add<HingeJoint>();
    // Box2D asserts that a joint's two bodies differ, so a body joined to itself must not reach
    // it.
    j.setConnectedBody(self.get<RigidBody>());
    auto& h = box({6, 1}).add<HingeJoint>();
    // The lower limit lies above the upper one, which Box2D's hinge refuses with an assertion.
    h.setLimits(40, -40);
    Object& far = box({8, 1}, {0.01f, 0.01f}, 1e-4f);
    // Box2D needs the inertia about the origin to exceed mass times offset squared, here 1e-4 *
    // 500000 = 50. The box's own share is near 1.7e-9, which a float next to 50 cannot hold, so a
    // plain sum would fail the check.
    far.get<RigidBody>()->setCenterOfMass({500, 500});
    // A zero scale flattens the collider after it was set up, so the shapes have to cope with a
    // later change too.
    a.setLocalScale({0, 0, 1});
    frames(60);
    for (auto& o : scene.allActive()) EXPECT_TRUE(isFinite(o->position())) << o->name;
}

TEST_F(PhysicsWorldTest, AHingeCountsItsOwnBodyAgainstTheConnectedOneAndHoldsItWithinItsLimits) {
    // A bar hanging from a fixed pivot, limited to 0..40 degrees and spun counter-clockwise: it stops at +40.
    Object& base = box({0, 2});
    base.get<RigidBody>()->setBodyType(BodyType::Static);
    Object& bar = box({0, 1}, {0.1f, 1});
    bar.get<RigidBody>()->setGravityScale(0);
    auto& hinge = bar.add<HingeJoint>();
    // Half the bar's height puts the pivot at its upper end, at world height 1.5.
    hinge.setAnchor({0, 0.5f});
    hinge.setConnectedBody(base.get<RigidBody>());
    hinge.setLimits(0, 40);
    steps(2);
    // 800 degrees a second is 16 degrees a step, so the stop at 40 is met in the third step.
    bar.get<RigidBody>()->setAngularVelocity(800);
    steps(30);
    EXPECT_GT(hinge.jointAngle(), 25);  // it went the way it was spun, and rebounds off the stop
    EXPECT_LT(hinge.jointAngle(), 41);
    // The base is fixed at angle 0 and the bar began at 0, so the joint's angle must match the
    // bar's own in size and in sign. An angle counted from the other body would come out negative.
    EXPECT_NEAR(bar.angle(), hinge.jointAngle(), 1.5f);
    // 32 degrees a step the other way reaches the lower stop at 0 within two steps from anywhere
    // in the range.
    bar.get<RigidBody>()->setAngularVelocity(-1600);
    steps(30);
    EXPECT_GT(hinge.jointAngle(), -1);
    EXPECT_LT(hinge.jointAngle(), 15);
    hinge.setUseLimits(false);
    bar.get<RigidBody>()->setAngularVelocity(-800);
    steps(10);
    EXPECT_LT(hinge.jointAngle(), -20) << "free without its limits";
}

TEST_F(PhysicsWorldTest, HingesDeriveTheirFarAnchorFromThePoseEvenWhenOneIsAssigned) {
    Object& base = box({0, 2});
    base.get<RigidBody>()->bodyType = BodyType::Static;
    base.get<RigidBody>()->setBodyType(BodyType::Static);
    Object& arm = box({1, 2});
    arm.get<RigidBody>()->setGravityScale(0);
    auto& hinge = arm.add<HingeJoint>();
    hinge.setAnchor({-0.5f, 0});
    hinge.setConnectedBody(base.get<RigidBody>());
    hinge.setConnectedAnchor({-3, 7});  // nonsense: the current pose decides
    steps(20);
    EXPECT_NEAR(arm.position().x, 1, 1e-3);
    EXPECT_NEAR(arm.position().y, 2, 1e-3);
    // The arm's anchor lies at (1 - 0.5, 2) = (0.5, 2) in the world, which is (0.5, 0) from the
    // base's centre.
    EXPECT_NEAR(hinge.connectedAnchor().x, 0.5f, 1e-3);
    // After a teleport the anchor is derived again: the arm stays where it was put.
    arm.setPosition(glm::vec3(1, 3, 0));
    steps(20);
    EXPECT_NEAR(arm.position().y, 3, 1e-3);
    // With derivation off, the assigned anchor holds and pulls the arm there.
    hinge.setAutoConfigureConnectedAnchor(false);
    hinge.setConnectedAnchor({0.5f, 0});
    arm.get<RigidBody>()->setGravityScale(1);
    steps(200);
    // The base's point (0.5, 0) is (0.5, 2) in the world. With gravity back on, the arm swings
    // about it, so the test compares the anchors and not the arm's position.
    EXPECT_NEAR(glm::length(hinge.worldAnchor() - base.transformPoint({0.5f, 0})), 0, 0.02f);
}

TEST_F(PhysicsWorldTest, DistanceJointsMeasureTheirLengthAtOnce) {
    Object& a = box({0, 5});
    Object& b = box({3, 9});
    auto& rope = a.add<DistanceJoint>();
    rope.setConnectedBody(b.get<RigidBody>());
    // The offset is (3, 4), so the length is 5. No step has run yet: the length must be known as
    // soon as the connected body is set.
    EXPECT_NEAR(rope.distance(), 5, 1e-4);
    rope.setDistance(2);
    EXPECT_FLOAT_EQ(rope.distance(), 2);
}

TEST_F(PhysicsWorldTest, MirroredParentsMirrorTheShapesOfTheirChildren) {
    Object& parent = scene.create("Parent");
    parent.setLocalScale({-1, 1, 1});
    parent.setPosition(glm::vec3(10, 10, 0));
    Object& child = scene.create("Child", parent.ref());
    child.setLocalPosition({1, 0, 0});
    child.add<PolygonCollider>().setPaths({{{0, 0}, {1, 0}, {0, 1}}});  // a right triangle pointing +x
    // The child's origin lands at 10 - 1 = 9. World x 8.8 is local 10 - 8.8 - 1 = 0.2 and lies
    // inside the triangle with y 0.1, while 9.2 is local -0.2 and lies outside.
    EXPECT_EQ(physics.overlapPoint({8.8f, 10.1f}).size(), 1u) << "mirrored: the triangle points to -x";
    EXPECT_EQ(physics.overlapPoint({9.2f, 10.1f}).size(), 0u);
}

TEST_F(PhysicsWorldTest, QueriesSeeChangesAtOnceAlsoWhileTimeIsStopped) {
    // With time stopped, frames run no physics step, so a query cannot count on one to carry a
    // moved or new object into the engine.
    scene.setTimeScale(0);
    Object& b = box({0, 0});
    EXPECT_EQ(physics.overlapPoint({0, 0}).size(), 1u);
    b.setPosition(glm::vec3(5, 5, 0));
    EXPECT_EQ(physics.overlapPoint({0, 0}).size(), 0u);
    EXPECT_EQ(physics.overlapPoint({5, 5}).size(), 1u);
    frames(5);
    EXPECT_FLOAT_EQ(b.position().y, 5);
    // Point queries answer the nearest depth first, ties by age (newest first).
    Object& front = box({5, 5});
    front.setPosition(glm::vec3(5, 5, -1));
    Object& newer = box({5, 5});
    auto hits = physics.overlapPoint({5, 5});
    ASSERT_EQ(hits.size(), 3u);
    // The front box has z -1 and the other two have 0. Of those two the one made last comes first.
    EXPECT_TRUE(hits[0]->objectRef() == front.ref());
    EXPECT_TRUE(hits[1]->objectRef() == newer.ref());
    auto ray = physics.raycastAll({-5, 5}, {1, 0}, 20);
    EXPECT_EQ(ray.size(), 3u);
    // The ray starts at x = -5 and meets the boxes' left sides at 5 - 0.3 = 4.7, a distance of
    // 9.7.
    EXPECT_NEAR(ray[0].distance, 9.7f, 1e-3);
}

TEST_F(PhysicsWorldTest, InSlowMotionAFallingBodyMovesInEveryDrawnFrame) {
    Object& b = box({0, 50});
    frames(30);
    // A drawn frame now lasts 1/600 s of game time and a step 0.02 s, so one step spans twelve
    // frames. If the drawn position changed only with a step, most frames would show no movement
    // and fail.
    scene.setTimeScale(0.1f);
    float last = b.position().y;
    for (int i = 0; i < 60; ++i) {
        scene.frame(1.0f / 60);
        EXPECT_LT(b.position().y, last) << "frame " << i;
        last = b.position().y;
    }
}

TEST_F(PhysicsWorldTest, AForceActsOverTheNextStepOnly) {
    Object& b = box({0, 0});
    auto rb = b.get<RigidBody>();
    rb->setGravityScale(0);
    rb->addForce({10, 0});  // 10 N on 1 kg for 0.02 s
    steps(1);
    EXPECT_NEAR(rb->velocity().x, 0.2f, 1e-4);
    steps(3);
    // Three more steps add nothing: had the force stayed, the speed would have reached 0.8.
    EXPECT_NEAR(rb->velocity().x, 0.2f, 1e-4);
    rb->turnToward(90);
    // The speed is set so that the whole 90 degrees are covered in one step, 90 / 0.02 = 4500
    // degrees a second.
    EXPECT_NEAR(rb->angularVelocity(), 90 / 0.02f, 1e-2);
}

TEST_F(PhysicsWorldTest, AFullyFrozenBodyStaysDynamicKeepsItsMassAndMeetsTriggers) {
    Object& zone = scene.create("Zone");
    zone.add<BoxCollider>().setSize({4, 4});
    zone.get<BoxCollider>()->setTrigger(true);
    Object& b = box({0, 0}, {0.6f, 0.6f}, 4);
    auto& l = b.add<Listener>();
    // Box2D makes contacts only where at least one body is dynamic. Freezing by turning the body
    // static would lose the notice from the zone, which has no body of its own.
    b.get<RigidBody>()->setFreeze(true, true, true);
    Object& hitter = box({0, 3});
    frames(120);
    EXPECT_NEAR(b.position().y, 0, 1e-4);
    EXPECT_EQ(b.get<RigidBody>()->bodyType, BodyType::Dynamic);
    EXPECT_FLOAT_EQ(b.get<RigidBody>()->mass(), 4);
    EXPECT_EQ(l.count("enter"), 1);
    // Two half heights make 0.6, and the tolerance leaves room for the gap of about 0.015 between
    // the skins.
    EXPECT_NEAR(hitter.position().y, 0.6f, 0.02f) << "it rests on the frozen box";
}

TEST_F(PhysicsWorldTest, AJointPastItsBreakForceTellsItsObjectAndGoes) {
    Object& anchor = box({0, 5});
    anchor.get<RigidBody>()->setBodyType(BodyType::Static);
    Object& weight = box({0, 4}, {0.6f, 0.6f}, 10);
    auto& rope = weight.add<DistanceJoint>();
    rope.setConnectedBody(anchor.get<RigidBody>());
    rope.setBreakForce(50);  // 10 kg hang with about 98 N
    steps(10);
    EXPECT_FALSE(weight.get<DistanceJoint>());
    // Both sides must go: the component from its object and the joint from the engine.
    EXPECT_EQ(physics.jointCount(), 0u);
}

TEST_F(PhysicsWorldTest, AJointWhoseFarBodyIsDestroyedStaysInert) {
    Object& a = box({0, 5});
    Object& b = box({1, 5});
    auto& j = a.add<FixedJoint>();
    j.setConnectedBody(b.get<RigidBody>());
    steps(2);
    EXPECT_TRUE(j.live());
    b.destroy();
    // Carries the pending destruction out now, so the joint loses its far body before the next
    // step and not during it.
    scene.flushDestruction();
    steps(2);
    EXPECT_TRUE(a.get<FixedJoint>());
    EXPECT_FALSE(j.live());
}

TEST_F(PhysicsWorldTest, ATargetJointsForceIsPerKilogram) {
    Object& heavy = box({0, 0}, {0.6f, 0.6f}, 50);
    heavy.get<RigidBody>()->setGravityScale(0);
    auto& t = heavy.add<TargetJoint>();
    t.setTarget({10, 0});
    steps(1);
    // The cast relies on a target joint being built on Box2D's mouse joint. The step before it
    // gives the engine's joint time to exist.
    auto* m = static_cast<b2MouseJoint*>(t.engineJoint());
    ASSERT_NE(m, nullptr);
    // The force limit is scaled by the body's mass: 50 kg at 1000 per kilogram give 50000.
    EXPECT_NEAR(m->GetMaxForce(), 50000, 1);
}

}  // namespace
}  // namespace ka

#include "platform/physics/effectors.h"

namespace ka {
namespace {

TEST_F(PhysicsWorldTest, BuoyancyFloatsLightBodiesAndSinksHeavyOnes) {
    floor(-10);
    Object& water = scene.create("Water");
    auto& area = water.add<BoxCollider>();
    area.setSize({20, 10});
    area.setTrigger(true);
    // The area is 10 high and centred at -5, so it reaches from the floor at -10 up to 0. The
    // surface level counts from the object's centre, hence 5 below.
    water.setPosition(glm::vec3(0, -5, 0));
    auto& b = water.add<Buoyancy>();
    b.surfaceLevel = 5;  // the surface at y = 0
    b.density = 20;
    // The mass is the box's area, 0.6 * 0.6 = 0.36, times the wanted density. At 12.8 the wood is
    // lighter than the water's 20, and the metal at 31.2 is heavier.
    Object& wood = box({-2, 1}, {0.6f, 0.6f}, 0.36f * 12.8f);
    Object& metal = box({2, 1}, {0.6f, 0.6f}, 0.36f * 31.2f);
    frames(600);
    // Floating wood has 12.8/20 of its area under water: its centre sits 0.6 * (0.5 - 0.64) above the surface.
    EXPECT_NEAR(wood.position().y, 0.6f * (0.5f - 12.8f / 20), 0.03f);
    // Resting on the floor, the metal's centre would be near -9.7.
    EXPECT_LT(metal.position().y, -9);
}

TEST_F(PhysicsWorldTest, AnAreaEffectorPushesOnlyItsLayers) {
    Object& zone = scene.create("Wind");
    auto& c = zone.add<BoxCollider>();
    c.setSize({10, 10});
    c.setTrigger(true);
    auto& e = zone.add<AreaEffector>();
    e.forceAngle = 0;
    e.forceMagnitude = 5;
    // The mask has one bit for each layer. The second box is inside the zone as well but keeps its
    // default layer, so it shows what happens without the push.
    e.colliderMask = 1u << 8;
    Object& floating = box({0, 0});
    floating.setLayer(8);
    floating.get<RigidBody>()->setGravityScale(0);
    Object& other = box({0, 2});
    other.get<RigidBody>()->setGravityScale(0);
    steps(50);
    // 5 N on 1 kg for 50 steps, one second, gives a speed of about 5. The bound of 4 leaves room
    // for damping.
    EXPECT_GT(floating.get<RigidBody>()->velocity().x, 4);
    EXPECT_FLOAT_EQ(other.get<RigidBody>()->velocity().x, 0);
}

TEST_F(PhysicsWorldTest, BodiesAStepLeavesNotANumberGoBackAtRestAndTheirJointsAndContactsRecover) {
    // A pendulum of two boxes hanging from the world, the lower one resting on a box on the floor. A step that
    // breaks one body's motion must not leave the pendulum, the box it touches or the world's own body broken, in
    // that step or any later one (the broken impulses live on in the joints and contacts), and says so once.
    floor(0);
    Object& top = box({0, 2});
    // No body is connected, so this hinge ties the box to the world itself. That is how the
    // world's own body gets into the chain.
    auto& pivot = top.add<HingeJoint>();
    pivot.setAnchor({0, 0.3f});
    Object& low = box({0, 1.2f});
    auto& hinge = low.add<HingeJoint>();
    hinge.setConnectedBody(top.get<RigidBody>());
    hinge.setAnchor({0, 0.3f});
    Object& rest = box({0, 0.3f});
    steps(10);
    LogCapture log;
    // The second round breaks the same body again, to show that recovery leaves nothing behind
    // that would spoil the next one.
    for (int round = 0; round < 2; ++round) {
        // The values go straight into the Box2D body, past the component's setters, so nothing can
        // filter them before the step.
        top.get<RigidBody>()->engineBody()->SetLinearVelocity({NAN, 0});
        top.get<RigidBody>()->engineBody()->SetAngularVelocity(INFINITY);
        steps(30);
        // Walking the engine's own list also reaches the body that stands for the world. One NaN
        // or infinity in any term makes the whole sum non-finite, so one check covers them.
        for (b2Body* b = physics.engine().GetBodyList(); b; b = b->GetNext())
            EXPECT_TRUE(std::isfinite(b->GetPosition().x + b->GetPosition().y + b->GetAngle() +
                                      b->GetLinearVelocity().x + b->GetAngularVelocity()))
                << "a body of engine type " << b->GetType() << ", round " << round;
        for (Object* o : {&top, &low, &rest}) EXPECT_TRUE(isFinite(o->position2())) << o->name;
        // The hinge lies 0.5 from the upper centre and 0.3 from the lower one, so the two can be
        // at most 0.8 apart while it holds.
        EXPECT_LT(glm::distance(low.position2(), top.position2()), 1.0f) << "the hinge holds again";
        EXPECT_NEAR(top.position2().x, 0, 0.5f) << "the pendulum stays on its pivot";
    }
    // Two rounds, one message: the second break is mended without being logged as an error again.
    EXPECT_EQ(log.count(LogLevel::Error), 1);
}

}  // namespace
}  // namespace ka
