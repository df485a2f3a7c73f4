// The joint tool as the content makes it, on the benchmark floor: joints made between crates and to the world, the
// records they leave, what removes them, and the rest length that a drag while time is stopped sets.
#include <gtest/gtest.h>

#include <cmath>

#include "control/pointer.h"
#include "game/register.h"
#include "joints/activation_rope.h"
#include "joints/constraint_controller.h"
#include "joints/constraint_lines.h"
#include "joints/constraint_remover.h"
#include "platform/content/content_loader.h"
#include "platform/content/scene_loader.h"
#include "platform/core/log.h"
#include "platform/host/asset_stages.h"
#include "platform/physics/physics_world.h"
#include "world/auto_mass.h"
#include "world/global_setting.h"
#include "world/properties.h"

namespace ka {
namespace {

/// Stands in for a machine: it keeps the objects wired to it as every machine does.
class WiredStandIn : public Component {
public:
    std::vector<Ref<Object>> activationConnects;
    static void describe(Describe<WiredStandIn>& d) {
        d.field("activationConnects", &WiredStandIn::activationConnects);
    }
};

struct JointTool : ::testing::Test {
    static void SetUpTestSuite() {
        registerAllComponents(componentTypes());
        static bool registered = false;
        if (!registered) componentTypes().add<WiredStandIn>("WiredStandIn");
        registered = true;
        addEngineAssetStages();
    }
    // The order matters: templates must be loaded before the scene and the menu are made from
    // them, and the world body must be in place before a joint is made to the world. The last
    // frame runs the tool once before the test body uses it.
    void SetUp() override {
        ContentErrors errors;
        ASSERT_TRUE(loadContent(scene, errors)) << errors.text();
        ASSERT_TRUE(loadScene(scene, "Bench", errors)) << errors.text();
        // Joints made without a second object end on this body. It is static, so their far ends
        // stay put.
        Object& world = scene.create("World Body");
        world.add<RigidBody>().bodyType = BodyType::Static;
        GlobalSetting::defaultConstraintBody = world.ref();
        Object& menu = scene.instantiate(*scene.findTemplate("Joint Menu"));
        menu.name = "ConstraintButton";
        tool = menu.get<ConstraintController>();
        ASSERT_TRUE(tool);
        scene.frame(1.0f / 60);
    }
    void TearDown() override {
        // defaultConstraintBody is shared by the whole process and refers to an object of this
        // test's scene, so it is reset here before the next test sets its own.
        GlobalSetting::restoreClassDefaults();
        // A test whose own checks pass still fails when anything it did logged an error or an
        // exception.
        for (const auto& line : log.lines())
            EXPECT_TRUE(line.level != LogLevel::Error && line.level != LogLevel::Exception) << line.text;
    }

    Object& spawn(const char* entry, glm::vec2 at) {
        Object& o = scene.instantiate(*scene.findTemplate(entry), glm::vec3(at, 0), 0);
        // Goes through the whole tree, since a human carries Properties on its parts and not just
        // on one object.
        for (const auto& p : o.getAllInChildren<Properties>()) p->ResizeColliders();
        return o;
    }
    /// What the touch flow does when a finger goes down at `from` on `first` and lifts at `to` over `second`.
    void join(JointKind kind, Object& first, glm::vec2 from, Object* second, glm::vec2 to) {
        // The release point reaches the tool through the pointer and not as an argument, so it has
        // to be set before AddConstraint runs. The start point is passed in the first object's own
        // space. The false and the 0 mark a new joint, as opposed to one rebuilt with a saved
        // length.
        setPointerWorld(to);
        tool->AddConstraint(first.ref(), second ? second->ref() : Ref<Object>(), first.inverseTransformPoint(from),
                            int(kind), {}, {}, false, 0);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) scene.frame(1.0f / 60);
    }
    static std::vector<Constraint>& records(Object& o) { return o.get<Properties>()->constraints; }
    // Counts the line objects under o by their remover. Tests compare this with the records and
    // the physics joints, because the three must come and go together.
    static int jointObjects(Object& o) { return int(o.getAllInChildren<ConstraintRemover>().size()); }

