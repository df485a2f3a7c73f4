/*
 * Drives a rotate handle with simulated touches and checks what it does to its target. A handle is
 * built on the main canvas, given its target, and needs a frame before its offset and screen
 * position can be read. Dragging it then changes the offset, which sets the target's angle and,
 * for a weapon, whether it shoots.
 */
#include "control/rotate_object.h"
#include "tests/control/touch_fixture.h"

namespace ka::test {
namespace {

struct RotateHandle : TouchControlTest {
    RotateObject& handleFor(Object& target) {
        Object& o = scene.create("Rotate Handle", controller->mainCanvas);
        o.add<Rect>();
        RotateObject& handle = o.add<RotateObject>();
        handle.trg = target.ref();
        return handle;
    }
    /// Drags the handle to a world point with one finger.
    void dragTo(RotateObject& handle, glm::vec2 world) {
        // The frame after the touch lets the controller take it in before Drag reads it.
        down(1, world);
        frame();
        handle.Drag();
        up(1);
        frame();
    }
};

TEST_F(RotateHandle, ItGrowsInFrontOfTheObjectAndTurnsTheObjectsAxisTowardItself) {
    Object& target = crate({1, 0});
    target.setAngle(90);
    RotateObject& handle = handleFor(target);
    frame();
    // At 90 degrees the crate's x axis points up, so from (1, 0) the handle stands at (1, 1).
    EXPECT_NEAR(handle.positionAddition.x, 0, 1e-5);
    EXPECT_NEAR(handle.positionAddition.y, 1, 1e-5);
    EXPECT_NEAR(glm::distance(glm::vec2(handle.object().position()), screenOf({1, 1})), 0, 1e-3);
    frames(30);
    EXPECT_EQ(handle.object().get<Rect>()->size(), RotateObject::openScale);

    scene.setTimeScale(0);
    dragTo(handle, {-2, 0});
    // From (1, 0) to (-2, 0) is (-3, 0), which points at 180 degrees. Adding 720 lets an angle of
    // -180 pass too.
    EXPECT_EQ(handle.positionAddition, glm::vec2(-3, 0));
    EXPECT_NEAR(std::fmod(target.angle() + 720, 360.0f), 180, 1e-3);

    handle.Close();
    frames(30);
    EXPECT_EQ(handle.object().get<Rect>()->size(), glm::vec2(0));
    EXPECT_FALSE(handle.object().destroyed());
}

TEST_F(RotateHandle, AHandleTwoUnitsOrMoreFromAWeaponFiresItAndRemovingItStops) {
    Object& gun = crate({0, 0});
    gun.tag = "Weapon";
    addByName(gun, "Gun");
    RotateObject& handle = handleFor(gun);
    frame();
    EXPECT_FALSE(shooting(gun));  // one unit away
    dragTo(handle, {0, 2.5f});
    EXPECT_TRUE(shooting(gun));
    dragTo(handle, {0, 1.5f});
    EXPECT_FALSE(shooting(gun));
    // Exactly two units away, the limit itself, still fires.
    dragTo(handle, {2, 0});
    EXPECT_TRUE(shooting(gun));
    handle.object().destroy();
    frame();
    EXPECT_FALSE(shooting(gun));

    const Ref<Object> second = handleFor(gun).objectRef();
    frame();
    gun.destroy();
    frames(2);
    EXPECT_FALSE(second);  // a handle whose object is gone removes itself
}

}  // namespace
}  // namespace ka::test
