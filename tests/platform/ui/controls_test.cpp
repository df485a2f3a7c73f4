/*
 * Drives buttons, sliders and toggles with simulated finger contacts and checks what they report.
 * A test queues contacts on input and then calls fingers() to have them handled, so each
 * expectation describes the state after one such step. Hit testing decides which object gets a
 * contact, and a drag can pass from the pressed control to a handler above it in the hierarchy.
 */
#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_fixture.h"

namespace ka::test {
namespace {

/// A drag handler standing in for a scroll view.
class DragRecorder : public Component, public DragHandler {
public:
    static void describe(Describe<DragRecorder>&) {}
    void beginDrag(const PointerEvent&) override { ++begun; }
    void drag(const PointerEvent& e) override { moved += e.delta; }
    void endDrag(const PointerEvent&) override { ++ended; }
    int begun = 0, ended = 0;
    glm::vec2 moved{0};
};

struct Controls : UiTest {
    static void SetUpTestSuite() {
        // This static function hides the base one of the same name, so the base set-up has to be
        // called explicitly.
        UiTest::SetUpTestSuite();
        if (!ComponentTypes::of<DragRecorder>()) componentTypes().add<DragRecorder>("DragRecorder");
    }

    // The control is 200 pixels wide for values 0 to 10, so 20 pixels make one unit.
    Slider& slider(const char* name, glm::vec2 position) {
        Object& o = box(name, {0, 0}, position, {200, 40});
        Slider& s = o.add<Slider>();
        s.setMaxValue(10);
        return s;
    }
};

TEST_F(Controls, TheTopmostControlIsHitAndHidesWhatIsBelow) {
    // Positions are box centres: this one spans 50 to 150, so it overlaps the upper box from 100
    // to 150.
    Object& lower = box("Lower", {0, 0}, {100, 100}, {100, 100});
    Object& upper = box("Upper", {0, 0}, {150, 150}, {100, 100});  // from 100 to 200
    Object& child = box("Child", {0.5f, 0.5f}, {0, 0}, {20, 20}, lower.ref());
    UiSystem& ui = *UiSystem::find(scene);
    EXPECT_EQ(ui.hit({60, 60}), lower.ref());
    EXPECT_EQ(ui.hit({120, 120}), upper.ref());  // later in the hierarchy is drawn, and hit, on top
    // The child spans 90 to 110 and the upper box begins at 100, so at 95 the choice is between
    // child and parent, and the child wins.
    EXPECT_EQ(ui.hit({95, 95}), child.ref());
    EXPECT_FALSE(ui.hit({400, 400}));

    Object& front = scene.create("Front");
    front.add<Canvas>().sortingOrder = 1;
    layout();
    Object& cover = box("Cover", {0, 0}, {60, 60}, {20, 20}, front.ref());
    EXPECT_EQ(ui.hit({60, 60}), cover.ref());  // a higher canvas is above every control of a lower one
    scene.setTimeScale(1);
    EXPECT_TRUE(isPointerOverUi({60, 60}));
    EXPECT_FALSE(isPointerOverUi({600, 600}));
}

TEST_F(Controls, TwoFingersMoveTwoSlidersAtOnce) {
    Slider& left = slider("Left", {150, 100});    // spans x 50..250
    Slider& right = slider("Right", {650, 100});  // spans x 550..750
    int changes = 0;
    left.changed.subscribe([&](float) { ++changes; });
    input.contactDown(1, {100, 100});
    input.contactDown(2, {600, 100});
    fingers();
    // (100 - 50) / 200 x 10 = 2.5. The right slider gets the same from its own finger: (600 - 550)
    // / 200 x 10.
    EXPECT_FLOAT_EQ(left.value(), 2.5f);
    EXPECT_FLOAT_EQ(right.value(), 2.5f);
    input.contactMove(1, {200, 100});
    input.contactMove(2, {750, 110});
    fingers();
    EXPECT_FLOAT_EQ(left.value(), 7.5f);
    EXPECT_FLOAT_EQ(right.value(), 10);
    // One event for the press and one for the move, both from the left slider; the right one has
    // no subscriber.
    EXPECT_EQ(changes, 2);
}

TEST_F(Controls, SliderValuesAreConstrainedAndOnlyTheLoudSetterTells) {
    Slider& s = slider("Slider", {150, 100});
    std::vector<float> told;
    s.changed.subscribe([&](float v) { told.push_back(v); });
    s.setWholeNumbers(true);
    s.setValue(3.4f);
    s.setValue(3.2f);  // rounds to the same value: no event
    // Limited to the maximum of 10, which is the value the listener hears.
    s.setValue(40);
    s.setValueWithoutNotify(5);
    EXPECT_EQ(told, (std::vector<float>{3, 10}));
    EXPECT_EQ(s.value(), 5);
    // Lowering the maximum pulls the current value of 5 down with it.
    s.setMaxValue(4);
    EXPECT_EQ(s.value(), 4);

    Toggle& t = box("Toggle", {0, 0}, {500, 500}, {44, 44}).add<Toggle>();
    int flips = 0;
    t.changed.subscribe([&](bool) { ++flips; });
    t.setIsOn(true);
    t.setIsOn(true);
    t.setIsOnWithoutNotify(false);
    EXPECT_EQ(flips, 1);
    EXPECT_FALSE(t.isOn());
}

TEST_F(Controls, AButtonClicksOnATapButHandsADragToTheListAboveIt) {
    Object& list = box("List", {0, 0}, {200, 200}, {300, 300});
    DragRecorder& scroller = list.add<DragRecorder>();
    Object& item = box("Item", {0.5f, 0.5f}, {0, 0}, {200, 50}, list.ref());
    Button& button = item.add<Button>();
    int clicks = 0;
    button.clicked.subscribe([&] { ++clicks; });

    input.contactDown(1, {200, 200});
    fingers();
    EXPECT_TRUE(button.pressed());
    input.contactMove(1, {203, 202});  // within the stationary radius: still a tap
    fingers();
    input.contactUp(1, {203, 202});
    fingers();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(scroller.begun, 0);

    input.contactDown(2, {200, 200});
    fingers();
    // 30 pixels is beyond the stationary radius, so the contact becomes a drag and goes to the
    // list.
    input.contactMove(2, {200, 230});
    fingers();
    EXPECT_FALSE(button.pressed());  // the press ended when the list took the drag
    // Coming back towards the start does not turn the drag into a tap again, so the click count
    // stays at 1 after the release.
    input.contactMove(2, {200, 210});
    fingers();
    input.contactUp(2, {200, 210});
    fingers();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(scroller.begun, 1);
    EXPECT_EQ(scroller.ended, 1);
    // The movement adds up to 30 - 20 = 10, so the first delta includes the distance covered
    // before the drag was recognised.
    EXPECT_EQ(scroller.moved, glm::vec2(0, 10));
}

}  // namespace
}  // namespace ka::test
