#include "tests/control/touch_fixture.h"

namespace ka::test {
namespace {

struct SelectionByTouch : TouchControlTest {
    SelectionByTouch() {
        Object& zone = scene.createTemplate("Select Zone");
        zone.add<Rect>();
        controller->selectZone = Template{zone.ref()};
    }
    /// Rests a finger on empty space for longer than a long press, then draws the rectangle to `to`.
    void drawRectangle(glm::vec2 from, glm::vec2 to) {
        down(1, from);
        for (int i = 0; i < 18; ++i) frame();  // 0.3 s resting
        slide(1, from, to);
        up(1);
        frame();
    }
};

TEST_F(SelectionByTouch, ARestingFingerOpensTheRectangleAndMovingItSelectsTheBodiesInside) {
    Object& a = crate({-2, 0});
    Object& b = crate({2, 1});
    Object& outside = crate({6, 0});
    Object& bound = crate({0, 1});
    bound.tag = "Bound";
    down(1, {-3, -1});
    frames(18);
    Object* zone = controller->capturedSelectZone.get();
    ASSERT_TRUE(zone);
    EXPECT_EQ(zone->parentPtr(), controller->mainCanvas.get());
    EXPECT_EQ(zone->siblingIndex(), 0);
    EXPECT_EQ(zone->localScale(), glm::vec3(3));
    EXPECT_TRUE(controller->selectedObjects.empty());

    slide(1, {-3, -1}, {3, 2});
    ASSERT_EQ(controller->selectedObjects.size(), 2u);
    EXPECT_EQ(controller->selectedObjects[0].get(), &a);
    EXPECT_EQ(controller->selectedObjects[1].get(), &b);
    EXPECT_EQ(a.get<SpriteRenderer>()->color, CameraMovementForPhone::selectedTint);
    EXPECT_EQ(outside.get<SpriteRenderer>()->color, glm::vec4(1));
    // The rectangle keeps its start corner and grows toward the finger: 6 by 3 units are 300 by 150 pixels.
    const Rect& rect = *zone->get<Rect>();
    EXPECT_EQ(rect.pivot(), glm::vec2(0, 0));

    up(1);
    frame();
    frame();
    EXPECT_FALSE(controller->capturedSelectZone);
    EXPECT_EQ(controller->selectedObjects.size(), 2u);  // the selection stays

    b.destroy();
    frame();
    EXPECT_EQ(controller->selectedObjects.size(), 1u);
}

TEST_F(SelectionByTouch, WithTimeStoppedTheSelectionMovesAndTurnsAsOneAroundThePointer) {
    Object& a = crate({-2, 0});
    Object& b = crate({2, 0});
    Object& other = crate({6, 0});
    drawRectangle({-3, -1}, {3, 1});
    ASSERT_EQ(controller->selectedObjects.size(), 2u);

    scene.setTimeScale(0);
    down(1, {-2, 0});
    frame();
    slide(1, {-2, 0}, {-1, 1});
    // The container is made where the finger is on its first moving frame, so the selection trails by that frame.
    EXPECT_NEAR(a.position().x, -1, 0.15);
    EXPECT_NEAR(a.position().y, 1, 0.15);
    EXPECT_NEAR(glm::distance(b.position2() - a.position2(), glm::vec2(4, 0)), 0, 1e-4);
    EXPECT_EQ(other.position(), glm::vec3(6, 0, 0));
    ASSERT_TRUE(controller->thisSelectContainer);

    // A second finger turns the selection by a quarter turn around the point under the first finger.
    const glm::vec2 pivot(-1, 1), bBefore = b.position2();
    down(2, {1, 1});
    frame();
    for (int degrees = 10; degrees <= 90; degrees += 10) {
        const float r = glm::radians(float(degrees));
        moveTo(2, pivot + 2.0f * glm::vec2(std::cos(r), std::sin(r)));
        frame();
    }
    const auto quarterTurns = [](float degrees) { return std::remainder(degrees - 90, 360.0f); };
    EXPECT_NEAR(quarterTurns(a.angle()), 0, 1e-2);
    EXPECT_NEAR(quarterTurns(b.angle()), 0, 1e-2);
    const glm::vec2 arm = bBefore - pivot;
    const glm::vec2 bAfter = pivot + glm::vec2(-arm.y, arm.x);
    EXPECT_NEAR(glm::distance(b.position2(), bAfter), 0, 1e-2);

    up(2);
    up(1);
    frames(2);
    EXPECT_FALSE(controller->thisSelectContainer);
    EXPECT_FALSE(a.parentPtr());
    EXPECT_FALSE(b.parentPtr());
    EXPECT_NEAR(glm::distance(b.position2(), bAfter), 0, 1e-2);
}

}  // namespace
}  // namespace ka::test
