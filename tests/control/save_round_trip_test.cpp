// Contraptions that come back as they were wherever they are spawned, mirrored or not: every joint kind, objects
// parented to others, frozen, weightless and passing-through objects, and machines that stay wired.
#include <cmath>

#include "control/context_menu.h"
#include "machines/button_m.h"
#include "machines/motor_wheel.h"
#include "machines/thruster.h"
#include "platform/physics/joint.h"
#include "platform/physics/rigid_body.h"
#include "save_fixture.h"
#include "world/rigid_body_data.h"

namespace ka::test {
namespace {

/// A point of the world as its object sees it: the same numbers on a mirrored copy, wherever it stands.
glm::vec2 seenFrom(const Object& o, glm::vec2 world) { return o.inverseTransformPoint(world); }

// Joins two objects, notes where the joint holds, saves and destroys them, then loads them
// elsewhere and compares. Nine joint kinds, each to another object and to the world, make 18
// set-ups, and each is loaded plain and mirrored.
TEST_F(SaveSystemTest, EveryJointKindComesBackHoldingWhereItHeld) {
    const JointKind kinds[] = {JointKind::Rope,         JointKind::BreakableRope, JointKind::Rod,
                               JointKind::BreakableRod, JointKind::Weld,          JointKind::BreakableWeld,
                               JointKind::Spring,       JointKind::Pin,           JointKind::BreakablePin};
    for (const JointKind kind : kinds)
        for (const bool toWorld : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "kind " << int(kind) << (toWorld ? " to the world" : " between two"));
            // A turned and resized crate, frozen so that nothing moves while it is measured.
            Object& a = place("Crate", {0, 0}, 30);
            // The uneven scale makes a mix-up between local and scaled distances visible: the
            // crate's point (0.2, 0.1) lies at (0.3, 0.075) from its centre before the turn.
            a.setLocalScale({1.5f, 0.75f, 1});
            Object& b = place("Plank", {2.5f, 0.5f});
            a.get<Properties>()->Freeze();
            b.get<Properties>()->Freeze();
            frames(1);
            // The default constraint body stands in for the world. It is neither saved nor
            // destroyed here, so a joint to the world must come back tied to this same body.
            const Ref<Object> far = toWorld ? GlobalSetting::defaultConstraintBody : b.ref();
            // A pin goes in with a tap: both its points are the same point of the crate.
            const bool pin = kind == JointKind::Pin || kind == JointKind::BreakablePin;
            const glm::vec2 from(0.2f, 0.1f);
            const glm::vec2 endPos = pin ? from : toWorld ? glm::vec2(1.4f, 2) : glm::vec2(-0.3f, 0.05f);
            jointTool().AddConstraint(a.ref(), far, from, int(kind), endPos, {0, 0}, true, 2.5f);
            frames(1);
            // The joint is recorded on the first object passed to the tool, which is why the
            // loaded crate, made[0], is the one examined later.
            ASSERT_EQ(a.get<Properties>()->constraints.size(), 1u);
            const Joint* joint = a.get<Properties>()->constraints[0].joint.get();
            ASSERT_TRUE(joint);
            const glm::vec2 near = seenFrom(a, joint->worldAnchor());
            // The far end is also expressed in the crate's coordinates, so it can be compared
            // after loading without regard to where the copy stands or which way it faces.
            const glm::vec2 farEnd = seenFrom(a, joint->worldConnectedAnchor());
            // Null for kinds that are not distance joints. Their length stays 0 and is not
            // compared.
            const auto* held = dynamic_cast<const DistanceJoint*>(joint);
            const float length = held ? held->distance() : 0;
            ASSERT_TRUE(saves().SaveSelection({a.ref(), b.ref()}, "Joined"));
            a.destroy();
            b.destroy();
            frames(1);
            for (const bool flipped : {false, true}) {
                SCOPED_TRACE(flipped ? "mirrored" : "as saved");
                const auto made = loadInto("Joined.zuvsave", {-12, 6}, flipped);
                ASSERT_EQ(made.size(), 2u);
                const auto& back = made[0]->get<Properties>()->constraints;
                ASSERT_EQ(back.size(), 1u);
                EXPECT_EQ(back[0].constraintId, int(kind));
                // Between two objects the joint must lead to the newly loaded plank, since the old
                // one is gone.
                EXPECT_EQ(back[0].endObject, toWorld ? far : made[1]);
                const Joint* j = back[0].joint.get();
                ASSERT_TRUE(j);
                EXPECT_NEAR(glm::distance(seenFrom(*made[0], j->worldAnchor()), near), 0, 0.02f);
                EXPECT_NEAR(glm::distance(seenFrom(*made[0], j->worldConnectedAnchor()), farEnd), 0, 0.02f);
                // The original joint went with its crate, so this pointer merely tells that the
                // kind had a length. The value to compare was copied beforehand.
                if (held) {
                    EXPECT_NEAR(dynamic_cast<const DistanceJoint*>(j)->distance(), length, 1e-3f);
                }
                for (const auto& o : made) o->destroy();
                frames(1);
            }
        }
    EXPECT_EQ(errorLines(), 0);
}

TEST_F(SaveSystemTest, FrozenWeightlessAndPassingThroughObjectsStaySo) {
    Object& frozen = place("Crate", {0, 0});
    Object& weightless = place("Ball", {1.5f, 0});
    Object& ghost = place("Plank", {3, 0});
    frozen.get<Properties>()->Freeze();
    weightless.get<Properties>()->gravity = false;
    ghost.setLayer(ContextMenu::noCollideLayer);
    frames(1);
    ASSERT_TRUE(saves().SaveSelection({frozen.ref(), weightless.ref(), ghost.ref()}, "States"));
    for (Object* o : {&frozen, &weightless, &ghost}) o->destroy();
    frames(1);
    for (const bool flipped : {false, true}) {
        SCOPED_TRACE(flipped);
        const auto made = loadInto("States.zuvsave", {8, 8}, flipped);
        ASSERT_EQ(made.size(), 3u);
        // The reference is where the crate stands just after loading, not where it was saved. Over
        // the next 30 frames a crate that had lost its freeze would fall away from it.
        const glm::vec2 frozenAt = made[0]->position2();
        frames(30);
        EXPECT_TRUE(made[0]->get<Properties>()->freezed);
        EXPECT_NEAR(glm::distance(made[0]->position2(), frozenAt), 0, 1e-4f);
        EXPECT_FALSE(made[1]->get<Properties>()->gravity);
        // The plank's gravity and the crate's layer are checked the other way round, so a state
        // that spread to its neighbours in the file would be caught.
        EXPECT_TRUE(made[2]->get<Properties>()->gravity);
        EXPECT_EQ(made[2]->layer(), ContextMenu::noCollideLayer);
        EXPECT_NE(made[0]->layer(), ContextMenu::noCollideLayer);
        for (const auto& o : made) o->destroy();
        frames(1);
    }
}

TEST_F(SaveSystemTest, AnObjectParentedToAnotherComesBackParented) {
    Object& base = place("Plank", {0, 0}, 10);
    Object& top = place("Crate", {0.4f, 0.6f}, 20);
    Object& ball = place("Ball", {-0.5f, 0.7f});
    Object& thruster = place("Thruster", {1.2f, -0.3f});
    thruster.getInChildren<Thruster>()->force = 7.5f;
    top.setLocalScale({0.8f, 0.8f, 1});
    frames(1);
    // Parented as the context menu parents: the crate onto the plank, the ball onto the crate.
    const auto weld = [](Object& what, Object& onto) {
        // The order counts: the body's data is remembered while there is still a body, and the
        // object is parented after its own body is gone.
        what.add<RigidBodyData>().Remember();
        what.removeComponent(*what.get<RigidBody>());
        what.setParent(onto.ref(), true);
    };
    // This makes a tree two levels deep: the plank carries the crate and the thruster, and the
    // crate carries the ball. The crate is attached before the thruster, which makes them children
    // 0 and 1 in the checks below.
    weld(top, base);
    weld(ball, top);
    weld(thruster, base);
    frames(1);
    const glm::vec2 topSeen = seenFrom(base, top.position2());
    // The ball is measured from the plank although it hangs on the crate, so an error in either
    // level would move it.
    const glm::vec2 ballSeen = seenFrom(base, ball.position2());
    // Selecting the plank alone is enough, as whatever is parented to it is saved along with it.
    ASSERT_TRUE(saves().SaveSelection({base.ref()}, "Stack"));
    const auto file = saves().Build({base.ref()});
    const auto& parts = file.saveObjectContainers.at(0).saveObjectChildren;
    // Three records for crate, ball and thruster: the ball is listed beside the crate although it
    // hangs under it, so the list is flat and the tree has to be rebuilt from it.
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0].objectId, saves().indexOf(saves().objectsIDs[0].object)) << "the crate's record names it";
    base.destroy();
    frames(1);
    for (const bool flipped : {false, true}) {
        SCOPED_TRACE(flipped);
        const auto made = loadInto("Stack.zuvsave", {5, 5}, flipped);
        // One top-level object, because the other three come back below the plank.
        ASSERT_EQ(made.size(), 1u);
        Object& plank = *made[0];
        ASSERT_EQ(plank.childCount(), 2u);
        Object& crate = *plank.child(0);
        ASSERT_TRUE(plank.child(1)->getInChildren<Thruster>());
        EXPECT_FLOAT_EQ(plank.child(1)->getInChildren<Thruster>()->force, 7.5f)
            << "a parented machine keeps its settings";
        ASSERT_EQ(crate.childCount(), 1u);
        Object& rebuilt = *crate.child(0);
        EXPECT_EQ(crate.get<Properties>()->objectId, 0);
        EXPECT_FALSE(crate.get<RigidBody>()) << "held by its parent's body, as parenting holds it";
        EXPECT_TRUE(crate.get<RigidBodyData>());
        EXPECT_NEAR(glm::distance(seenFrom(plank, crate.position2()), topSeen), 0, 1e-3f);
        EXPECT_NEAR(glm::distance(seenFrom(plank, rebuilt.position2()), ballSeen), 0, 1e-3f);
        // The sign is dropped because mirroring may show up as a negative x scale. The size must
        // be 0.8 either way.
        EXPECT_NEAR(std::fabs(crate.localScale().x), 0.8f, 1e-4f);
        frames(30);
        // Measured from the plank, so the whole stack may fall during the 30 frames as long as the
        // crate does not shift on it.
        EXPECT_NEAR(glm::distance(seenFrom(plank, crate.position2()), topSeen), 0, 1e-3f) << "and stays there";
        plank.destroy();
        frames(1);
    }
    EXPECT_EQ(errorLines(), 0);
}

