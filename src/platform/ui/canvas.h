#pragma once
// The root of a tree of controls.
#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "platform/scene/component.h"

namespace ka {

enum class CanvasMode : uint8_t {
    Screen = 0,  // over the screen: one world unit is one pixel, whatever the cameras do
    World = 1,   // in the world, seen through the main camera
};

/// The root object of a tree of controls; it needs a Rect, and is given one if it has none. A screen canvas
/// (a root object, or a child that keeps the screen's pose wherever its parent goes) covers the screen: its rectangle
/// is the screen divided by the scale factor, so that the same layout fits every size and aspect, and its scale is the
/// scale factor, so that its world units are pixels. The scale factor matches the reference resolution's width, height,
/// or something between (by `matchWidthOrHeight`, 0 width, 1 height, blended logarithmically). A world canvas keeps its
/// own pose and size and lives in the world.
///
/// Canvases draw over the world in sorting order (higher on top), each in the order of its hierarchy.
class Canvas : public Component {
public:
    CanvasMode mode = CanvasMode::Screen;
    glm::vec2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 1;
    int sortingOrder = 0;

    static void describe(Describe<Canvas>& d);
    void awake();
    void onEnable();
    void onDisable();

    /// Screen pixels per canvas unit for a screen this size.
    float scaleFactorFor(glm::ivec2 screen) const;
    /// Makes a screen canvas cover the screen; nothing for a world canvas.
    void fit(glm::ivec2 screen);
    /// From this canvas's world space to screen pixels (bottom left origin).
    glm::mat3 toScreen() const;

    /// Order among canvases of equal sorting order: older first, newer on top.
    uint64_t age() const { return age_; }

private:
    uint64_t age_ = 0;
};

}  // namespace ka
