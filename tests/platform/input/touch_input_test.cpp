/*
 * Reports device contacts to a TouchInput and checks the touches it lists, with their phase,
 * position and delta, after each beginFrame. Contact calls may come at any point between frames,
 * and beginFrame turns what has gathered into the state for one frame.
 */
#include "platform/input/touch_input.h"

#include <gtest/gtest.h>

namespace ka {
namespace {

TEST(TouchInput, StaysStationaryAtItsStartUntilItMovesPastTheRadius) {
    TouchInput input;
    input.contactDown(7, {100, 100});
    input.beginFrame(0);
    ASSERT_EQ(input.touches().size(), 1u);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);

    struct Case {
        glm::vec2 to;
        TouchPhase phase;
        glm::vec2 position;
    };
    const Case cases[] = {
        {{104, 103}, TouchPhase::Stationary, {100, 100}},  // 5 pixels away: still where it went down
        {{104, 103}, TouchPhase::Stationary, {100, 100}},
        {{107, 100}, TouchPhase::Moved, {107, 100}},  // past 6 pixels: its true position from now on
        {{107, 100}, TouchPhase::Stationary, {107, 100}},
        {{105, 100}, TouchPhase::Moved, {105, 100}},  // back inside the radius still moves
    };
    glm::vec2 last{100, 100};
    for (const Case& c : cases) {
        input.contactMove(7, c.to);
        input.beginFrame(0.1);
        const Touch& t = input.touches()[0];
        EXPECT_EQ(t.phase, c.phase);
        EXPECT_EQ(t.position, c.position);
        // The delta is the change in the shown position, not in the device's. In the third case it
        // is 107 - 100 = 7 in x, although the contact came from {104, 103}.
        EXPECT_EQ(t.delta, c.position - last);
        last = c.position;
    }
}

TEST(TouchInput, BeganAndEndedEachGetAFrameAndEveryTouchAFreshId) {
    TouchInput input;
    input.contactDown(1, {10, 10});
    input.contactUp(1, {10, 10});  // a tap faster than a frame
    input.beginFrame(0);
    ASSERT_EQ(input.touches().size(), 1u);
    const int first = input.touches()[0].fingerId;
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);
    // The release that came before the first frame was held back until this one, so game code sees
    // both phases of even the shortest tap.
    input.beginFrame(0.016);
    ASSERT_EQ(input.touches().size(), 1u);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Ended);
    input.contactDown(1, {10, 10});  // the same device contact again
    input.beginFrame(0.032);
    ASSERT_EQ(input.touches().size(), 1u);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);
    // The device reuses contact number 1, so a fresh fingerId is what tells the new touch from the
    // one before.
    EXPECT_NE(input.touches()[0].fingerId, first);
    input.contactCancel(1);
    input.beginFrame(0.048);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Cancelled);
    // A cancelled touch, like an ended one, is listed for a single frame and then leaves.
    input.beginFrame(0.064);
    EXPECT_TRUE(input.touches().empty());
}

}  // namespace
}  // namespace ka
