/*
 * Pans, zooms and shakes the playground camera and checks where it stands afterwards. The pan and
 * pinch tests give touchInput() contacts in screen pixels and run a frame after each change, so
 * the controller meets every position in turn. Pinching changes the camera's size, and the depth
 * is derived from that size. The last test needs no scene and checks the rounding of snapped()
 * alone.
 */
#include "control/snapping.h"
#include "tests/control/touch_fixture.h"

namespace ka::test {
namespace {

using CameraByTouch = TouchControlTest;

TEST_F(CameraByTouch, OneFingerOnEmptySpaceDragsTheWorldAndTheCameraStopsAtMinusItsSize) {
    // Screen positions: the camera moves under the finger.
    touchInput().contactDown(1, {500, 250});
    frame();
    for (int i = 1; i <= 10; ++i) {
        touchInput().contactMove(1, glm::vec2(500, 250) + glm::vec2(10, 5) * float(i));
        frame();
    }
    // The world point first touched stays under the finger: 100 by 50 pixels are 2 by 1 units.
    EXPECT_NEAR(camera->object().position().x, -2, 1e-3);
    EXPECT_NEAR(camera->object().position().y, -1, 1e-3);
    EXPECT_EQ(camera->object().position().z, -10);
    EXPECT_NEAR(glm::distance(worldOf({600, 300}), glm::vec2(0)), 0, 1e-3);

    // Another 400 pixels would be 8 more units, to x = -10, but the camera is held at minus its
    // size, -5.
    for (int i = 1; i <= 10; ++i) {
        touchInput().contactMove(1, glm::vec2(600 + 40 * i, 300));
        frame();
    }
    EXPECT_FLOAT_EQ(camera->object().position().x, -camera->size);
    touchInput().contactUp(1, {1000, 300});
    frame();

    controller->maxPos = {1, 1};
    camera->object().setPosition(glm::vec3(7, 7, -10));
    frame();
    EXPECT_EQ(camera->object().position(), glm::vec3(1, 1, -10));
}

TEST_F(CameraByTouch, PinchZoomsWithinItsLimitsAndTheDepthFollowsTheZoom) {
    controller->scrollSensitivity = 10;  // 100 pixels of pinch per world unit of size
    struct Case {
        float halfSpan;  // pixels from the centre to each finger, after the move
        float size;
        float depth;
    };
    // The cases run in order within one gesture, each starting from the size the last one left.
    // Spreading from 200 to 1200 pixels asks for 5 - 10 = -5 and stops at 0.5; closing to 0 then
    // asks for 12.5. The depth runs from -10 at size 0.5 to -20 at size 10.
    const Case cases[] = {
        {150, 4, -10 - 10 * 3.5f / 9.5f},  // 200 pixels apart become 300: 1 unit closer
        {100, 5, -10 - 10 * 4.5f / 9.5f},  // and back
        {600, 0.5f, -10},                  // fully in
        {0, 0.5f + 12, -20},               // fully out (clamped to 10)
    };
    touchInput().contactDown(1, {400, 250});
    touchInput().contactDown(2, {600, 250});
    frame();
    for (const Case& c : cases) {
        touchInput().contactMove(1, {500 - c.halfSpan, 250});
        touchInput().contactMove(2, {500 + c.halfSpan, 250});
        frame();
        EXPECT_FLOAT_EQ(camera->size, std::min(c.size, controller->maxZoom)) << c.halfSpan;
        EXPECT_NEAR(camera->object().position().z, c.depth, 1e-4) << c.halfSpan;
    }
}

TEST_F(CameraByTouch, AShakeJumpsOutReturnsHalfwayEachStepAndRunsDownByAHundredthPerStep) {
    const glm::vec3 home = camera->object().position();
    controller->shakeIntensity = 0.05f;
    float furthest = 0;
    // At 0.01 a step the intensity of 0.05 is used up after five steps; the remaining five let the
    // camera settle back.
    for (int i = 0; i < 10; ++i) {
        steps(1);
        furthest = std::max(furthest, glm::distance(camera->object().position(), home));
    }
    EXPECT_GT(furthest, 0);
    EXPECT_LE(furthest, 0.05f * std::sqrt(2.0f) + 1e-5f);
    EXPECT_EQ(controller->shakeIntensity, 0);
    EXPECT_LT(glm::distance(camera->object().position(), home), 0.05f);
}

TEST(TouchSnapping, PositionsAndAnglesGoToTheGridWithHalvesToTheEvenMultiple) {
    struct Case {
        float value, scale, snappedTo;
    };
    // At scale 4 the grid is a quarter unit: 0.375 * 4 = 1.5 goes to 2, so 0.5, while 0.125 * 4 =
    // 0.5 goes to 0.
    const Case cases[] = {{0.125f, 4, 0}, {0.375f, 4, 0.5f}, {0.3f, 4, 0.25f}, {-0.625f, 4, -0.5f}, {10.1f, 4, 10}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(snapped(c.value, c.scale), c.snappedTo) << c.value;
}

}  // namespace
}  // namespace ka::test
