/*
 * Opens and closes the animated panels and checks their state at the start, midway and at the end
 * of the movement. The slide, colour and size panels add an offset or take a goal, and ease
 * towards it over a set time; the pop-ups scale in and out or are placed on the canvas. Midway
 * checks use ranges, while the end checks demand exact values, so an animation has to land on its
 * goal and not just near it.
 */
#include <algorithm>

#include "interface/show_info.h"
#include "interface/smooth_open.h"
#include "interface/tutorial.h"
#include "interface/ui_smooth_color.h"
#include "interface/ui_smooth_slide.h"
#include "platform/ui/ui_image.h"
#include "tests/interface/interface_fixture.h"

namespace ka {
namespace {

using test::InterfaceTest;

struct PanelsTest : InterfaceTest {
    UISmoothSlide& panel(glm::vec2 offset) {
        Object& o = box("Panel");
        auto& slide = o.add<UISmoothSlide>();
        slide.rectTransform = o.get<Rect>();
        slide.targetPos = offset;
        // Lets the slide start at its home position before a test opens it, since the offset is
        // measured from there.
        frames(1);
        return slide;
    }
    static glm::vec2 at(const UISmoothSlide& s) { return s.rectTransform->anchoredPosition(); }
};

TEST_F(PanelsTest, ASlideTogglesOpenAndHomeAndEndsWhenItsTimeIsUp) {
    UISmoothSlide& s = panel({200, 0});
    s.Toggle();
    EXPECT_EQ(s.target, glm::vec2(200, 0));
    frames(1);
    EXPECT_TRUE(s.isMoving);
    EXPECT_GT(at(s).x, 0);
    EXPECT_LT(at(s).x, 200);
    // The extra 0.05 s is three frames, which carries the slide past its end whatever the rounding
    // of frames.
    seconds(GlobalSetting::menuLerpTime + 0.05);
    EXPECT_EQ(at(s), glm::vec2(200, 0));
    EXPECT_FALSE(s.isMoving) << "false again once the goal is reached";
    s.Toggle();
    EXPECT_EQ(s.target, glm::vec2(0, 0));
    seconds(GlobalSetting::menuLerpTime + 0.05);
    EXPECT_EQ(at(s), glm::vec2(0, 0));
    EXPECT_FALSE(s.isMoving);
}

TEST_F(PanelsTest, HoldFreezesAPanel) {
    UISmoothSlide& s = panel({0, 150});
    s.hold = true;
    s.Open();
    s.Toggle();
    frames(30);
    EXPECT_EQ(at(s), glm::vec2(0));
    EXPECT_EQ(s.target, glm::vec2(0));
    s.hold = false;
    // One toggle must open the panel. Had the held calls been stored or had they flipped its
    // state, the target would be home here.
    s.Toggle();
    EXPECT_EQ(s.target, glm::vec2(0, 150)) << "the held toggles changed nothing";
}

TEST_F(PanelsTest, ClosingMidwayReversesFromWhereThePanelIsAndTakesTheFullTime) {
    UISmoothSlide& s = panel({300, 0});
    s.Open();
    seconds(0.1);
    const float midway = at(s).x;
    ASSERT_GT(midway, 0);
    s.Close();
    EXPECT_EQ(s.startValue, glm::vec2(midway, 0));
    // After only 0.1 s of opening, the way home is short, yet it still takes the whole duration:
    // 0.05 s before the end the panel is moving, and 0.05 s after it the panel rests at 0.
    seconds(GlobalSetting::menuLerpTime - 0.05);
    EXPECT_GT(at(s).x, 0) << "still on its way home";
    EXPECT_TRUE(s.isMoving);
    seconds(0.1);
    EXPECT_EQ(at(s), glm::vec2(0));
    EXPECT_FALSE(s.isMoving);
}

TEST_F(PanelsTest, AZeroDurationEndsInTheNextFrameAndAZeroOffsetKeepsTheListShown) {
    UISmoothSlide& s = panel({120, 0});
    s.customLerpSpeed = true;
    s.lerpTime = 0;
    s.Open();
    frames(2);
    EXPECT_EQ(at(s), glm::vec2(120, 0));
    EXPECT_FALSE(s.isMoving);

    Object& list = box("Extras");
    Object& o = box("Still");
    // With no offset given, open and home are the same place, so only the list can show that the
    // toggle worked.
    auto& still = o.add<UISmoothSlide>();
    still.deactivate = true;
    still.deactivateList = {list.ref()};
    frames(1);
    EXPECT_FALSE(list.activeSelf()) << "hidden when the panel first starts at home";
    still.Toggle();
    frames(3);
    EXPECT_TRUE(list.activeSelf()) << "the slide ended at once; Open showed the list after it";
    EXPECT_EQ(still.target, still.startPos);
}

TEST_F(PanelsTest, AColourPanelShowsItsObjectFromOpenToTheEndOfClose) {
    Object& o = box("Shade");
    o.add<UiImage>().color = {0, 0, 0, 0};
    Object& extra = box("Extra");
    auto& fade = o.add<UISmoothColor>();
    fade.targetColor = {0, 0, 0, 0.8f};
    fade.deactivate = fade.deactivateOnClose = true;
    fade.deactivatedObject = extra.ref();
    seconds(0.1);
    EXPECT_FALSE(extra.activeSelf()) << "hidden while the colour is home, from 0.02 s after start";
    fade.Open();
    frames(1);
    EXPECT_TRUE(extra.activeSelf());
    seconds(0.5);
    EXPECT_EQ(o.get<UiImage>()->color, glm::vec4(0, 0, 0, 0.8f));
    fade.Close();
    seconds(0.1);
    EXPECT_TRUE(extra.activeSelf());
    // Together with the 0.1 s above this makes 0.5 s, the same time that was enough for opening;
    // the object is hidden only when the fade is over.
    seconds(0.4);
    EXPECT_FALSE(extra.activeSelf());
}

TEST_F(PanelsTest, ASizePanelGrowsToItsOpenSize) {
    Object& o = box("Drawer", {200, 40});
    auto& grow = o.add<SmoothOpen>();
    // Added to the size at the start: 40 + 160 = 200 in height, while the width stays at 200.
    grow.targetSize = {0, 160};
    grow.Toggle();
    seconds(0.15);
    const float midway = o.get<Rect>()->sizeDelta().y;
    EXPECT_GT(midway, 40);
    EXPECT_LT(midway, 200);
    seconds(0.3);
    EXPECT_EQ(o.get<Rect>()->sizeDelta(), glm::vec2(200, 200));
}

TEST_F(PanelsTest, APopUpGrowsInAndIsDestroyedOnceItHasShrunkAway) {
    Object& o = box("Tip");
    // A reference that turns false once the object is destroyed; `o` and `tip` must not be used
    // after that.
    const Ref<Object> ref = o.ref();
    auto& tip = o.add<Tutorial>();
    frames(1);
    EXPECT_LT(o.localScale().x, 1);
    seconds(0.4);
    EXPECT_EQ(o.localScale(), glm::vec3(1));
    tip.Close();
    // A second close while the pop-up is shrinking must neither restart nor break the way out.
    tip.Close();
    seconds(0.4);
    EXPECT_FALSE(ref) << "gone once it has shrunk away";
}

TEST_F(PanelsTest, AnInfoPopUpGoesOnTheCanvasOrOneLevelDeeper) {
    // Made before the button, so it is the canvas's first child and the place one level deeper.
    box("Layer");
    Object& info = scene.createTemplate("Info");
    info.add<Rect>();
    auto& shower = box("Info Button").add<ShowInfo>();
    shower.infoTutorial = Template{info.ref()};
    shower.firstChild = true;
    shower.Open();
    shower.firstChild = false;
    shower.Open();
    std::vector<std::string> parents;
    for (const auto& o : scene.allActive())
        if (o->name.starts_with("Info(")) parents.push_back(o->parentPtr()->name);
    // Sorted because the order in which the scene lists its objects is not part of the check. The
    // "Info(" prefix picks the copies and leaves out "Info Button".
    std::sort(parents.begin(), parents.end());
    EXPECT_EQ(parents, (std::vector<std::string>{"Canvas", "Layer"}));
}

}  // namespace
}  // namespace ka
