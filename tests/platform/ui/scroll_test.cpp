#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/ui_fixture.h"

namespace ka::test {
namespace {

/// A 300 x 300 list in the middle of the screen (x 490..790, y 210..510) whose content is 1,000 tall, a button in it.
struct Scrolling : UiTest {
    Scrolling() {
        Object& list = box("List", {0.5f, 0.5f}, {0, 0}, {300, 300});
        list.add<RectMask>();
        view = &list.add<ScrollView>();
        Object& c = scene.create("Content", list.ref());
        Rect& r = c.add<Rect>();
        r.setAnchors({0, 1}, {1, 1});
        r.setPivot({0.5f, 1});
        r.setSizeDelta({0, 1000});
        view->content = r.ref<Rect>();
        content = &r;
        button = &box("Item", {0.5f, 1}, {0, -25}, {280, 50}, c.ref()).add<Button>();
        button->clicked.subscribe([this] { ++clicks; });
    }

    /// One frame of fingers and of frame code.
    void frame() {
        fingers();
        scene.frame(1.0f / 60);
    }
    /// A finger dragged up by `step` pixels a frame for `frames` frames, then lifted.
    void flick(glm::vec2 from, float step, int frames) {
        input.contactDown(1, from);
        frame();
        for (int i = 1; i <= frames; ++i) {
            input.contactMove(1, from + glm::vec2(0, step * float(i)));
            frame();
        }
        atRelease = offset();
        input.contactUp(1, from + glm::vec2(0, step * float(frames)));
        frame();
    }
    float offset() const { return content->anchoredPosition().y; }

    float atRelease = 0;
    ScrollView* view = nullptr;
    Rect* content = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(Scrolling, ADragScrollsAndGlidesOnUntilTheDecelerationRateStopsIt) {
    flick({640, 250}, 20, 5);
    EXPECT_NEAR(atRelease, 100, 0.5f);  // the content followed the finger exactly
    const float released = offset();
    EXPECT_GT(view->velocity().y, 0);
    for (int i = 0; i < 30; ++i) frame();
    const float glided = offset();
    EXPECT_GT(glided, released + 50);  // it went on after the finger left
    for (int i = 0; i < 600; ++i) frame();
    EXPECT_EQ(view->velocity(), glm::vec2(0));
    EXPECT_GT(offset(), glided);
    EXPECT_LE(offset(), 700.5f);  // stopped, or sprang back, within the end

    content->setAnchoredPosition({0, 0});
    view->decelerationRate = 0;
    flick({640, 250}, 20, 5);
    const float stopped = offset();
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_FLOAT_EQ(offset(), stopped);
    EXPECT_EQ(clicks, 0);  // every drag began on the button, and none clicked it
}

TEST_F(Scrolling, EndsStretchAndSpringBackOrClamp) {
    flick({640, 400}, -20, 5);  // pulled down past the top
    EXPECT_LT(offset(), 0);
    EXPECT_GT(offset(), -100);  // the elastic end gives less than the finger travelled
    for (int i = 0; i < 120; ++i) frame();
    EXPECT_NEAR(offset(), 0, 0.5f);

    view->ends = ScrollEnds::Clamped;
    flick({640, 400}, -20, 5);
    EXPECT_FLOAT_EQ(offset(), 0);

    view->setNormalizedPosition({0, 0});  // the bottom end
    EXPECT_NEAR(offset(), 700, 0.01f);
    EXPECT_NEAR(view->normalizedPosition().y, 0, 1e-4f);
    ASSERT_TRUE(UiSystem::find(scene)->scroll({640, 360}, {0, 1}));  // one notch away: towards the top
    EXPECT_NEAR(offset(), 700 - view->wheelStep, 0.01f);
}

TEST_F(Scrolling, TheMaskHidesAndBlocksWhatLiesOutsideTheViewport) {
    content->setAnchoredPosition({0, 100});  // the button moves to y 535..585, above the viewport's top at 510
    EXPECT_FALSE(UiSystem::find(scene)->hit({640, 560}));
    EXPECT_NE(UiSystem::find(scene)->hit({640, 400}), button->objectRef());

    OverlayList list;
    UiSystem::find(scene)->paint(list);
    for (const OverlayQuad& q : list.quads())
        for (const glm::vec2& corner : q.quad.corners) {
            EXPECT_GE(corner.y, 210);
            EXPECT_LE(corner.y, 510);
        }

    content->setAnchoredPosition({0, 0});  // back inside: seen and hit
    EXPECT_EQ(UiSystem::find(scene)->hit({640, 485}), button->objectRef());
    input.contactDown(1, {640, 485});
    frame();
    input.contactUp(1, {640, 485});
    frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(Scrolling, ADragAcrossTheListOrOutOfItsSideIsHandedOut) {
    std::vector<glm::vec2> left;
    view->dragLeft.subscribe([&](const PointerEvent& e) { left.push_back(e.position); });
    input.contactDown(1, {640, 300});
    frame();
    input.contactMove(1, {700, 305});  // across first
    frame();
    EXPECT_EQ(left.size(), 1u);
    EXPECT_FLOAT_EQ(offset(), 0);
    input.contactUp(1, {700, 305});
    frame();

    input.contactDown(2, {640, 300});
    frame();
    input.contactMove(2, {650, 340});  // along the list: it scrolls
    frame();
    input.contactMove(2, {900, 350});  // then out through the right side
    frame();
    input.contactMove(2, {950, 420});
    frame();
    EXPECT_EQ(left.size(), 2u);
    EXPECT_NEAR(offset(), 40, 0.5f);  // the list let go where the finger left
    input.contactUp(2, {950, 420});
    frame();
    EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace ka::test
