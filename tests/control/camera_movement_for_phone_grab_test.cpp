/*
 * Follows one held object from touch to release, with fingers placed in world units. While time
 * runs, the first finger carries the object through a TargetJoint; with time stopped it is placed
 * directly, since physics would not move it. A second finger turns an ordinary object with the
 * pair but aims a weapon and can fire it. Finger positions count only once a frame has run, so a
 * down or up is followed by frames before anything is checked.
 */
#include "platform/core/log.h"
#include "platform/ui/toggle.h"
#include "tests/control/touch_fixture.h"
#include "world/rigid_body_data.h"

namespace ka::test {
namespace {

using GrabByTouch = TouchControlTest;

TEST_F(GrabByTouch, AFingerHoldsAnObjectAtTheTouchedPointDragsItAndAThrowKeepsItsSpeed) {
    Object& held = crate({0, 0});
    down(1, {0.1f, 0.1f});
    frame();
    ASSERT_EQ(controller->GOtarget.get(), &held);
    // The crate stands unturned at the origin, so the touched world point and the joint's local
    // anchor have the same numbers.
    auto joint = held.get<TargetJoint>();
    ASSERT_TRUE(joint);
    EXPECT_EQ(joint->frequency, 20);
    EXPECT_NEAR(joint->anchor().x, 0.1f, 1e-4);
    EXPECT_NEAR(joint->anchor().y, 0.1f, 1e-4);

    slide(1, {0.1f, 0.1f}, {3.1f, 0.1f});
    frames(30);
    const glm::vec2 touched = held.transformPoint(joint->anchor());
    EXPECT_NEAR(touched.x, 3.1f, 0.05);
    EXPECT_NEAR(touched.y, 0.1f, 0.05);

    // A quick flick, then the finger lifts mid-motion.
    slide(1, {3.1f, 0.1f}, {5.1f, 0.1f}, 5);
    up(1);
    frame();
    frame();
    EXPECT_FALSE(controller->GOtarget);
    EXPECT_FALSE(held.get<TargetJoint>());
    EXPECT_GT(held.get<RigidBody>()->velocity().x, 5);
    const float releasedAt = held.position().x;
    frames(10);
    // At more than 5 units a second, ten frames, a sixth of a second, cover over 0.8 units; asking
    // for 0.5 leaves room for slowing down.
    EXPECT_GT(held.position().x, releasedAt + 0.5f);
}

TEST_F(GrabByTouch, WithTimeStoppedTheObjectFollowsAtItsGrabOffsetWithoutAJoint) {
    Object& held = crate({0, 0});
    scene.setTimeScale(0);
    down(1, {0.2f, 0});
    frame();
    EXPECT_FALSE(held.get<TargetJoint>());
    slide(1, {0.2f, 0}, {2.2f, 1});
    // The object keeps the offset at which it was grabbed: finger at 2.2 less 0.2 gives 2.
    EXPECT_NEAR(held.position().x, 2, 1e-3);
    EXPECT_NEAR(held.position().y, 1, 1e-3);

    EXPECT_EQ(held.get<RigidBody>()->velocity(), glm::vec2(0));

    // With the snap toggle on, the object lands on the quarter-unit grid.
    Toggle& toggle = scene.create("Snap").add<Toggle>();
    toggle.setIsOnWithoutNotify(true);
    controller->snapToggle = toggle.ref<Toggle>();
    // The offset comes off before snapping: 2.53 - 0.2 = 2.33 is 9.32 quarters, so 9 of them,
    // 2.25; 1.1 is 4.4 quarters, so 1.
    slide(1, {2.2f, 1}, {2.53f, 1.1f});
    EXPECT_FLOAT_EQ(held.position().x, 2.25f);
    EXPECT_FLOAT_EQ(held.position().y, 1);
}

TEST_F(GrabByTouch, TwoFingersTurnTheHeldObjectWithTheFingerPairAndItStaysTurnedOnOneFinger) {
    Object& held = crate({0, 0});
    down(1, {0, 0});
    frame();
    down(2, {2, 0});
    frame();
    EXPECT_TRUE(controller->startRotating);
    // The second finger circles the first at 2 units in steps of ten degrees, and the object must
    // turn by the same angle. The joint and body need some frames to catch up, hence the frames
    // after the loop and the tolerance of 2 degrees.
    for (int degrees = 10; degrees <= 90; degrees += 10) {
        const float a = glm::radians(float(degrees));
        moveTo(2, {2 * std::cos(a), 2 * std::sin(a)});
        frame();
    }
    frames(10);
    EXPECT_NEAR(held.angle(), 90, 2);
    up(2);
    frames(20);
    EXPECT_NEAR(held.angle(), 90, 2);
}

TEST_F(GrabByTouch, AHeldWeaponAimsAtTheSecondFingerAndFiresFromHalfAScreenOfSpread) {
    Object& gun = crate({-4, 0});
    gun.tag = "Weapon";
    addByName(gun, "Gun");
    down(1, {-4, 0});
    frame();
    down(2, {2, 0});  // 300 of 1000 pixels away: 0.3 of the screen
    frame();
    EXPECT_NEAR(gun.angle(), 0, 1e-3);  // no turn on the first two-finger frame
    frames(10);
    EXPECT_FALSE(shooting(gun));

    moveTo(2, {6, 2});  // 0.5 across and 0.2 up: a spread of 0.54
    frames(15);
    EXPECT_TRUE(shooting(gun));
    // From the gun at (-4, 0) to the finger at (6, 2).
    const glm::vec2 toFinger = glm::normalize(glm::vec2(10, 2));
    EXPECT_NEAR(glm::dot(gun.right(), toFinger), 1, 1e-3);

    up(2);
    frames(2);  // the frame in which the finger lifts still has two touches
    EXPECT_FALSE(shooting(gun));
}

TEST_F(GrabByTouch, AMirroredWeaponTurnsAHalfTurnFurtherSoItsFrontStillFacesTheFinger) {
    Object& gun = crate({-4, 0});
    gun.tag = "Weapon";
    gun.setLocalScale({-1, 1, 1});
    down(1, {-4, 0});
    frame();
    down(2, {2, 3});
    frames(20);
    // Mirroring puts the front on the -right() side. The finger lies at about 26.6 degrees, so the
    // gun must stand at about 206.6.
    const glm::vec2 toFinger = glm::normalize(glm::vec2(6, 3));
    EXPECT_NEAR(glm::dot(-gun.right(), toFinger), 1, 1e-3);
}

TEST_F(GrabByTouch, AWeldedPartIsCarriedByItsRootAndAPartWithoutItsOwnBodyByItsParent) {
    Object& root = crate({0, 0});
    Object& welded = scene.create("Welded", root.ref());
    welded.add<BoxCollider>().setSize({0.5f, 0.5f});
    welded.add<RigidBodyData>();
    welded.setPosition(glm::vec3(3, 0, 0));
    // The touch lands on the welded child, 3 units from the root, yet the joint must go on the
    // root, which has the body. That joint is stiffer than the 20 of a plain crate, and its force
    // is limited.
    down(1, {3, 0});
    frame();
    EXPECT_EQ(controller->GOtarget.get(), &root);
    EXPECT_EQ(root.get<TargetJoint>()->frequency, 200);
    EXPECT_EQ(root.get<TargetJoint>()->maxForce, 1000);
}

TEST_F(GrabByTouch, MissingPiecesSkipTheStep) {
    // Opened before the first touch, so that the count at the end covers all the cases below.
    LogCapture log;
    // A welded part whose root has neither a body nor children of its own to carry.
    Object& orphan = scene.create("Orphan");
    orphan.add<BoxCollider>().setSize({0.5f, 0.5f});
    orphan.add<RigidBodyData>();
    orphan.setPosition(glm::vec3(3, 0, 0));
    tap({3, 0});
    EXPECT_FALSE(controller->GOtarget);

    // The held object is destroyed in the middle of a two-finger gesture.
    Object& held = crate({0, 0});
    // The tag sends the two-finger gesture down the aiming path, which then loses its object while
    // both fingers are still down.
    held.tag = "Weapon";
    down(1, {0, 0});
    frame();
    down(2, {3, 3});
    frame();
    held.destroy();
    moveTo(2, {4, 3});
    frames(3);
    up(2);
    moveTo(1, {1, 0});
    frames(3);
    up(1);
    frames(3);

    // No touch at all.
    controller->MoveObject();
    // These are called directly, outside a frame, with every finger lifted, so each must cope with
    // having no touch to read.
    controller->Rotate();
    controller->RotatePaused();
    controller->ContextMenuOpen();
    EXPECT_EQ(log.count(LogLevel::Exception), 0);
}

}  // namespace
}  // namespace ka::test
