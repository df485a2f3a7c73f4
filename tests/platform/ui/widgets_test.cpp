/*
 * Drives whole controls as a user would: fingers are fed in at screen points, frames are run, and
 * the tests look at the control's state and at what its events told. At the fixture's 1280 x 720
 * screen a canvas unit is one pixel, so tap points follow directly from the boxes' positions and
 * sizes. Subscribers append to local vectors, which lets a test check the number and order of
 * notifications as well as their values.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/action_list.h"
#include "platform/ui/button.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/number_field_link.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/tab_bar.h"
#include "platform/ui/text_field.h"
#include "platform/ui/ui_fixture.h"
#include "platform/ui/ui_text.h"

namespace ka::test {
namespace {

/// Named methods for action lists to reach.
class ActionRecorder : public Component {
public:
    // Action lists find methods by these strings, so they must match the names written in the
    // calls below.
    static void describe(Describe<ActionRecorder>& d) {
        d.method("ping", &ActionRecorder::ping);
        d.method("take", &ActionRecorder::take);
    }
    void ping() { calls.push_back("ping"); }
    void take(float v) { calls.push_back("take " + formatFloat(v)); }
    std::vector<std::string> calls;
};

struct Widgets : UiTest {
    // This hides the fixture's function of the same name, so it has to call it for the interface's
    // components to be registered. The check keeps the recorder from being added twice if the
    // suite is set up again.
    static void SetUpTestSuite() {
        UiTest::SetUpTestSuite();
        if (!ComponentTypes::of<ActionRecorder>()) componentTypes().add<ActionRecorder>("ActionRecorder");
    }

    // Press and release go into separate frames, so the interface handles the finger once while it
    // is down and once after it is lifted.
    void tap(glm::vec2 at) {
        input.contactDown(1, at);
        frame();
        input.contactUp(1, at);
        frame();
    }
    // Fingers come first, so the components' frame code already sees what this frame's touches
    // did.
    void frame() {
        fingers();
        scene.frame(1.0f / 60);
    }

    /// A field at (640, 360), 300 x 44, with its text, placeholder and caret.
    TextField& field() {
        Object& o = box("Field", {0.5f, 0.5f}, {0, 0}, {300, 44});
        TextField& f = o.add<TextField>();
        Object& text = box("Text", {0.5f, 0.5f}, {0, 0}, {280, 30}, o.ref());
        // The text lies over the field; without this its image could take the finger meant for the
        // field.
        text.get<UiImage>()->raycastTarget = false;
        f.textComponent = text.add<UiText>().ref<UiText>();
        Object& hint = scene.create("Placeholder", o.ref());
        hint.add<Rect>();
        f.placeholder = hint.ref();
        Object& caret = box("Caret", {0, 0.5f}, {0, 0}, {2, 24}, text.ref());
        f.caret = caret.get<Rect>();
        return f;
    }
};

TEST_F(Widgets, AFocusedFieldTakesTypingAndTellsOfEditsEndsAndSubmits) {
    TextField& f = field();
    std::vector<std::string> changes, ends, submits;
    f.changed.subscribe([&](const std::string& t) { changes.push_back(t); });
    f.endEdit.subscribe([&](const std::string& t) { ends.push_back(t); });
    f.submitted.subscribe([&](const std::string& t) { submits.push_back(t); });
    // The limit counts characters, not bytes: "Crateé t" is 8 characters but 9 bytes.
    f.characterLimit = 8;

    UiSystem& ui = *UiSystem::find(scene);
    EXPECT_EQ(ui.focused(), nullptr);
    tap({640, 360});
    ASSERT_EQ(ui.focused(), &f);
    ui.focused()->receiveText("Crate");
    // The s is added and rubbed out, then "é t" fills the last three places and "ower" is dropped.
    // The subscriber hears of the whole call once, not of each character.
    ui.focused()->receiveText("s\bé tower");  // a rub-out, a character of two bytes, then past the limit
    EXPECT_EQ(f.text(), "Crateé t");
    EXPECT_EQ(changes, (std::vector<std::string>{"Crate", "Crateé t"}));
    EXPECT_FALSE(f.placeholder->activeSelf());
    EXPECT_EQ(f.textComponent->text, "Crateé t");

    bool blinked = false, shown = false;  // the caret blinks on real time while focused
    // With the time scale at 0 a caret run on game time would freeze. The 90 frames cover 1.5
    // seconds, in which it must be seen both on and off.
    scene.setTimeScale(0);
    for (int i = 0; i < 90; ++i) {
        frame();
        (f.caret->object().activeSelf() ? shown : blinked) = true;
    }
    EXPECT_TRUE(shown && blinked);

    tap({100, 100});  // elsewhere: the focus goes, and the editing ends
    EXPECT_EQ(ui.focused(), nullptr);
    EXPECT_FALSE(f.caret->object().activeSelf());
    EXPECT_EQ(ends, (std::vector<std::string>{"Crateé t"}));

    tap({640, 360});
    ui.focused()->clearText();
    ui.focused()->receiveText("Box\n");  // return submits, then the editing ends
    EXPECT_EQ(submits, (std::vector<std::string>{"Box"}));
    EXPECT_EQ(ends.back(), "Box");
    EXPECT_EQ(ui.focused(), nullptr);

    // Counted after the typing above, so the next check sees just what setTextWithoutNotify()
    // adds, which must be nothing.
    const size_t told = changes.size();
    f.setTextWithoutNotify("Quiet");
    EXPECT_EQ(f.text(), "Quiet");
    EXPECT_EQ(changes.size(), told);
    f.setText("Loud");
    EXPECT_EQ(changes.back(), "Loud");
}

TEST_F(Widgets, ANumberFieldRefusesWhatIsNoNumber) {
    TextField& f = field();
    struct Case {
        TextContent type;
        const char* typed;
        const char* kept;
        float number;
    };
    // Characters that don't fit are dropped one by one and the rest kept: in "-4-5.6" the second
    // minus and the point go, leaving -456, and in "0.5.5x" the second point and the x. An empty
    // field reads as 0.
    const Case cases[] = {
        {TextContent::Integer, "12a3", "123", 123},
        {TextContent::Integer, "-4-5.6", "-456", -456},
        {TextContent::Decimal, "0.5.5x", "0.55", 0.55f},
        {TextContent::Decimal, "2,75", "2.75", 2.75f},  // a comma is the point whatever the locale
        {TextContent::Decimal, "abc", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // One field serves all the cases, so the type is set and the old text cleared before
        // typing.
        f.contentType = c.type;
        f.clearText();
        f.receiveText(c.typed);
        EXPECT_EQ(f.text(), c.kept);
        EXPECT_FLOAT_EQ(f.numberValue(), c.number);
    }
    // The field is still Decimal from the last case.
    f.setText("9 lives");  // code is held to the same rule
    EXPECT_EQ(f.text(), "9");
}

TEST_F(Widgets, ADropdownOpensItsListAndPicksAnOption) {
    Object& o = box("Dropdown", {0.5f, 0.5f}, {0, 100}, {240, 44});
    Dropdown& d = o.add<Dropdown>();
    Object& caption = box("Caption", {0.5f, 0.5f}, {0, 0}, {200, 30}, o.ref());
    caption.get<UiImage>()->raycastTarget = false;
    d.caption = caption.add<UiText>().ref<UiText>();
    // The list: below the dropdown, its pivot at its top, a scroll view whose content stacks 44-tall items.
    Object& list = box("List", {0.5f, 0}, {0, 0}, {240, 300}, o.ref());
    // Anchored to the dropdown's bottom edge and hung from its own top, the list reaches down from
    // y 438.
    list.get<Rect>()->setPivot({0.5f, 1});
    ScrollView& scroller = list.add<ScrollView>();
    Object& content = scene.create("Content", list.ref());
    Rect& contentRect = content.add<Rect>();
    contentRect.setAnchors({0, 1}, {1, 1});
    contentRect.setPivot({0.5f, 1});
    contentRect.setSizeDelta({0, 0});
    contentRect.setAnchoredPosition({0, 0});
    content.add<VerticalLayoutGroup>().controlChildWidth = true;
    // The fitter makes the content as tall as its rows, which is where the list's height of 132
    // comes from once it is open.
    content.add<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
    scroller.content = contentRect.ref<Rect>();
    Object& row = box("Item", {0.5f, 0.5f}, {0, 0}, {240, 44}, content.ref());
    row.add<Button>();
    box("Label", {0.5f, 0.5f}, {0, 0}, {200, 30}, row.ref()).add<UiText>();
    d.list = list.ref();
    // This row is the pattern: one is authored, and the open list shows three, one for each
    // option.
    d.item = row.ref();
    d.setOptions({"Small", "Medium", "Large"});
    std::vector<int> picked;
    d.changed.subscribe([&](int v) { picked.push_back(v); });
    // The list was built active; a frame has to run before it is closed and the caption filled in.
    frame();
    EXPECT_FALSE(list.activeSelf());
    EXPECT_EQ(d.caption->text, "Small");

    tap({640, 460});  // the dropdown spans y 438..482
    ASSERT_TRUE(d.isOpen());
    EXPECT_FLOAT_EQ(list.get<Rect>()->size().y, 3 * 44);  // as tall as its three items
    // The rows run down from 438, so the second spans 394 to 350 and its middle is 372. Options
    // count from 0, hence the 1 in picked.
    tap({640, 438 - 44 - 22});                            // the second item
    EXPECT_FALSE(d.isOpen());
    EXPECT_EQ(picked, std::vector<int>{1});
    EXPECT_EQ(d.caption->text, "Medium");

    tap({640, 460});
    ASSERT_TRUE(d.isOpen());
    tap({100, 100});  // beside the list: it closes and nothing is picked
    EXPECT_FALSE(d.isOpen());
    EXPECT_EQ(picked.size(), 1u);

    d.setValueWithoutNotify(2);
    EXPECT_EQ(d.caption->text, "Large");
    EXPECT_EQ(picked.size(), 1u);
}

TEST_F(Widgets, ActionListsCallNamedMethodsWithAndWithoutTheEventsValue) {
    Object& target = scene.create("Target");
    ActionRecorder& recorder = target.add<ActionRecorder>();
    Button& button = box("Button", {0.5f, 0.5f}, {0, 0}, {100, 44}).add<Button>();
    button.onClick.calls = {
        {target.ref(), "", "ping", {}},                 // a message: whoever declares it answers
        {target.ref(), "ActionRecorder", "take", {7}},  // a component's method with an authored argument
    };
    Slider& slider = box("Slider", {0.5f, 0.5f}, {0, -100}, {200, 40}).add<Slider>();
    slider.setMaxValue(10);
    slider.onValueChanged.calls = {
        {target.ref(), "ActionRecorder", "take", {}},  // takes the slider's value
        {target.ref(), "ActionRecorder", "ping", {}},  // takes nothing: called without it
        {target.ref(), "", "take", {}},                // a message with the value
    };
    // The button covers the screen's centre, while the slider, at y 240 to 280, is not touched.
    // The recorder therefore holds the button's two calls first, then the slider's three, in the
    // order they were listed.
    tap({640, 360});
    slider.setValue(2.5f);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"ping", "take 7", "take 2.5", "ping", "take 2.5"}));

    ActionList broken{{{target.ref(), "ActionRecorder", "missing", {}}}};
    EXPECT_EQ(broken.invoke(), 0);  // logged, and nothing else happens
}

TEST_F(Widgets, ASliderAndItsNumberFieldKeepInStep) {
    Slider& slider = box("Slider", {0.5f, 0.5f}, {0, -100}, {200, 40}).add<Slider>();
    slider.setMaxValue(50);
    slider.setWholeNumbers(true);
    TextField& f = field();
    NumberFieldLink& link = box("Link", {0, 0}, {0, 0}, {1, 1}).add<NumberFieldLink>();
    link.slider = slider.ref<Slider>();
    link.field = f.ref<TextField>();
    // The link needs a frame to take up its two controls. The test never sets the field's content
    // type, so Integer must come from the slider's whole numbers.
    frame();
    EXPECT_EQ(f.contentType, TextContent::Integer);
    slider.setValue(12);
    EXPECT_EQ(f.text(), "12");

    std::vector<float> told;
    // Subscribed after the move to 12, so told starts empty.
    slider.changed.subscribe([&](float v) { told.push_back(v); });
    tap({640, 360});
    UiSystem::find(scene)->focused()->clearText();
    // The return ends the editing and hands the number over: 75 is held to the maximum of 50, and
    // the field is rewritten to match. A single 50 in told means that clearing the field and
    // typing 75 were not reported on the way.
    UiSystem::find(scene)->focused()->receiveText("75\n");  // past the range: held to it
    EXPECT_EQ(told, std::vector<float>{50});
    EXPECT_EQ(f.text(), "50");
}

TEST_F(Widgets, ATabBarKeepsOneTabOnAndShowsItsPage) {
    TabBar& bar = scene.create("Tabs", canvas->objectRef()).add<TabBar>();
    std::vector<Object*> pages;
    for (int i = 0; i < 3; ++i) {
        // The tabs are centred at x 100, 220 and 340, each 110 wide, so the third spans 285 to
        // 395.
        Toggle& tab = box("Tab", {0, 0}, {100 + 120 * float(i), 100}, {110, 44}).add<Toggle>();
        bar.tabs.push_back(tab.ref<Toggle>());
        pages.push_back(&scene.create("Page", canvas->objectRef()));
        // Tabs and pages are paired by index, so both lists must be filled in the same order.
        bar.pages.push_back(pages.back()->ref());
    }
    std::vector<int> told;
    // Subscribed before the first frame, so the single 2 at the end also shows that choosing the
    // first tab at the start told nobody, nor did the second tap on the third.
    bar.changed.subscribe([&](int i) { told.push_back(i); });
    frame();
    EXPECT_TRUE(bar.tabs[0]->isOn());
    EXPECT_FALSE(pages[1]->activeSelf());

    tap({340, 100});  // the third tab
    EXPECT_EQ(bar.index(), 2);
    EXPECT_FALSE(bar.tabs[0]->isOn());
    EXPECT_TRUE(pages[2]->activeSelf() && !pages[0]->activeSelf());
    tap({340, 100});  // the chosen tab stays on
    EXPECT_TRUE(bar.tabs[2]->isOn());
    EXPECT_EQ(told, std::vector<int>{2});
}

}  // namespace
}  // namespace ka::test
