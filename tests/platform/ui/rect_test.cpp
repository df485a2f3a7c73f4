#include <gtest/gtest.h>

#include "platform/ui/ui_fixture.h"

namespace ka::test {
namespace {

using RectLayout = UiTest;

TEST_F(RectLayout, AnchorsFollowTheParentAndTheAnchoredPositionAgreesWithTheWorld) {
    Object& panel = box("Panel", {1, 0}, {-60, 40}, {100, 50});
    EXPECT_EQ(panel.position2(), glm::vec2(1220, 40));  // 60 in from the right, 40 up

    Rect& rect = *panel.get<Rect>();
    panel.setPosition(glm::vec2(1000, 100));  // moved as an object: the anchored position follows
    EXPECT_EQ(rect.anchoredPosition(), glm::vec2(-280, 100));

    // A stretched child keeps its margins when the parent grows.
    Object& inner = scene.create("Inner", panel.ref());
    Rect& stretched = inner.add<Rect>();
    stretched.setAnchors({0, 0}, {1, 1});
    stretched.setSizeDelta({-20, -10});
    rect.setSizeDelta({200, 50});
    EXPECT_EQ(stretched.size(), glm::vec2(180, 40));
    EXPECT_EQ(panel.position2(), glm::vec2(1000, 100));
}

TEST_F(RectLayout, ChangingThePivotKeepsTheAnchoredPosition) {
    Object& panel = box("Panel", {0.5f, 0.5f}, {10, 20}, {100, 50});
    Rect& rect = *panel.get<Rect>();
    rect.setAnchors({0, 0}, {1, 0});  // stretched across the bottom
    rect.setAnchoredPosition({10, 20});
    const glm::vec2 before = rect.anchoredPosition();
    rect.setPivot({0, 1});
    EXPECT_EQ(rect.anchoredPosition(), before);
    EXPECT_EQ(panel.position2(), glm::vec2(10, 20));  // the pivot sits at the left end of the anchors now
    const auto corners = rect.worldCorners();
    EXPECT_EQ(corners[3], glm::vec2(10, 20));  // and the rectangle hangs from it
    EXPECT_EQ(corners[0], glm::vec2(10, -30));
}

TEST_F(RectLayout, EveryAspectFrom4By3To21By9LaysOutInsideTheScreen) {
    Object& corner = box("Corner", {1, 1}, {-30, -30}, {44, 44});
    Object& bar = box("Bar", {0.5f, 0}, {0, 0}, {0, 60});
    bar.get<Rect>()->setAnchors({0, 0}, {1, 0});
    bar.get<Rect>()->setPivot({0.5f, 0});
    const glm::ivec2 screens[] = {{1024, 768}, {1280, 720}, {2400, 1080}, {2560, 1080}, {720, 1280}};
    for (glm::ivec2 s : screens) {
        screen = s;
        layout();
        const float scale = float(s.y) / 720;
        SCOPED_TRACE(std::to_string(s.x) + "x" + std::to_string(s.y));
        EXPECT_NEAR(corner.position().x, float(s.x) - 30 * scale, 1e-3f);
        EXPECT_NEAR(corner.position().y, float(s.y) - 30 * scale, 1e-3f);
        EXPECT_NEAR(UiSystem::find(scene)->screenRect(bar).z, float(s.x), 1e-2f);  // the bar spans the width
        EXPECT_NEAR(UiSystem::find(scene)->screenRect(corner).w, 44 * scale, 1e-3f);
    }
}

TEST_F(RectLayout, AScreenCanvasUnderAMovingCameraStaysOverTheScreen) {
    Object& camera = scene.create("Camera");
    camera.setPosition(glm::vec3(10, 4, -10));
    Object& screenCanvas = scene.create("Camera Canvas", camera.ref());
    screenCanvas.add<Canvas>();
    Object& control = box("Control", {0, 0}, {50, 50}, {100, 100}, screenCanvas.ref());
    for (const glm::vec2 at : {glm::vec2(10, 4), glm::vec2(-3, 7)}) {
        camera.setPosition(glm::vec3(at, -10));
        layout();
        EXPECT_EQ(glm::vec2(screenCanvas.position()), glm::vec2(0));
        EXPECT_EQ(glm::vec2(control.position()), glm::vec2(50, 50));
    }
}

TEST_F(RectLayout, ACopyOfATemplateKeepsItsAnchoredPositionsUnderItsParent) {
    // A bar across the top of whatever it is put in, with a button at its right end.
    Object& bar = scene.createTemplate("Bar");
    Rect& barRect = bar.add<Rect>();
    barRect.setAnchors({0, 1}, {1, 1});
    barRect.setPivot({0.5f, 1});
    barRect.setSizeDelta({0, 60});
    barRect.setAnchoredPosition({0, -10});
    Object& close = scene.create("Close", bar.ref());
    Rect& closeRect = close.add<Rect>();
    closeRect.setAnchors({1, 0.5f}, {1, 0.5f});
    closeRect.setPivot({1, 0.5f});
    closeRect.setSizeDelta({44, 44});
    closeRect.setAnchoredPosition({-8, 0});

    Object& panel = scene.create("Panel", canvas->objectRef());
    Rect& panelRect = panel.add<Rect>();
    panelRect.setSizeDelta({400, 300});
    Object& copy = scene.instantiate(bar, panel.ref());
    EXPECT_EQ(copy.get<Rect>()->anchoredPosition(), glm::vec2(0, -10));
    const auto corners = copy.findChild("Close")->get<Rect>()->worldCorners();
    const auto panelCorners = panelRect.worldCorners();
    EXPECT_FLOAT_EQ(corners[2].x, panelCorners[2].x - 8);       // at the panel's right end
    EXPECT_FLOAT_EQ(corners[2].y, panelCorners[2].y - 10 - 8);  // in the bar 10 below the panel's top

    // The same bar copied into a window template, and that window copied into the scene: the positions authored
    // at each level hold, though the copy inside the template was never placed.
    Object& window = scene.createTemplate("Window");
    window.add<Rect>().setSizeDelta({300, 200});
    Object& inner = scene.instantiate(bar, window.ref());
    inner.findChild("Close")->get<Rect>()->setAnchoredPosition({-20, 0});
    Object& shown = scene.instantiate(window, panel.ref());
    Object& shownBar = *shown.child(0);
    EXPECT_EQ(shownBar.get<Rect>()->anchoredPosition(), glm::vec2(0, -10));
    EXPECT_EQ(shownBar.findChild("Close")->get<Rect>()->anchoredPosition(), glm::vec2(-20, 0));
    const auto shownCorners = shownBar.get<Rect>()->worldCorners();
    EXPECT_FLOAT_EQ(shownCorners[2].y, shown.get<Rect>()->worldCorners()[2].y - 10);
}

TEST_F(RectLayout, ARectangleShrunkToNothingHoldsNoPoint) {
    // A pop-up growing in from scale 0 must not catch every finger on the screen.
    Object& panel = box("Panel", {0.5f, 0.5f}, {0, 0}, {400, 300});
    Rect& rect = *panel.get<Rect>();
    EXPECT_TRUE(rect.contains(panel.position2()));
    panel.setLocalScale(glm::vec3(0));
    EXPECT_FALSE(rect.contains(panel.position2()));
    EXPECT_FALSE(rect.contains({10, 10}));
}

}  // namespace
}  // namespace ka::test
