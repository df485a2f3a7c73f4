#pragma once
// A playground for the touch controller: a main camera on a 1000 x 500 screen (50 pixels per world unit, the world's
// origin at the screen's centre) carrying the controller and a screen canvas, and fingers fed through the process's
// touches, one frame at a time.
#include <gtest/gtest.h>

#include <map>

#include "control/camera_movement_for_phone.h"
#include "control/late_calls.h"
#include "control/register.h"
#include "platform/input/touch_input.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect.h"
#include "platform/ui/register_ui.h"
#include "tests/world/world_fixture.h"

namespace ka::test {

/// Stands in for a firearm until the weapons exist: only its `isShooting` switch.
struct StandInShooter : Component {
    bool isShooting = false;
    static void describe(Describe<StandInShooter>& d) { d.field("isShooting", &StandInShooter::isShooting); }
};

struct TouchControlTest : WorldTest {
    static constexpr glm::ivec2 screen{1000, 500};
    static constexpr float frameSeconds = 1.0f / 60;

    static void SetUpTestSuite() {
        WorldTest::SetUpTestSuite();
        ComponentTypes& types = componentTypes();
        if (!ComponentTypes::of<Camera>()) registerRenderComponents(types);
        if (!ComponentTypes::of<Rect>()) registerUiComponents(types);
        if (!ComponentTypes::of<CameraMovementForPhone>()) registerControlComponents(types);
        if (!types.find("Gun")) types.add<StandInShooter>("Gun");
    }

    TouchControlTest() {
        Camera::screenSize = screen;
        touchInput().reset();
        Object& cam = scene.create("Main Camera");
        cam.tag = "MainCamera";
        cam.setPosition(glm::vec3(0, 0, -10));
        camera = &cam.add<Camera>();
        Object& canvasObject = scene.create("Canvas", cam.ref());
        canvasObject.add<Canvas>();
        controller = &cam.add<CameraMovementForPhone>();
        controller->mainCanvas = canvasObject.ref();
        controller->maxPos = {100, 100};
    }
    ~TouchControlTest() override { touchInput().reset(); }

    glm::vec2 screenOf(glm::vec2 world) const { return camera->worldToScreen(world); }
    glm::vec2 worldOf(glm::vec2 pixels) const { return camera->screenToWorld(pixels); }

    void down(int finger, glm::vec2 world) { touchInput().contactDown(finger, at_[finger] = screenOf(world)); }
    void moveTo(int finger, glm::vec2 world) { touchInput().contactMove(finger, at_[finger] = screenOf(world)); }
    void up(int finger) { touchInput().contactUp(finger, at_[finger]); }

    void frame(float seconds = frameSeconds) {
        now += seconds;
        touchInput().beginFrame(now);
        scene.frame(seconds);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    /// Slides a finger to a world point in even steps, one frame each.
    void slide(int finger, glm::vec2 from, glm::vec2 to, int stepsCount = 10) {
        for (int i = 1; i <= stepsCount; ++i) {
            moveTo(finger, glm::mix(from, to, float(i) / float(stepsCount)));
            frame();
        }
    }
    void tap(glm::vec2 world) {
        down(1, world);
        frame();
        up(1);
        frame();
    }

    /// A weightless crate with a sprite, so that it floats where it is put and can be tinted.
    Object& crate(glm::vec2 at) {
        Object& o = box(at);
        o.get<RigidBody>()->setGravityScale(0);
        o.add<SpriteRenderer>();
        return o;
    }
    static Component& addByName(Object& o, const char* type) { return o.add(*componentTypes().find(type)); }
    static bool shooting(const Object& o) {
        const Component* gun = lateComponent(o, "Gun");
        return gun && readNumber(*gun, "isShooting").value_or(0) > 0.5f;
    }

    Camera* camera = nullptr;
    CameraMovementForPhone* controller = nullptr;
    double now = 0;

private:
    std::map<int, glm::vec2> at_;  // each finger's screen position
};

}  // namespace ka::test
