#include "control/resize_gizmo.h"

#include "tests/control/touch_fixture.h"

namespace ka::test {
namespace {

/// A gizmo on the screen canvas over a wooden crate that weighs itself, with its three arms; the camera shows 5
/// units above and below its centre (`size` 5) on a 500-pixel-high screen.
struct ResizeGizmo : TouchControlTest {
    ResizeGizmo() {
        controller->mainCanvas->get<Rect>()->setSizeDelta(screen);  // canvas units are pixels here
        target = &spawn(crateTemplate(), {0, 0});
        target->get<Properties>()->gravity = false;
        Object& root = scene.create("Gizmo", controller->mainCanvas);
        root.add<Rect>();
        gizmo = &root.add<SetUIObjectPos>();
        gizmo->trgObject = target->ref();
        Object& arms = scene.create("Arms", root.ref());
        arms.add<Rect>();
        height = &arm(arms, true, false);
        width = &arm(arms, false, false);
        corner = &arm(arms, true, true);
        frames(30);
    }
    SizerStretch& arm(Object& arms, bool vertical, bool bothSides) {
        Object& o = scene.create("Arm", arms.ref());
        o.add<Rect>().setSizeDelta({SizerStretch::restLength, SizerStretch::restLength});
        SizerStretch& s = o.add<SizerStretch>();
        s.vertical = vertical;
        s.bothSides = bothSides;
        s.mainObject = root().ref();
        return s;
    }
    Object& root() const { return *controller->mainCanvas->child(0); }

    /// Drags an arm by a screen distance, in even steps.
    void stretch(SizerStretch& s, glm::vec2 by) {
        const glm::vec2 from = screenOf(target->position2());
        PointerEvent e{0, from};
        s.beginDrag(e);
        for (int i = 1; i <= 4; ++i) {
            e.position = from + by * (float(i) / 4);
            s.drag(e);
            frame();
        }
        s.endDrag(e);
    }

    Object* target = nullptr;
    SetUIObjectPos* gizmo = nullptr;
    SizerStretch *height = nullptr, *width = nullptr, *corner = nullptr;
};

TEST_F(ResizeGizmo, ItGrowsOverItsObjectTurnsWithItAndItsArmsGrowToTheirRestLength) {
    target->setAngle(30);
    frame();
    EXPECT_EQ(root().get<Rect>()->size(), glm::vec2(SetUIObjectPos::openSide));
    EXPECT_EQ(glm::vec2(root().position()), screenOf({0, 0}));
    EXPECT_FLOAT_EQ(root().child(0)->angle(), 30);
    EXPECT_FLOAT_EQ(height->object().get<Rect>()->size().y, 70);
    EXPECT_FLOAT_EQ(width->object().get<Rect>()->size().x, 70);
}

TEST_F(ResizeGizmo, DraggingAnArmScalesItsAxisWithinTheArmsReachAndTheMassFollowsTheArea) {
    const float mass = target->get<RigidBody>()->mass();
    stretch(*height, {0, 60});  // a tenth of a 500 by 1000 screen... 60 px of 500 is 0.12 of the viewport
    // Arm: 70 + 0.12 * 500 / 6 = 80; scale: 1 + 10 / 50 * 5 = 2.
    EXPECT_NEAR(target->localScale().y, 2, 1e-4);
    EXPECT_NEAR(target->localScale().x, 1, 1e-4);
    EXPECT_EQ(target->localScale().z, 0);
    EXPECT_NEAR(target->get<RigidBody>()->mass(), 2 * mass, 0.02f * mass);

    stretch(*height, {0, -400});  // against the axis: the arm stops at 25, the scale at 0.3
    EXPECT_NEAR(height->object().get<Rect>()->size().y, 25, 1e-4);
    EXPECT_NEAR(target->localScale().y, 0.3f, 1e-4);

    stretch(*width, {3000, 0});  // the arm stops at 115: 1 + 45 / 50 * 5
    EXPECT_NEAR(target->localScale().x, 5.5f, 1e-4);
    frames(30);
    EXPECT_FLOAT_EQ(width->object().get<Rect>()->size().x, 70);  // springs back
}

TEST_F(ResizeGizmo, TheCornerMakesTheScaleUniformAndAMirroredObjectStaysMirrored) {
    target->setLocalScale({-1, 2, 1});
    stretch(*corner, {60, 0});  // 0.06 of the width: 70 + 0.06 * 1000 / 6 = 80, from the y scale 2: 2 + 1
    EXPECT_NEAR(target->localScale().x, -3, 1e-4);
    EXPECT_NEAR(target->localScale().y, 3, 1e-4);

    camera->size = 10;  // zoomed out, the same drag scales twice as much
    stretch(*corner, {60, 0});
    EXPECT_NEAR(target->localScale().y, 5, 1e-4);
}

TEST_F(ResizeGizmo, ItClosesAndRemovesItselfOnceItsObjectIsGone) {
    const Ref<Object> made = root().ref();
    target->destroy();
    frames(2);
    EXPECT_TRUE(gizmo->isDetroying);
    EXPECT_TRUE(made);
    frames(30);
    EXPECT_FALSE(made);
}

}  // namespace
}  // namespace ka::test