TEST_F(SaveSystemTest, AButtonWiredToTwoMotorsStillStartsThem) {
    Object& front = place("Motor Wheel", {0.8f, 0.29f});
    Object& back = place("Motor Wheel", {-0.8f, 0.29f});
    Object& button = place("Button", {4, 0.1f});
    // The wires start at the button and are added front wheel first, so the button holds two
    // constraints in that order and the wheels hold none of these.
    for (Object* wheel : {&front, &back})
        jointTool().AddConstraint(button.ref(), wheel->ref(), {0, 0}, int(JointKind::Wire), {0, 0}, {0, 0}, true, 0);
    frames(1);
    ASSERT_TRUE(saves().SaveSelection({front.ref(), back.ref(), button.ref()}, "Wired"));
    for (Object* o : {&front, &back, &button}) o->destroy();
    frames(1);
    for (const bool flipped : {false, true}) {
        SCOPED_TRACE(flipped);
        const auto made = loadInto("Wired.zuvsave", {15, 0.5f}, flipped);
        ASSERT_EQ(made.size(), 3u);
        const auto& wires = made[2]->get<Properties>()->constraints;
        ASSERT_EQ(wires.size(), 2u);
        EXPECT_EQ(wires[0].endObject, made[0]);
        EXPECT_EQ(wires[1].endObject, made[1]);
        // A wire is kept in two places, the constraint that records it and the button's own list
        // of what it switches. Both must lead to the new wheels, in the order they were wired.
        const auto& connects = made[2]->get<ButtonM>()->activationConnects;
        ASSERT_EQ(connects.size(), 2u);
        EXPECT_EQ(connects[0], made[0]);
        EXPECT_EQ(connects[1], made[1]);
        // A finger pushes the cap down into its housing: each press switches both motors together.
        const Ref<Object> cap = made[2]->findChild("Cap");
        ASSERT_TRUE(cap);
        int switched = 0;
        float was = made[0]->get<MotorWheel>()->activationInput;
        for (int i = 0; i < 20; ++i) {
            // The speed is set again before every frame, so the cap keeps being pushed whatever
            // its housing does to it in between.
            cap->get<RigidBody>()->setVelocity({0, -3});
            frames(1);
            const float now = made[0]->get<MotorWheel>()->activationInput;
            EXPECT_EQ(now, made[1]->get<MotorWheel>()->activationInput);
            // Counts changes, not presses: inputs of 0, 1, 1, 0 over successive frames add 2. The
            // exact number depends on how the cap moves, so the check below asks for at least one.
            switched += now != was;
            was = now;
        }
        EXPECT_GT(switched, 0);
        for (const auto& o : made) o->destroy();
        frames(1);
    }
    EXPECT_EQ(errorLines(), 0);
}

}  // namespace
}  // namespace ka::test
