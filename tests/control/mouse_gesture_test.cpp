// The host's touch feed and the controller's touch headers cannot share a file: both name an event type.
#include "platform/host/touch_feed.h"
#include "tests/control/touch_fixture.h"

namespace ka::test {
namespace {

using MouseAsFinger = TouchControlTest;

TEST_F(MouseAsFinger, TheMouseDragsAnObjectThroughTheTouchFeed) {
    Object& held = crate({0, 0});
    TouchFeed feed(touchInput());
    feed.handle(MouseButtonEvent{MouseButton::Left, true, 1, screenOf({0, 0})}, now);
    for (int i = 1; i <= 10; ++i) {
        feed.handle(MouseMotionEvent{screenOf({0.2f * float(i), 0}), {}}, now);
        feed.update(now + frameSeconds);
        frame();
    }
    EXPECT_EQ(controller->GOtarget.get(), &held);
    frames(30);
    EXPECT_NEAR(held.position().x, 2, 0.05);
    feed.handle(MouseButtonEvent{MouseButton::Left, false, 1, screenOf({2, 0})}, now);
    frames(2);
    EXPECT_FALSE(controller->GOtarget);
}

}  // namespace
}  // namespace ka::test
