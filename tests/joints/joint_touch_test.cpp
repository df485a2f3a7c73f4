// The joint tool's touch flow in the playground, through the driver's fingers: where a joint may start, a second
// finger finishing a rope, the red tint of a joint under the delete tool, the rotate handle, and the menu on a 4:3
// screen.
#include <gtest/gtest.h>

#include "joints/constraint_controller.h"
#include "joints/constraint_lines.h"
#include "platform/render/sprite_renderer.h"
#include "support/driven_game.h"
#include "world/properties.h"

namespace ka {
namespace {

struct JointTouch : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(game.loaded());
        game.run(R"({"do":"scene","name":"Playground","map":"Flatgrass"})");
        game.step(10);
        tool = game.engine().scene().findByName("ConstraintButton")->get<ConstraintController>();
        ASSERT_TRUE(tool);
        game.run(R"({"do":"call","component":"SlowMotion","id":)" + id("Playground Interface") +
                 R"(,"method":"Toggle"})");  // time stops, so that nothing falls while it is joined
        game.step(60);
    }
    std::string id(const char* name) { return std::to_string(game.engine().scene().findByName(name)->id()); }
    // Returns the object by the first id in the driver's answer. The check for a tutorial comes
    // after the spawn and waits 40 frames each time, so that the window has time to appear or to
    // close. Four looks are the limit, so a window that stays open cannot hang the test.
    Object& spawn(const char* entry, glm::vec2 at) {
        const Value answer = game.run(R"({"do":"spawn","entry":")" + std::string(entry) + R"(","at":[)" +
                                      std::to_string(at.x) + "," + std::to_string(at.y) + "]}");
        // The first spawns show a first-use tutorial over the world: read, and closed.
        for (int i = 0; i < 4; ++i) {
            game.step(40);
            bool shown = false;
            for (const Value& c : game.controls()) shown = shown || c.find("name")->asString() == "Close";
            if (!shown) break;
            game.tap("Close");
        }
        return *game.engine().scene().findById(uint64_t((*answer.find("ids"))[0].asInt()));
    }
    // Takes world coordinates and turns them into screen ones at each call, so the touch lands
    // right wherever the camera is by then. The step gives each phase a frame of its own.
    void finger(int n, const char* phase, glm::vec2 world) {
        const glm::vec2 s = Camera::main()->worldToScreen(world);
        game.run(R"({"do":"touch","finger":)" + std::to_string(n) + R"(,"phase":")" + phase + R"(","at":[)" +
                 std::to_string(s.x) + "," + std::to_string(s.y) + "]}");
        game.step(1);
    }
    // Goes through the middle, so the tool sees a finger on the move and not a jump from start to
    // end.
    void stroke(glm::vec2 from, glm::vec2 to) {
        finger(0, "down", from);
        finger(0, "move", (from + to) * 0.5f);
        finger(0, "move", to);
        finger(0, "up", to);
        game.step(1);
    }
    static size_t records(Object& o) { return o.get<Properties>()->constraints.size(); }

    testing::DrivenGame game;
    Ref<ConstraintController> tool;
};

TEST_F(JointTouch, AFingerOnEmptySpaceStartsNothingAndOneOnAnObjectDrawsAPreview) {
    Object& crate = spawn("Crate", {12, 5});
    tool->selectedID = int(JointKind::Rope);
    // The stroke ends on the crate, which shows that the start alone decides whether there is a
    // joint.
    stroke({14, 6}, {12, 5});
    EXPECT_EQ(records(crate), 0u);
    EXPECT_FALSE(tool->trg);

    finger(0, "down", {12, 5});
    EXPECT_EQ(crate.get<SpriteRenderer>()->color, glm::vec4(0, 1, 1, 1)) << "the start is tinted";
    finger(0, "move", {13, 6});
    ASSERT_TRUE(tool->lastRopePreview) << "a preview follows the finger";
    finger(0, "up", {13, 6});
    EXPECT_FALSE(tool->lastRopePreview);
    EXPECT_EQ(crate.get<SpriteRenderer>()->color, glm::vec4(1, 1, 1, 1));
    // The finger was lifted over empty space, so this one record is a rope to the world.
    EXPECT_EQ(records(crate), 1u);
}

TEST_F(JointTouch, AFingerOnAChildWithoutABodyStartsOnItsRootEvenWithoutAPicture) {
    Scene& scene = game.engine().scene();
    Object& root = scene.create("Frame");
    root.setPosition(glm::vec2(12, 5));
    // The arm below has a collider but no body, so the touch hits the arm while the joint has to
    // go on the root. The root needs Properties, since the records are kept there. Neither has a
    // sprite, so there is nothing to tint.
    root.add<RigidBody>();
    root.add<Properties>();
    Object& arm = scene.create("Arm", root.ref());
    arm.setPosition(glm::vec2(12.5f, 5));
    arm.add<BoxCollider>().setSize({0.4f, 0.4f});
    game.step(1);
    tool->selectedID = int(JointKind::Rope);
    finger(0, "down", {12.5f, 5});
    EXPECT_EQ(tool->trg, root.ref());
    ASSERT_TRUE(tool->lastRopePreview);
    EXPECT_EQ(tool->lastRopePreview->get<RopePreviewRender>()->parent1, arm.ref()) << "the preview starts at the arm";
    finger(0, "move", {12.5f, 7});
    finger(0, "up", {12.5f, 7});
    ASSERT_EQ(records(root), 1u);
    // The start point is where the finger touched, in the root's space and not the arm's: 12.5 -
    // 12 = 0.5.
    EXPECT_NEAR(root.get<Properties>()->constraints[0].startPoint.x, 0.5f, 1e-3f);
}

