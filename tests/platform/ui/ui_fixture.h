#pragma once
// A scene with a screen canvas laid out for a chosen screen, controls made in one line, and fingers fed straight to
// the interface, for tests of layout and of fingers on controls.
#include <gtest/gtest.h>

#include "platform/input/touch_input.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect.h"
#include "platform/ui/register_ui.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_system.h"

namespace ka::test {

struct UiTest : ::testing::Test {
    static void SetUpTestSuite() {
        if (!ComponentTypes::of<Rect>()) registerUiComponents(componentTypes());
    }

    UiTest() {
        Object& root = scene.create("Canvas");
        canvas = &root.add<Canvas>();
        layout();
    }

    void layout() { UiSystem::find(scene)->layout(screen); }

    /// A control's rectangle: anchored at `anchor` with the pivot at its centre, `size` canvas units.
    Object& box(const char* name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size, Ref<Object> parent = {}) {
        Object& o = scene.create(name, parent ? parent : canvas->objectRef());
        Rect& r = o.add<Rect>();
        r.setAnchors(anchor, anchor);
        r.setSizeDelta(size);
        r.setAnchoredPosition(position);
        o.add<UiImage>();
        return o;
    }

    /// Runs one frame of fingers: what was fed since the last one reaches the interface.
    void fingers() {
        time += 1.0 / 60;
        input.beginFrame(time);
        UiSystem::find(scene)->handleTouches(input.touches());
    }

    Scene scene;
    Canvas* canvas = nullptr;
    glm::ivec2 screen{1280, 720};
    TouchInput input;
    double time = 0;
};

}  // namespace ka::test
