/*
 * Drives a TouchFeed with mouse events and checks the touches that a TouchInput then shows. Events
 * go in through feed.handle, stamped with the fixture's clock, and frame() moves that clock on,
 * lets the feed update and begins the next input frame. What a test reads is therefore the state
 * as of its latest frame() call.
 */
#include "platform/host/touch_feed.h"

#include <gtest/gtest.h>

namespace ka {
namespace {

struct MouseFingers : ::testing::Test {
    TouchInput input;
    TouchFeed feed{input};
    double now = 0;

    void press(MouseButton b, bool down, glm::vec2 at) { feed.handle(MouseButtonEvent{b, down, 1, at}, now); }
    void moveTo(glm::vec2 at) { feed.handle(MouseMotionEvent{at, {}}, now); }
    // The feed updates before the input frame begins, so that contacts it makes on this tick
    // already count in the touches returned.
    const std::vector<Touch>& frame(double seconds = 1.0 / 60) {
        now += seconds;
        feed.update(now);
        input.beginFrame(now);
        return input.touches();
    }
};

TEST_F(MouseFingers, LeftIsTheFirstFingerAndRightAsWellMakesThePointerASecondOne) {
    press(MouseButton::Left, true, {100, 100});
    ASSERT_EQ(frame().size(), 1u);
    moveTo({150, 100});
    EXPECT_EQ(frame()[0].position, glm::vec2(150, 100));

    press(MouseButton::Right, true, {150, 100});
    moveTo({300, 200});
    frame();
    // This is the second frame since the right press, which leaves room for a Began frame before
    // the new position is checked.
    const auto& touches = frame();
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].position, glm::vec2(150, 100));  // the first finger stays where it was
    EXPECT_EQ(touches[1].position, glm::vec2(300, 200));

    press(MouseButton::Right, false, {300, 200});
    EXPECT_EQ(frame()[1].phase, TouchPhase::Ended);
    press(MouseButton::Left, false, {300, 200});
    const auto& last = frame();
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0].phase, TouchPhase::Ended);
    EXPECT_EQ(last[0].position, glm::vec2(150, 100));
}

TEST_F(MouseFingers, ARightClickAloneIsAStationaryTouchHeldForALongPress) {
    press(MouseButton::Right, true, {40, 40});
    frame();
    press(MouseButton::Right, false, {40, 40});
    // The pointer leaves after the release, yet the touch has to stay at {40, 40}, where the press
    // was.
    moveTo({90, 90});
    double held = 0;
    // Sixty frames of 1/60 s give the touch one second to end. If it never does, held stays 0 and
    // the check after the loop fails.
    for (int i = 0; i < 60; ++i) {
        const auto& touches = frame();
        ASSERT_EQ(touches.size(), 1u);
        EXPECT_EQ(touches[0].position, glm::vec2(40, 40));
        if (touches[0].phase == TouchPhase::Ended) {
            held = touches[0].heldFor();
            break;
        }
        EXPECT_EQ(touches[0].phase, TouchPhase::Stationary);
    }
    EXPECT_GE(held, TouchFeed::longPressSeconds);
    EXPECT_LT(held, TouchFeed::longPressSeconds + 0.05);
}

TEST_F(MouseFingers, TheWheelPinchesAroundThePointerUnlessAListTakesIt) {
    glm::vec2 scrolled{0};
    feed.scrollUnder = [&](glm::vec2 at, glm::vec2 notches) {
        // The pretend list covers x up to 500: it takes the wheel at x = 100, while at x = 600 it
        // declines and the feed pinches instead.
        if (at.x > 500) return false;
        scrolled += notches;
        return true;
    };
    feed.handle(MouseWheelEvent{{0, 2}, {100, 100}}, now);
    EXPECT_TRUE(frame().empty());
    EXPECT_EQ(scrolled, glm::vec2(0, 2));

    feed.handle(MouseWheelEvent{{0, 1}, {600, 300}}, now);
    ASSERT_EQ(frame().size(), 2u);
    const auto& spread = frame();
    ASSERT_EQ(spread.size(), 2u);
    const float before = 2 * TouchFeed::pinchStartHalfSpan;
    // One notch moves each finger outward by pinchPerNotch, so the gap grows by twice that while
    // the midpoint stays on the pointer.
    EXPECT_EQ(spread[1].position.x - spread[0].position.x, before + 2 * TouchFeed::pinchPerNotch);
    EXPECT_EQ((spread[0].position + spread[1].position) * 0.5f, glm::vec2(600, 300));
    // No event ends a wheel pinch, so up to half a second is run for it to let go by itself. The
    // loop stops on the frame where the finger is no longer down, because an ended touch is listed
    // for one frame.
    for (int i = 0; i < 30 && !input.touches().empty() && input.touches()[0].down(); ++i) frame();
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Ended);
}

}  // namespace
}  // namespace ka
