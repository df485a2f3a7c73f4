/*
 * Builds small canvases and checks, after real frames, the sizes and positions that the layout
 * components give to their rects. Most tests follow one path: make boxes, add the component under
 * test, set its public fields, run frames so that it starts and updates, then read the result. The
 * fields go in before the first frame, because that is when the components first act on them.
 * Tests that loop over a table of cases empty the scene after each case, so nothing carries over
 * from one to the next.
 */
#include "interface/layout_aids.h"
#include "interface/scroll_clamp.h"
#include "interface/steps.h"
#include "interface/ui_smooth_layout.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "tests/interface/interface_fixture.h"

namespace ka {
namespace {

using test::InterfaceTest;

struct LayoutAidsTest : InterfaceTest {
    /// A scroll view whose content holds `buttons` children, with a ScrollClamp on the content.
    ScrollClamp& list(int buttons, bool vertical, bool inverse) {
        Object& view = box("List", {300, 300});
        auto& scroll = view.add<ScrollView>();
        // With unrestricted ends, the corrections these tests measure come from the clamp and not
        // from the view's own edge handling.
        scroll.ends = ScrollEnds::Unrestricted;
        Object& content = box("Content", {300, 300}, view.ref());
        scroll.content = content.get<Rect>();
        for (int i = 0; i < buttons; ++i) box("Button", {100, 100}, content.ref());
        auto& clamp = content.add<ScrollClamp>();
        clamp.vertical = vertical;
        clamp.inverse = inverse;
        clamp.buttonsSize = 100;
        clamp.maxButtonsCount = 3;
        clamp.scrollRect = scroll.ref<ScrollView>();
        // Runs one frame with the content still at its starting place, so a test moves the content
        // only after the clamp has been through a frame.
        frames(1);
        return clamp;
    }
    static Rect& content(ScrollClamp& c) { return *c.get<Rect>(); }
};

// With 5 buttons, 3 of them visible and 100 each, the range is 200. The plain sense keeps 0 to 200
// and the inverse one -200 to 0, so 250 comes back to 200, -40 to 0, and 120 is left as it is.
TEST_F(LayoutAidsTest, AScrolledListIsPutBackInsideItsRangeOnEveryAxisAndSense) {
    struct Case {
        bool vertical, inverse;
        float moved, kept;  // along the list's axis
    } cases[] = {
        {true, false, 250, 200}, {true, false, -40, 0},    {true, false, 120, 120},   {true, true, -250, -200},
        {true, true, 40, 0},     {false, false, 260, 200}, {false, true, -260, -200}, {false, true, -80, -80},
    };
    for (const auto& c : cases) {
        ScrollClamp& clamp = list(5, c.vertical, c.inverse);  // m = (5 - 3) x 100
        const int axis = c.vertical ? 1 : 0;
        // Both coordinates start at 7, not 0, so a clamp that reset the other axis to zero would
        // be caught.
        glm::vec2 p{7, 7};
        p[axis] = c.moved;
        content(clamp).setAnchoredPosition(p);
        frames(1);
        EXPECT_FLOAT_EQ(content(clamp).anchoredPosition()[axis], c.kept) << c.vertical << c.inverse << c.moved;
        EXPECT_FLOAT_EQ(content(clamp).anchoredPosition()[1 - axis], 7) << "the other coordinate stays";
        // Ends the life of `clamp` and its content; the next case must build its own list.
        leaveScene();
    }
}

TEST_F(LayoutAidsTest, OutOfRangeStopsTheGlideAndInRangeGivesItBack) {
    ScrollClamp& clamp = list(5, true, false);
    ScrollView& scroll = *clamp.scrollRect;
    // Read before the clamp acts, since the first update sets the rate to 0 and the old value
    // could no longer be compared.
    const float rate = scroll.decelerationRate;
    content(clamp).setAnchoredPosition({0, 500});
    // Calls update directly so that the two steps can be told apart. The first call finds 500
    // beyond the limit of 200 and zeroes the rate; the second finds the content back in range and
    // restores it.
    clamp.update();
    EXPECT_EQ(scroll.decelerationRate, 0);
    clamp.update();
    EXPECT_EQ(scroll.decelerationRate, rate);
}

// Two buttons where three fit would give (2 - 3) x 100 = -100, but the range is held at 0. The
// content pushed to 60 must therefore return to 0 and stay there, not swing between two limits
// from frame to frame.
TEST_F(LayoutAidsTest, AShortListStaysAtItsTopInsteadOfJittering) {
    ScrollClamp& clamp = list(2, true, false);
    EXPECT_EQ(clamp.range(), 0);
    content(clamp).setAnchoredPosition({0, 60});
    std::vector<float> ys;
    for (int i = 0; i < 4; ++i) {
        frames(1);
        ys.push_back(content(clamp).anchoredPosition().y);
    }
    EXPECT_EQ(ys, (std::vector<float>{0, 0, 0, 0}));
    EXPECT_EQ(clamp.scrollRect->decelerationRate, 0.135f) << "at rest in range, the glide is back";
}

TEST_F(LayoutAidsTest, AFittedContainerTakesItsListsSizeHeldToTheViewport) {
    struct Case {
        glm::vec2 list;
        bool vertical, horizontal;
        // On a fitted axis this is the smaller of the list's and the viewport's size: 500 x 900 in
        // a 400 x 300 view gives 400 x 300. An axis that is switched off keeps the container's own
        // 120 or 80.
        glm::vec2 size;
    } cases[] = {
        {{200, 150}, true, true, {200, 150}},   // a short list: the container shrinks to it
        {{500, 900}, true, true, {400, 300}},   // a long one: the viewport's size
        {{500, 900}, true, false, {120, 300}},  // an axis left alone keeps its own size
    };
    for (const auto& c : cases) {
        Object& view = box("View", {400, 300});
        Object& holder = box("Container", {120, 80}, view.ref());
        box("List", c.list, holder.ref());
        auto& fitter = holder.add<SizeFitterClamped>();
        fitter.viewPort = view.get<Rect>();
        fitter.verticalSize = c.vertical;
        fitter.horizontalSize = c.horizontal;
        frames(1);
        EXPECT_EQ(holder.get<Rect>()->size(), c.size) << c.list.x << " " << c.list.y;
        // The y position is minus half the final height, so it depends on the fitted size: 150
        // high gives -75, and 300 high gives -150.
        EXPECT_EQ(holder.get<Rect>()->anchoredPosition().y, -0.5f * c.size.y) << "hangs below its anchor";
        leaveScene();
    }
}

// Four independent aids share one scene and one frame. The picture is 3 x 4 units, so its diagonal
// is 5 and its direction (0.6, 0.8); 700 x 2 along that direction gives 840 x 1120.
TEST_F(LayoutAidsTest, SizesFollowPictureCameraParentAndOwnWidth) {
    // A picture of 300 x 400 pixels at 100 per unit: 700 x (0.6, 0.8) x 2.
    Object& picture = box("Picture");
    auto& image = picture.add<UiImage>();
    image.sprite = std::make_shared<Sprite>();
    image.sprite->rect = {0, 0, 300, 400};
    image.sprite->pixelsPerUnit = 100;
    picture.add<ImageScale>();
    // A backdrop under a 640 x 360 parent, tiling 0.5: the pattern repeats 320 x 180 times.
    Object& parent = box("Back", {640, 360});
    Object& backdrop = box("Pattern", {10, 10}, parent.ref());
    backdrop.add<UiImage>().sprite = image.sprite;
    backdrop.add<BackGroundScaler>().backGroundTiling = 0.5f;
    // A column whose rows (one of them hidden) take its width.
    Object& column = box("Column", {260, 400});
    Object& row = box("Row", {80, 44}, column.ref());
    Object& hidden = box("Hidden", {80, 44}, column.ref());
    // Deactivated before the first frame, so the width pass never meets this row while it is
    // active.
    hidden.setActive(false);
    column.add<ChangeChildrenWidth>();
    // A world canvas before a camera drawing 1920 x 1080.
    Camera::screenSize = {1920, 1080};
    scene.create("Camera").add<Camera>();
    Object& world = box("World", {10, 10});
    world.add<WorldCanvasToCamera>();
    frames(1);

    EXPECT_FLOAT_EQ(picture.get<Rect>()->size().x, 840);
    EXPECT_FLOAT_EQ(picture.get<Rect>()->size().y, 1120);
    EXPECT_EQ(backdrop.get<UiImage>()->tiling, glm::vec2(320, 180));
    EXPECT_EQ(row.get<Rect>()->size(), glm::vec2(260, 44));
    EXPECT_EQ(hidden.get<Rect>()->size(), glm::vec2(80, 44)) << "inactive rows are left";
    // The height is fixed at 415 and the width follows the screen's aspect: 415 x 1920 / 1080 is
    // about 737.8.
    EXPECT_FLOAT_EQ(world.get<Rect>()->size().x, 415.0f * 1920 / 1080);
    EXPECT_FLOAT_EQ(world.get<Rect>()->size().y, 415);
}

TEST_F(LayoutAidsTest, AContainerHangsBelowItsAnchorAndAChildTakesItsParentsHeightAfterAWait) {
    Object& holder = box("Container", {200, 120});
    holder.get<Rect>()->setAnchoredPosition({30, 0});
    holder.add<ContainerAutoPosition>();
    Object& parent = box("Parent", {200, 300});
    Object& child = box("Child", {50, 20}, parent.ref());
    // Taken before the component is added, as the base for the shift of 40 checked at the end.
    const float y = child.position().y;
    child.add<UseParentScale>();
    frames(1);
    EXPECT_EQ(holder.get<Rect>()->anchoredPosition(), glm::vec2(30, -60));
    // Resizing after the first placement shows that the position is worked out again: half of 120
    // gave -60, and half of 40 gives -20, while x stays at 30.
    holder.get<Rect>()->setSize({200, 40});
    frames(1);
    EXPECT_EQ(holder.get<Rect>()->anchoredPosition(), glm::vec2(30, -20));
    EXPECT_EQ(child.get<Rect>()->size(), glm::vec2(50, 300));
    EXPECT_FLOAT_EQ(child.position().y, y + 40);
}

TEST_F(LayoutAidsTest, AColumnIsLaidOutAgainEveryFrameWithAnInvisibleSpacing) {
    Object& column = box("Column", {200, 400});
    auto& group = column.add<VerticalLayoutGroup>();
    column.add<VerticalLayoutGroupUpdate>();
    std::vector<float> spacings;
    for (int i = 0; i < 5; ++i) {
        frames(1);
        EXPECT_GE(group.spacing, 0);
        EXPECT_LE(group.spacing, 0.000001f);
        spacings.push_back(group.spacing);
    }
    // Sorting first matters because std::unique only drops neighbouring duplicates. If all five
    // spacings were equal it would return begin + 1, so any other result means at least two
    // different values.
    std::sort(spacings.begin(), spacings.end());
    EXPECT_NE(std::unique(spacings.begin(), spacings.end()), spacings.begin() + 1) << "it changes";
}

TEST_F(LayoutAidsTest, ALayoutPanelEasesItsFlexibleSizesOutAndBack) {
    Object& o = box("Drawer");
    auto& element = o.add<LayoutElement>();
    element.flexibleWidth = 1;
    element.flexibleHeight = 0;
    Object& extra = box("Extra");
    auto& panel = o.add<UISmoothLayout>();
    panel.element = element.ref<LayoutElement>();
    // An offset from the starting sizes, not a final value: home (1, 0) plus (2, 4) opens at (3,
    // 4).
    panel.targetPos = {2, 4};
    panel.deactivate = panel.deactivateOnClose = true;
    panel.deactivatedObject = extra.ref();
    seconds(0.1);
    EXPECT_FALSE(extra.activeSelf()) << "hidden at home once the switch delay is over";
    panel.Toggle();
    seconds(0.1);
    EXPECT_GT(element.flexibleHeight, 0);
    EXPECT_LT(element.flexibleHeight, 4);
    EXPECT_TRUE(extra.activeSelf());
    seconds(GlobalSetting::menuLerpTime);
    EXPECT_EQ(glm::vec2(element.flexibleWidth, element.flexibleHeight), glm::vec2(3, 4));
    panel.Toggle();
    seconds(GlobalSetting::menuLerpTime + 0.05);
    EXPECT_EQ(glm::vec2(element.flexibleWidth, element.flexibleHeight), glm::vec2(1, 0));
    EXPECT_FALSE(extra.activeSelf());
}

TEST_F(LayoutAidsTest, StepsMakeOneLabelledButtonPerEntryThatRunsItsActions) {
    Object& button = scene.createTemplate("Step");
    button.add<Rect>();
    button.add<Button>();
    Object& label = scene.create("Label", button.ref());
    label.add<Rect>();
    label.add<UiText>().text = "Step";
    Object& row = box("Row", {400, 60});
    auto& first = box("First").add<Toggle>();
    auto& second = box("Second").add<Toggle>();
    auto& steps = box("Steps").add<Steps>();
    steps.defaultStepButton = Template{button.ref()};
    steps.container = row.ref();
    // Each entry is a button label with its list of actions; an action names an object, a
    // component type, a method and the arguments to pass.
    steps.steps = {{"Build", {{{first.objectRef(), "Toggle", "setIsOnWithoutNotify", {Value(true)}}}}},
                   {"Test", {{{second.objectRef(), "Toggle", "setIsOnWithoutNotify", {Value(true)}}}}}};
    frames(1);
    // Stops the test here if the count is wrong, since the lines below reach into both children.
    ASSERT_EQ(row.childCount(), 2u);
    EXPECT_EQ(row.child(0)->getInChildren<UiText>()->text, "Build");
    EXPECT_EQ(row.child(1)->getInChildren<UiText>()->text, "Test");
    // The second button goes first, so that the first toggle still being off proves each button
    // runs only its own entry's actions.
    row.child(1)->get<Button>()->click();
    EXPECT_FALSE(first.isOn());
    EXPECT_TRUE(second.isOn());
    row.child(0)->get<Button>()->click();
    EXPECT_TRUE(first.isOn());
}

}  // namespace
}  // namespace ka