    // Members are destroyed in reverse order, so the physics world, which is built on the scene,
    // goes before it.
    Scene scene;
    PhysicsWorld physics{scene};
    LogCapture log;
    Ref<ConstraintController> tool;
};

TEST_F(JointTool, EveryKindJoinsTwoObjectsAndTheWorldAndLeavesARecord) {
    const JointKind kinds[] = {JointKind::Rope,         JointKind::BreakableRope, JointKind::Rod,
                               JointKind::BreakableRod, JointKind::Weld,          JointKind::BreakableWeld,
                               JointKind::Spring,       JointKind::Pin,           JointKind::BreakablePin};
    float x = 10;
    for (JointKind kind : kinds) {
        Object& a = spawn("Plank", {x, 6});
        Object& b = spawn("Plank", {x + 1.5f, 6});
        Object& c = spawn("Plank", {x, 9});
        const bool pin = kind == JointKind::Pin || kind == JointKind::BreakablePin;
        // A pin goes where the planks overlap; a line joint runs from one to the other.
        join(kind, a, {x + 0.9f, 6}, &b, pin ? glm::vec2(x + 0.7f, 6) : glm::vec2(x + 1.5f, 6));
        // The null second object makes this the world case, checked through c below.
        join(kind, c, {x, 9}, nullptr, {x, 11});
        frames(3);
        for (Object* o : {&a, &c}) {
            ASSERT_EQ(records(*o).size(), 1u) << int(kind);
            EXPECT_EQ(records(*o)[0].constraintId, int(kind));
            EXPECT_TRUE(records(*o)[0].joint && records(*o)[0].joint->live()) << int(kind);
            EXPECT_EQ(jointObjects(*o), 1) << int(kind);
        }
        EXPECT_EQ(records(a)[0].endObject, b.ref()) << int(kind);
        EXPECT_EQ(records(c)[0].endObject, GlobalSetting::defaultConstraintBody) << int(kind);
        // Just the two weld kinds fill endJoint, as a weld is held by a second joint. The other
        // seven kinds leave it empty.
        EXPECT_EQ(bool(records(a)[0].endJoint), kind == JointKind::Weld || kind == JointKind::BreakableWeld);
        // Keeps the planks of one kind well away from those of the next, as they all go on falling
        // and swinging while the loop runs.
        x += 8;
    }
    frames(120);
    EXPECT_EQ(scene.findWithTag("Constraint").size(), 0u) << "tap targets hide while another kind is chosen";
}

// Two hinges on one point would make a weld a hinge: a plank welded across another at their common centre stays
// crossed as it falls, tumbles and lands.
TEST_F(JointTool, AWeldHoldsObjectsWhoseOriginsMeet) {
    Object& a = spawn("Plank", {20, 4});
    Object& b = spawn("Plank", {20, 4});
    b.setAngle(90);
    join(JointKind::Weld, a, {20, 4}, &b, {20, 4.5f});
    // The spin loads the weld from the start, so that a joint which merely pins the centres
    // together would let the planks turn against each other.
    a.get<RigidBody>()->setAngularVelocity(200);
    frames(180);
    // Whole turns have to be taken out before the angles are compared: a difference of -270
    // becomes 90.
    EXPECT_NEAR(std::remainder(b.angle() - a.angle(), 360.0f), 90, 2);
    EXPECT_LT(glm::distance(a.position2(), b.position2()), 0.05f);
}

TEST_F(JointTool, ARopeReleasedOverItsOwnObjectHangsFromTheWorldAtTheReleasePoint) {
    Object& crate = spawn("Crate", {20, 5});
    // The same object is given at both ends. The tool must not join the crate to itself, so the
    // world takes the place of the second object.
    join(JointKind::Rope, crate, {20, 5.2f}, &crate, {20.1f, 5.1f});
    frames(1);
    const Constraint& record = records(crate).at(0);
    EXPECT_EQ(record.endObject, GlobalSetting::defaultConstraintBody);
    // For a joint to the world, the record keeps the far end relative to the crate's origin, not
    // to the start point: (20.1, 5.1) - (20, 5) = (0.1, 0.1).
    EXPECT_NEAR(record.endPoint.x, 0.1f, 1e-4f);
    EXPECT_NEAR(record.endPoint.y, 0.1f, 1e-4f);
}

TEST_F(JointTool, AHumanHangsFromARopeWithoutStretchingIt) {
    Object& human = spawn("Human", {30, 3});
    Object& head = *human.child(0);
    join(JointKind::Rope, head, head.position2(), nullptr, head.position2() + glm::vec2(0, 2));
    frames(60);
    const auto rope = head.getInChildren<RopeRender>();
    ASSERT_TRUE(rope);
    const float rest = rope->startDist;
    float longest = 0;
    // Ten seconds of swinging are watched frame by frame, since a brief stretch would not show in
    // a single look at the end. Each end is stored in its own object's space, the first in the
    // head's and the far one in the world body's, and must be turned into world space before
    // measuring.
    for (int i = 0; i < 600; ++i) {
        scene.frame(1.0f / 60);
        longest =
            std::max(longest, glm::distance(head.transformPoint(rope->localPos1),
                                            GlobalSetting::defaultConstraintBody->transformPoint(rope->localPos3)));
    }
    // The rope measures itself on its first frame, after the human has settled a little on it.
    EXPECT_NEAR(rest, 2, 0.05f);
    EXPECT_LT(longest, rest + 0.02f) << "the rope holds its length";
}

TEST_F(JointTool, ARopeRodOrSpringDraggedWhileTimeIsStoppedKeepsItsNewLength) {
    const JointKind kinds[] = {JointKind::Rope, JointKind::Rod, JointKind::Spring};
    float x = 40;
    for (JointKind kind : kinds) {
        SCOPED_TRACE(int(kind));
        Object& crate = spawn("Crate", {x, 4});
        join(kind, crate, {x, 4}, nullptr, {x, 6});
        frames(2);
        // With time stopped the physics does not pull the crate back, so moving it changes the
        // joint's length instead of working against it.
        scene.setTimeScale(0);
        for (int i = 1; i <= 10; ++i) {
            // Ten steps of 0.1 take the crate from y = 4 to y = 3, which lengthens the joint from
            // 2 to 3 below its anchor at y = 6.
            crate.setPosition(glm::vec2(x, 4 - 0.1f * float(i)));  // the finger pulls it down a unit
            frames(1);
        }
        frames(2);
        scene.setTimeScale(1);
        // A rope or rod gets a second to show that the crate really hangs at y = 6 - 3 = 3. A
        // spring gives under the crate's weight, so just its rest length is checked, right after
        // time starts again.
        frames(kind == JointKind::Spring ? 1 : 60);
        const auto joint = crate.get<DistanceJoint>();  // a spring is one too
        ASSERT_TRUE(joint);
        EXPECT_NEAR(joint->distance(), 3, 0.02f);
        if (kind != JointKind::Spring) {
            EXPECT_NEAR(crate.position2().y, 3, 0.05f) << "it hangs at the new length";
        }
        scene.setTimeScale(0);
        crate.destroy();
        frames(1);
        scene.setTimeScale(1);
        x += 4;
    }
}

TEST_F(JointTool, ARopeGoesWithItsFarObjectAndTakesItsRecordWithIt) {
    Object& a = spawn("Crate", {50, 3});
    Object& b = spawn("Crate", {52, 3});
    join(JointKind::Rope, a, {50, 3}, &b, {52, 3});
    // The rod is the control: it shares the crate with the rope and is a DistanceJoint as well, so
    // one joint and one record left over show that the loss of b took the rope and nothing else.
    join(JointKind::Rod, a, {50, 3}, nullptr, {50, 6});
    frames(2);
    b.destroy();
    frames(2);
    ASSERT_EQ(records(a).size(), 1u);
    EXPECT_EQ(records(a)[0].constraintId, int(JointKind::Rod));
    EXPECT_EQ(jointObjects(a), 1);
    EXPECT_EQ(a.getAll<DistanceJoint>().size(), 1u);
}

TEST_F(JointTool, DeletingATapTargetRemovesThatJointAloneAndDeletingAPartRemovesTheHuman) {
    Object& crate = spawn("Crate", {60, 3});
    join(JointKind::Rope, crate, {60, 3}, nullptr, {60, 6});
    join(JointKind::Spring, crate, {60, 3}, nullptr, {61, 6});
    // The tap targets can be found by their tag while the delete tool is chosen, so the kind is
    // set and frames are run before looking for them.
    tool->selectedID = int(JointKind::Delete);
    frames(2);
    const auto targets = scene.findWithTag("Constraint");
    ASSERT_EQ(targets.size(), 2u) << "both tap targets show for the delete tool";
    // For a delete, the first argument is the thing to remove: a tap target here, and a body part
    // further down.
    tool->AddConstraint(targets[0], {}, {}, int(JointKind::Delete), {}, {}, false, 0);
    frames(2);
    EXPECT_TRUE(crate.ref());
    ASSERT_EQ(records(crate).size(), 1u);
    EXPECT_EQ(jointObjects(crate), 1);
    EXPECT_EQ(crate.getAll<Joint>().size(), 1u);

    Object& human = spawn("Human", {70, 1});
    // The Ref is taken beforehand because it turns false when the object is destroyed, whereas the
    // plain reference must not be used after that.
    const Ref<Object> root = human.ref();
    tool->AddConstraint(human.child(0), {}, {}, int(JointKind::Delete), {}, {}, false, 0);
    frames(1);
    EXPECT_FALSE(root);
}

TEST_F(JointTool, ABreakableRopeSnapsUnderAHeavyLoadAndItsLineGoesWithIt) {
    Object& block = spawn("Crate", {80, 8});
    // Taken off so that the mass set further down is the test's own choice.
    block.removeComponent(*block.get<AutoMass>());
    join(JointKind::BreakableRope, block, {80, 8}, nullptr, {80, 9});
    frames(30);
    ASSERT_EQ(records(block).size(), 1u) << "a crate's weight is nothing to it";
    // At a gravity of 9.8, 800 * 9.8 gives the load named here. The 30 frames before it show that
    // the same rope holds the crate at its ordinary mass.
    block.get<RigidBody>()->setMass(800);  // 7840 N
    frames(30);
    EXPECT_TRUE(records(block).empty());
    EXPECT_EQ(jointObjects(block), 0);
    EXPECT_TRUE(block.getAll<Joint>().empty());
}

TEST_F(JointTool, RebuiltRopesAndSpringsDrawAndKeepTheirSavedLength) {
    Object& breakable = spawn("Crate", {90, 3});
    // This is the path for a saved joint: the flag is true, the far end comes as an argument
    // instead of from the pointer, and the last number is the saved length. The anchors lie 4
    // above the crates, while the saved lengths are 2.5, 3.5 and 2, so a length measured afresh
    // could not pass.
    tool->AddConstraint(breakable.ref(), GlobalSetting::defaultConstraintBody, {0, 0}, int(JointKind::BreakableRope),
                        {90, 7}, {0, 0}, true, 2.5f);
    ASSERT_TRUE(breakable.get<DistanceJoint>());
    EXPECT_FLOAT_EQ(breakable.get<DistanceJoint>()->distance(), 2.5f) << "at once";

    Object& rope = spawn("Crate", {93, 3});
    tool->AddConstraint(rope.ref(), GlobalSetting::defaultConstraintBody, {0, 0}, int(JointKind::Rope), {93, 7}, {0, 0},
                        true, 3.5f);
    Object& spring = spawn("Crate", {96, 3});
    tool->AddConstraint(spring.ref(), GlobalSetting::defaultConstraintBody, {0, 0}, int(JointKind::Spring), {96, 7},
                        {0, 0}, true, 2);
    // A new rope measures itself on its first frame. Running frames here shows that a rebuilt one
    // keeps the saved length instead.
    frames(60);
    EXPECT_FLOAT_EQ(breakable.getInChildren<RopeRender>()->startDist, 2.5f);
    EXPECT_FLOAT_EQ(rope.getInChildren<RopeRender>()->startDist, 3.5f);
    EXPECT_FLOAT_EQ(rope.get<DistanceJoint>()->distance(), 3.5f);
    EXPECT_FLOAT_EQ(spring.getInChildren<FixedSpringRender>()->startDist, 2);
    EXPECT_FLOAT_EQ(spring.get<SpringJoint>()->distance(), 2);
    for (Object* o : {&breakable, &rope, &spring})
        EXPECT_EQ(records(*o).at(0).endObject, GlobalSetting::defaultConstraintBody);
    EXPECT_FLOAT_EQ(records(rope).at(0).distance, 3.5f);
}

TEST_F(JointTool, AWireIsMadeOnceAndDeletingItUnwiresAndForgetsIt) {
    Object& machine = spawn("Crate", {100, 1});
    auto& wires = machine.add<WiredStandIn>();
    Object& lamp = spawn("Crate", {102, 1});
    // The same wire is asked for twice. The second request must add neither a target nor a record.
    join(JointKind::Wire, machine, {100, 1}, &lamp, {102, 1});
    join(JointKind::Wire, machine, {100, 1}, &lamp, {102, 1});
    frames(2);
    ASSERT_EQ(wires.activationConnects.size(), 1u);
    ASSERT_EQ(records(machine).size(), 1u);
    EXPECT_EQ(records(machine)[0].constraintId, int(JointKind::Wire));
    EXPECT_FALSE(records(machine)[0].joint);

    // The wire's record has an empty joint too, so a removal that merely compared joints would
    // match it and drop it.
    machine.get<Properties>()->RemoveConstraint({});  // what a joint object without a joint asks
    EXPECT_EQ(records(machine).size(), 1u) << "no joint's removal takes a wire's record";

    // Destroying the drawn wire must clear both places that know of it, the machine's list and its
    // record. The destruction of the far object, tried further down, has to end the same way.
    machine.getInChildren<ActivationRope>()->object().destroy();
    frames(1);
    EXPECT_TRUE(wires.activationConnects.empty());
    EXPECT_TRUE(records(machine).empty()) << "a deleted wire does not come back with the next load";

    join(JointKind::Wire, machine, {100, 1}, &lamp, {102, 1});
    frames(1);
    lamp.destroy();
    frames(2);
    EXPECT_TRUE(wires.activationConnects.empty());
    EXPECT_TRUE(records(machine).empty());
}

TEST_F(JointTool, ACopiedObjectKeepsItsRopeToTheWorldAtTheSameOffset) {
    Object& crate = spawn("Crate", {110, 4});
    join(JointKind::Rope, crate, {110, 4}, nullptr, {110.5f, 6});
    frames(5);
    // The rope's far end is 0.5 to the right of the crate and 2 above it, so the copy at (115, 4)
    // should hang from (115.5, 6). A copy that kept the world point would be tied to x = 110.5.
    Object& copy = scene.instantiate(crate, glm::vec3(115, 4, 0), 0);
    frames(2);
    const auto joint = copy.get<DistanceJoint>();
    ASSERT_TRUE(joint);
    const glm::vec2 far = joint->worldConnectedAnchor();
    EXPECT_NEAR(far.x, 115.5f, 0.05f);
    EXPECT_NEAR(far.y, 6, 0.05f);
}

}  // namespace
}  // namespace ka
