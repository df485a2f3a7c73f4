/*
 * Checks the per-object state component: its joint list, constraint records, ignored collider
 * pairs, start layer, levitation, fitted colliders, freeze, temperature, material and contacts.
 * The cases build templates in code, copy them with instantiate or the fixture's spawn, and read
 * the state back, many of them after running frames. Some behaviour depends on shared
 * GlobalSetting values, which must be set before the object that reads them is created or stepped;
 * the fixture restores their defaults around each test. Where a rule takes effect only in a frame,
 * the order of change, frame and check is part of what is tested.
 */
#include <algorithm>

#include "tests/world/world_fixture.h"

namespace ka {
namespace {

using test::WorldTest;

/// Stand-ins for the joint tool and its rotate handle: object state knows them by the fields they declare.
class LevitationTestTool : public Component {
public:
    // Holds the handle object, not the turned one: the object being turned is one more step away,
    // through the handle's trg.
    Ref<Object> thisBall;
    static void describe(Describe<LevitationTestTool>& d) { d.field("thisBall", &LevitationTestTool::thisBall); }
};
class LevitationTestHandle : public Component {
public:
    Ref<Object> trg;
    static void describe(Describe<LevitationTestHandle>& d) { d.field("trg", &LevitationTestHandle::trg); }
};

struct PropertiesTest : WorldTest {
    static void SetUpTestSuite() {
        WorldTest::SetUpTestSuite();
        // The type table outlives a single suite, so the guard keeps a repeated set-up in the same
        // process from adding the types twice. One check covers both, since they are added
        // together.
        if (!ComponentTypes::of<LevitationTestTool>()) {
            componentTypes().add<LevitationTestTool>("LevitationTestTool");
            componentTypes().add<LevitationTestHandle>("LevitationTestHandle");
        }
    }
};

// Three cases: a list authored on the template, a list filled by look-up, and a look-up that finds
// nothing.
TEST_F(PropertiesTest, GetJointsListsBuiltInJointsWithoutTheUserJoints) {
    // A template whose built-in list is authored keeps it: the look-up runs only for an empty list.
    Object& authored = boxTemplate("Authored", {1, 1});
    auto& kept = authored.add<HingeJoint>();
    authored.add<HingeJoint>();
    // Only the first of two hinges is listed, so a look-up that ran anyway would show as a size of
    // 2.
    authored.get<Properties>()->joints = {kept.ref<Joint>()};
    Object& a = scene.instantiate(authored);
    ASSERT_EQ(a.get<Properties>()->joints.size(), 1u);
    // The template's list named the template's own hinge; the copy must name its own, so
    // references inside the object are remapped on copying.
    EXPECT_TRUE(a.get<Properties>()->joints[0] == a.getAll<HingeJoint>()[0]);

    // A user weld (two hinges in one record) leaves neither hinge in the list; the built-in joint stays.
    Object& welded = boxTemplate("Welded", {1, 1});
    welded.add<DistanceJoint>();
    auto& hingeA = welded.add<HingeJoint>();
    auto& hingeB = welded.add<HingeJoint>();
    Constraint weld;
    // A weld fills both joint and endJoint, and both ends have to be left out. Skipping joint
    // alone would leave hingeB and give a list of 2.
    weld.constraintId = int(JointKind::Weld);
    weld.joint = hingeA.ref<Joint>();
    weld.endJoint = hingeB.ref<HingeJoint>();
    welded.get<Properties>()->constraints = {weld};
    Object& w = scene.instantiate(welded);
    auto& joints = w.get<Properties>()->joints;
    ASSERT_EQ(joints.size(), 1u);
    EXPECT_TRUE(joints[0] == w.get<DistanceJoint>());

    // An object without any joint component keeps its list as it was.
    Object& plain = spawn(boxTemplate("Plain", {1, 1}), {0, 0});
    auto properties = plain.get<Properties>();
    // Borrows a joint from another object as a marker, so that a look-up which emptied the list
    // first would be noticed.
    properties->joints = {w.get<DistanceJoint>().as<Joint>()};
    properties->GetJoints();
    ASSERT_EQ(properties->joints.size(), 1u);
    EXPECT_TRUE(properties->joints[0] == w.get<DistanceJoint>());
}

// Records are matched by the joint they hold, not by kind or position in the list.
TEST_F(PropertiesTest, AJointThatBreaksOrGoesTakesItsRecordWithIt) {
    Object& t = boxTemplate("Roped", {1, 1});
    auto& rope = t.add<DistanceJoint>();
    auto& rod = t.add<DistanceJoint>();
    Constraint record;
    record.constraintId = int(JointKind::Rope);
    record.joint = rope.ref<Joint>();
    // Copies the rope record and replaces both kind and joint, so the two records share nothing
    // that a removal could confuse.
    Constraint other = record;
    other.constraintId = int(JointKind::Rod);
    other.joint = rod.ref<Joint>();
    t.get<Properties>()->constraints = {record, other};
    Object& o = scene.instantiate(t);
    auto properties = o.get<Properties>();

    // Calls the handler directly instead of overloading the joint in the physics. The joint
    // component itself stays on the object, which is why index 0 below still means the rope and
    // index 1 the rod.
    properties->jointBreak(*o.getAll<DistanceJoint>()[0]);
    ASSERT_EQ(properties->constraints.size(), 1u);
    EXPECT_EQ(properties->constraints[0].constraintId, int(JointKind::Rod));
    properties->RemoveConstraint(o.getAll<DistanceJoint>()[0].as<Joint>());  // no record holds it any more
    ASSERT_EQ(properties->constraints.size(), 1u);
    properties->RemoveConstraint(o.getAll<DistanceJoint>()[1].as<Joint>());
    EXPECT_TRUE(properties->constraints.empty());
}

// A pair lives in two places, the object's list and the physics. The test follows both, since the
// list is what restores the physics later.
TEST_F(PropertiesTest, IgnoredPairsAreKeptInOrderAndRemovedOnlyInTheSameOrder) {
    Object& t = boxTemplate("Box", {1, 1});
    Object& a = spawn(t, {0, 0});
    Object& b = spawn(t, {3, 0});
    Object& c = spawn(t, {6, 0});
    auto ca = a.get<Collider>(), cb = b.get<Collider>(), cc = c.get<Collider>();
    auto properties = a.get<Properties>();

    properties->AddCollidersIgnore(ca, cb);
    properties->AddCollidersIgnore(ca, cc);
    EXPECT_TRUE(physics.isIgnoring(*ca, *cb));
    ASSERT_EQ(properties->collidersPairs.size(), 2u);

    // Matching is by (first, second): (cb, ca) does not match the stored (ca, cb), so a caller has
    // to remove a pair in the order it was added.
    properties->RemoveCollidersIgnore(cb, ca);  // the other order: the record stays
    EXPECT_EQ(properties->collidersPairs.size(), 2u);
    properties->RemoveCollidersIgnore(ca, cb);
    ASSERT_EQ(properties->collidersPairs.size(), 1u);
    EXPECT_TRUE(properties->collidersPairs[0].otherCollider == cc);
    EXPECT_FALSE(physics.isIgnoring(*ca, *cb));

    // Enabling the object again applies the recorded pairs to the physics.
    physics.ignoreCollision(*ca, *cc, false);
    // The pair was just cleared in the physics alone, so the list still holds it and only
    // switching the object off and on can bring it back.
    a.setActive(false);
    a.setActive(true);
    EXPECT_TRUE(physics.isIgnoring(*ca, *cc));

    // A pair whose collider is gone is dropped when the list is next tidied.
    c.destroy();
    // Frees the destroyed object now, without a frame, so the recorded collider is already gone
    // when the list is tidied.
    scene.flushDestruction();
    properties->ResetCollidersIgnores();
    properties->UpdateIgnores();
    EXPECT_TRUE(properties->collidersPairs.empty());
}

// Whichever comes first, the first frame or a GetLayer call, fixes the start layer; later layer
// changes must not replace it.
TEST_F(PropertiesTest, TheStartLayerIsRememberedOnce) {
    Object& t = boxTemplate("Box", {1, 1});
    t.setLayer(8);
    Object& started = spawn(t, {0, 0});
    frames(1);
    started.setLayer(31);
    // The layer is 31 by now, so a second recording here would give 31 instead of 8.
    started.get<Properties>()->GetLayer();
    EXPECT_EQ(started.get<Properties>()->GetStartLayer(), 8);

    // A loaded object asks before its saved layer is applied, so it goes back to its template's layer.
    Object& loaded = spawn(t, {3, 0});
    // Has to come before setLayer(31): the frame that follows would otherwise be the first to
    // record a layer, and would record 31.
    loaded.get<Properties>()->GetLayer();
    loaded.setLayer(31);
    frames(1);
    EXPECT_EQ(loaded.get<Properties>()->GetStartLayer(), 8);
}

// Levitation is kept by a chain of references: the global controller, its thisBall, that handle's
// trg, and finally this object. Breaking any link ends it.
TEST_F(PropertiesTest, LevitationLastsWhileTheRotateHandleTurnsThisObject) {
    Object& o = spawn(boxTemplate("Box", {1, 1}), {0, 5});
    Object& tool = scene.create("ConstraintButton");
    Object& handle = scene.create("RotateHandle");
    tool.add<LevitationTestTool>().thisBall = handle.ref();
    handle.add<LevitationTestHandle>().trg = o.ref();
    GlobalSetting::defaultConstraintController = tool.ref();
    auto properties = o.get<Properties>();
    auto rb = o.get<RigidBody>();

    properties->levitate = true;
    frames(30);
    EXPECT_TRUE(properties->levitate);
    EXPECT_FLOAT_EQ(rb->gravityScale(), 0);
    // The freeze test shows that the same 30 frames are enough for a free box to drop more than
    // half a unit, so staying at 5 means gravity was really off.
    EXPECT_NEAR(o.position().y, 5, 1e-4f);

    handle.destroy();
    frames(1);
    EXPECT_FALSE(properties->levitate) << "cleared in the frame the handle went";
    EXPECT_FLOAT_EQ(rb->gravityScale(), 0) << "gravity returns on the next frame";
    frames(1);
    EXPECT_FLOAT_EQ(rb->gravityScale(), 1);

    // A handle that turns another object clears it too; gravity off is kept as a plain switch.
    Object& otherHandle = scene.create("RotateHandle");
    otherHandle.add<LevitationTestHandle>().trg = tool.ref();
    tool.get<LevitationTestTool>()->thisBall = otherHandle.ref();
    properties->levitate = true;
    // With the plain switch off, the scale must stay 0 even after levitate is cleared. Two frames
    // are run because gravity follows the cleared flag one frame late.
    properties->gravity = false;
    frames(2);
    EXPECT_FALSE(properties->levitate);
    EXPECT_FLOAT_EQ(rb->gravityScale(), 0);
}

// The copy is made from a cart whose collider list is already filled, so adding the wheel again
// would give two entries.
TEST_F(PropertiesTest, ACopyCountsTheCollidersOfItsChildrenOnce) {
    // A cart: a wooden body with a wheel on a child that has no state of its own.
    Object& t = boxTemplate("Cart", {1, 1}, "DL Wood");
    t.add<AutoMass>();
    Object& wheel = scene.create("Wheel", t.ref());
    wheel.add<BoxCollider>().setSize({0.5f, 0.5f});
    wheel.get<BoxCollider>()->setMaterial(material("DL Wood"));

    Object& cart = spawn(t, {0, 5});
    frames(1);
    ASSERT_EQ(cart.get<Properties>()->collidersInChildrenWithoutProperties.size(), 1u);
    EXPECT_NEAR(cart.get<RigidBody>()->mass(), 16.0f, 1e-3f);

    Object& copy = scene.instantiate(cart, glm::vec3(4, 5, 0), 0);
    auto properties = copy.get<Properties>();
    properties->SetOriginalColliderSize();
    properties->ResizeColliders();
    frames(1);
    ASSERT_EQ(properties->collidersInChildrenWithoutProperties.size(), 1u);
    // The entry must be the copy's own wheel; a reference left pointing at the first cart's wheel
    // would still pass the size check.
    EXPECT_TRUE(properties->collidersInChildrenWithoutProperties[0] == copy.child(0)->get<Collider>());
    EXPECT_NEAR(copy.get<RigidBody>()->mass(), 16.0f, 1e-3f);
    EXPECT_NEAR(copy.child(0)->get<BoxCollider>()->size().x, 0.4808145f, 1e-6f);
}

TEST_F(PropertiesTest, CreationTakesTheAmbientTemperatureAndAFreshMaterialAndAppliesTheFreeze) {
    auto base = std::make_shared<Material>();
    // Serves as a marker: finding this key on an instance shows that it was made from this base
    // material.
    base->setFloat("_BurnScale", 0);
    GlobalSetting::defaultMaterial = base;
    // Set before spawning, because the temperature is taken at creation. 25 differs from the 20
    // the heat tests see by default.
    GlobalSetting::envorimentTemperature = 25;
    Object& t = boxTemplate("Box", {1, 1});
    t.get<Properties>()->freezed = true;
    Object& a = spawn(t, {0, 5});
    Object& b = spawn(t, {3, 5});
    auto pa = a.get<Properties>(), pb = b.get<Properties>();

    EXPECT_FLOAT_EQ(pa->temperature, 25);
    ASSERT_TRUE(pa->thisMaterial && pb->thisMaterial);
    EXPECT_NE(pa->thisMaterial, base);
    EXPECT_NE(pa->thisMaterial, pb->thisMaterial) << "every object owns its instance";
    EXPECT_TRUE(pa->thisMaterial->hasFloat("_BurnScale"));
    // The fallback of -1 lies outside the accepted range, so a seed that was never set fails the
    // next check.
    const float seed = pa->thisMaterial->getFloat("_RandomSeed", -1);
    EXPECT_GE(seed, 0);
    EXPECT_LE(seed, 1000);
    EXPECT_TRUE(pa->grabTransform == a.ref()) << "the hold point is the object itself when not authored";

    frames(30);
    EXPECT_TRUE(a.get<RigidBody>()->fullyFrozen());
    EXPECT_NEAR(a.position().y, 5, 1e-4f);
    pa->Unfreeze();
    EXPECT_FALSE(pa->GetFreeze());
    frames(30);
    EXPECT_LT(a.position().y, 4.5f);

    pa->thisMaterial.reset();
    pa->temperature = -300;
    frames(1);
    EXPECT_TRUE(pa->thisMaterial) << "a lost material instance is rebuilt";
    EXPECT_NEAR(pa->temperature, -273, 0.3f / 60 + 1e-4f);  // raised to -273, then thawing at 0.3 a second
}

// Contacts are read from the lower box, which touches both the floor and the upper box.
TEST_F(PropertiesTest, TouchingObjectsAreListedOnceAndVelocityIsTheReversedStep) {
    floor(0);
    Object& t = boxTemplate("Box", {1, 1});
    Object& lower = spawn(t, {0, 0.5f});
    Object& upper = spawn(t, {0, 1.6f});
    // Runs a single fixed step. Velocity is last position minus current one, so for the lower box
    // it is 0 - 0.5 = -0.5, although the box hardly moves.
    scene.frame(Clock::fixedDeltaTime);
    // In the first step the last position is still the origin.
    EXPECT_NEAR(lower.get<Properties>()->velocity.y, -0.5f, 1e-4f);
    // The upper box starts with its bottom at 1.1, a tenth above the lower one's top, and needs
    // these frames to land.
    frames(60);
    auto touching = lower.get<Properties>()->touching();
    // One entry only: the floor is not listed, and two boxes resting face to face count once
    // however many contact points they share.
    ASSERT_EQ(touching.size(), 1u);
    EXPECT_TRUE(touching[0] == upper.get<Properties>());

    upper.destroy();
    frames(1);
    EXPECT_TRUE(lower.get<Properties>()->touching().empty());
}

}  // namespace
}  // namespace ka