TEST_F(JointTouch, ASecondFingerFinishesTheRopeAtOnce) {
    Object& a = spawn("Crate", {10, 5});
    Object& b = spawn("Crate", {13, 5});
    tool->selectedID = int(JointKind::Rope);
    finger(0, "down", {10, 5});
    finger(0, "move", {11.5f, 5});
    finger(1, "down", {13, 5});  // the pointer is the last finger down
    // Both fingers are still down here, so it was the second touch that finished the rope.
    ASSERT_EQ(records(a), 1u);
    EXPECT_EQ(a.get<Properties>()->constraints[0].endObject, b.ref());
    EXPECT_FALSE(tool->lastRopePreview);
    finger(1, "up", {13, 5});
    // This finger lifts over empty space. Had the tool kept its start, that would leave a second
    // rope, to the world.
    finger(0, "up", {11.5f, 5});
    EXPECT_EQ(records(a), 1u) << "lifting the fingers makes nothing more";
}

TEST_F(JointTouch, UnderTheDeleteToolAJointTurnsRedAndLiftingThereDeletesOnlyIt) {
    Object& crate = spawn("Crate", {12, 5});
    tool->selectedID = int(JointKind::Rope);
    stroke({12, 5}, {11, 7});
    stroke({12, 5}, {13, 7});
    tool->selectedID = int(JointKind::Delete);
    game.step(2);
    Ref<Object> target;
    // The tag search covers the whole scene, so the targets are narrowed to this crate's. Either
    // of its two ropes will do.
    for (const auto& t : game.engine().scene().findWithTag("Constraint"))
        if (t->isDescendantOf(crate)) target = t;
    ASSERT_TRUE(target);
    // Copied now, because the target is gone after the lift.
    const glm::vec2 at = target->position2();
    finger(0, "down", at);
    finger(0, "move", at + glm::vec2(0.1f, 0));
    // The alpha is left out of the comparison, as only the tint matters here.
    EXPECT_EQ(glm::vec3(target->get<SpriteRenderer>()->color), glm::vec3(1, 0, 0));
    finger(0, "up", at + glm::vec2(0.1f, 0));
    game.step(2);
    EXPECT_FALSE(target);
    EXPECT_TRUE(crate.ref());
    EXPECT_EQ(records(crate), 1u);
}

TEST_F(JointTouch, TheRotateHandleComesForATapOnAnObjectAndGoesWithTheKind) {
    Object& a = spawn("Crate", {10, 5});
    tool->selectedID = int(JointKind::Rotate);
    // A tap on empty space comes first, to show that the handle needs an object under the finger.
    stroke({12, 5}, {12.1f, 5});
    EXPECT_FALSE(tool->thisBall);
    stroke({10, 5}, {10.1f, 5});
    ASSERT_TRUE(tool->thisBall);
    EXPECT_TRUE(a.get<Properties>()->levitate);
    // A Ref of the test's own tells whether the handle object itself was destroyed, and not just
    // whether the tool let go of it.
    const Ref<Object> ball = tool->thisBall;
    tool->selectedID = int(JointKind::Rope);
    game.step(2);
    EXPECT_FALSE(ball);
}

TEST_F(JointTouch, TheOpenJointMenuFitsAFourByThreeScreen) {
    testing::DrivenGame square({1024, 768});
    square.run(R"({"do":"scene","name":"Playground"})");
    square.step(10);
    square.tap("Joints");
    square.step(40);
    int entries = 0;
    for (const Value& c : square.controls()) {
        const Value& r = *c.find("rect");
        const std::string name = c.find("name")->asString();
        if (name == "Rope" || name == "Wire" || name == "Breakable pin" || name == "Joint Snap") {
            ++entries;
            // The rect holds left, top, width and height, so the far edge is the sum of two
            // entries.
            EXPECT_TRUE(r[0].asFloat() >= 0 && r[0].asFloat() + r[2].asFloat() <= 1024) << name;
            EXPECT_TRUE(r[1].asFloat() >= 0 && r[1].asFloat() + r[3].asFloat() <= 768) << name;
        }
    }
    // Without this count, a menu that failed to open would pass, as the loop would have nothing to
    // check.
    EXPECT_EQ(entries, 4);
    square.tap("Wire");
    square.step(40);
    EXPECT_EQ(square.engine().scene().findByName("ConstraintButton")->get<ConstraintController>()->selectedID,
              int(JointKind::Wire));
}

}  // namespace
}  // namespace ka
