/*
 * Checks the two ways a touch opens the context menu, a long press and a double tap, and that the
 * activation button reaches the held object. The fixture gives the controller a menu template, and
 * the tests count its copies on the main canvas. No test closes a menu, so the counts add up
 * within a test.
 */
#include "tests/control/touch_fixture.h"

namespace ka::test {
namespace {

struct MenusByTouch : TouchControlTest {
    MenusByTouch() {
        Object& menu = scene.createTemplate("Menu");
        menu.add<Rect>();
        controller->menu = Template{menu.ref()};
    }
    size_t menusOpen() const {
        size_t n = 0;
        // Instances carry the template's name with "(Clone)" added; the comparison adds 1 for each
        // match.
        for (const auto& child : controller->mainCanvas->children()) n += child->name == "Menu(Clone)";
        return n;
    }
};

TEST_F(MenusByTouch, AFingerRestingOnAnObjectForALongPressOpensTheMenuOnItAndAShortTapDoesNot) {
    Object& held = crate({0, 0});
    tap({0, 0});
    frames(20);
    EXPECT_EQ(menusOpen(), 0u);

    down(1, {0, 0});
    frames(10);  // under 0.2 s
    EXPECT_EQ(menusOpen(), 0u);
    // Fifteen frames in all, 0.25 s, are past the long press of 0.2 s.
    frames(5);
    ASSERT_EQ(menusOpen(), 1u);
    EXPECT_TRUE(controller->wasDragged);
    EXPECT_EQ(controller->GOtarget.get(), &held);
    const Object& menu = *controller->mainCanvas->child(0);
    EXPECT_EQ(glm::vec2(menu.position()), screenOf({0, 0}));
    frames(20);
    EXPECT_EQ(menusOpen(), 1u);  // the later routines find it dragged
}

TEST_F(MenusByTouch, WithTimeStoppedTheLongPressStillCountsRealTime) {
    crate({0, 0});
    scene.setTimeScale(0);
    down(1, {0, 0});
    frames(15);
    EXPECT_EQ(menusOpen(), 1u);
}

TEST_F(MenusByTouch, AMovedFingerOpensNoMenu) {
    crate({0, 0});
    down(1, {0, 0});
    frame();
    slide(1, {0, 0}, {1, 0}, 3);
    frames(20);
    EXPECT_EQ(menusOpen(), 0u);
}

TEST_F(MenusByTouch, TheFirstDoubleTapNeedsThreeTapsAndAnotherObjectCountsAsAFirstTap) {
    Object& a = crate({0, 0});
    crate({3, 0});
    tap({0, 0});
    tap({0, 0});
    EXPECT_EQ(menusOpen(), 0u);
    down(1, {0, 0});
    frame();
    frame();
    ASSERT_EQ(menusOpen(), 1u);
    up(1);
    // Two thirds of a second, so the taps above are too old to pair with those that follow.
    frames(40);

    // Holding B, then two taps on A less than half a second apart.
    tap({3, 0});
    tap({0, 0});
    EXPECT_EQ(controller->lastGO.get(), &a);
    // Two frames are far too short for a long press, so the second menu can only come from the
    // double tap.
    down(1, {0, 0});
    frames(2);
    EXPECT_EQ(menusOpen(), 2u);
}

TEST_F(MenusByTouch, TheActivationButtonTellsTheHeldObjectToActivate) {
    struct Counter : Component {
        int activations = 0;
        void Active() { ++activations; }
        static void describe(Describe<Counter>& d) { d.method("Active", &Counter::Active); }
    };
    // The type table outlives a single test, so the type is added only if it is not there yet.
    if (!ComponentTypes::of<Counter>()) componentTypes().add<Counter>("TouchTestActivationCounter");
    Object& held = crate({0, 0});
    Counter& counter = held.add<Counter>();
    // Nothing is held yet, so this call must do nothing; the total stays at 1 after the second.
    controller->ActivateTarget();
    down(1, {0, 0});
    frame();
    controller->ActivateTarget();
    EXPECT_EQ(counter.activations, 1);
}

}  // namespace
}  // namespace ka::test
