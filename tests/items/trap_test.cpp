// The bear trap as the content makes it: set, it snaps shut on the first leg in its pan, wounds the part with 130,
// breaks its bone and holds it; "Active" does nothing during the cool-down, and after it lets the leg go at once and
// sets the trap again, which meets the leg once more 0.4 s later.
#include "items/melee/trap.h"
#include "humans/human_controller.h"
#include "items/melee_fixture.h"

namespace ka::test {
namespace {

using Traps = MeleeTest;

TEST_F(Traps, ABearTrapCatchesALegHoldsItAndLetsGoOnActiveOnceItsCoolDownIsOver) {
    Object& man = spawn("Human", {30, 0.9f});
    Object& foot = *man.findChild("Head/UpperBody/MiddleBody/LowerBody/UpperLegFront/LowerLegFront/FootFront");
    Trap& trap = *spawn("Bear Trap", {33, 3}).get<Trap>();
    frames(3);
    ASSERT_TRUE(trap.thisCollider);
    EXPECT_TRUE(trap.activated);
    EXPECT_FALSE(trap.trapped);

    // Set down under the foot: it snaps shut on it.
    trap.object().setPosition(foot.position2() - glm::vec2(0, 0.1f));
    frames(2);
    ASSERT_TRUE(trap.trapped);
    ASSERT_TRUE(trap.fixedJoint);
    const Ref<RigidBody> caught = trap.fixedJoint->connectedBody();
    ASSERT_TRUE(caught);
    HumanController& part = *caught->object().get<HumanController>();
    EXPECT_TRUE(part.object().isDescendantOf(man));
    EXPECT_FLOAT_EQ(part.health, 0);  // 130 takes it all
    EXPECT_TRUE(part.isBoneBreak);
    const Ref<Collider> shin = caught->object().get<Collider>();
    EXPECT_TRUE(physics.isIgnoring(*trap.thisCollider, *shin));
    EXPECT_TRUE(physics.isIgnoring(*trap.part1->get<Collider>(), *shin));
    frames(10);
    EXPECT_GT(std::abs(trap.part1->localAngle()), 60.0f);  // the jaws swung up

    // Within its cool-down it stays shut.
    trap.Active();
    frames(2);
    EXPECT_TRUE(trap.fixedJoint);

    frames(100);
    trap.Active();
    EXPECT_FALSE(trap.fixedJoint);  // let go at once
    EXPECT_TRUE(trap.trapped);
    EXPECT_TRUE(physics.isIgnoring(*trap.thisCollider, *shin));
    frames(25);  // 0.5 s
    EXPECT_FALSE(trap.trapped);
    EXPECT_TRUE(trap.activated);  // the jaws lie open again
    EXPECT_FALSE(physics.isIgnoring(*trap.thisCollider, *shin));
    EXPECT_FALSE(physics.isIgnoring(*trap.part2->get<Collider>(), *shin));
    noFaults();
}

}  // namespace
}  // namespace ka::test
