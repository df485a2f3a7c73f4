#pragma once
// The interface of one scene: its canvases, hit testing, the fingers on controls, focus and drawing.
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/input/touch.h"
#include "platform/render/overlay.h"
#include "platform/scene/ref.h"

namespace ka {

class Scene;
class Object;
class Canvas;
class Component;
class TextReceiver;

/// Everything a scene's interface needs once a frame. Canvases join it when enabled and leave when disabled, so it
/// never searches the scene. Hit testing goes through the hierarchy: canvases from the top sorting order down, and
/// within each the last drawn first; the first raycast target under the point is hit, and it hides the world.
/// Every finger is followed on its own, so several fingers work several controls at once.
class UiSystem {
public:
    /// The interface of a scene, or nullptr while it has no enabled canvas.
    static UiSystem* find(const Scene& scene);
    static void add(Canvas& canvas);
    static void remove(Canvas& canvas);

    /// Canvases bottom to top.
    std::vector<Canvas*> canvases() const;

    /// Makes every screen canvas cover a screen of this size, then runs the layout groups and fitters (each does
    /// work only when something it depends on changed).
    void layout(glm::ivec2 screen);
    /// This frame's touches: presses, clicks, drags, enter and exit.
    void handleTouches(const std::vector<Touch>& touches);
    /// Offers the wheel to the nearest scroll handler under a screen point; false when there is none.
    bool scroll(glm::vec2 screen, glm::vec2 notches);
    /// Adds every visible graphic's quads, canvases bottom to top, each in hierarchy order.
    void paint(OverlayList& list) const;

    /// The topmost interface object under a screen point, or an empty handle.
    Ref<Object> hit(glm::vec2 screen) const;
    /// Whether the finger went down on the interface (so the world should leave it alone).
    bool fingerOnInterface(int fingerId) const;

    /// The control that takes typed text, if any.
    TextReceiver* focused() const;
    void setFocus(Ref<Component> receiver);

    /// Screen rectangle [x, y, w, h] (pixels from the bottom left) that holds an object's Rect.
    glm::vec4 screenRect(const Object& object) const;
    /// Calls `visit` for every active object under the canvases, canvases bottom to top, in hierarchy order.
    void forEachObject(const std::function<void(Object&, const Canvas&)>& visit) const;

private:
    struct Finger {
        int id = 0;
        Ref<Object> pressed;  // the object whose pointer handler got the press
        Ref<Object> dragged;  // the object whose drag handler has the drag
        bool dragging = false;
        bool over = false;  // the finger is over the pressed object
        bool onInterface = false;
    };

    explicit UiSystem(Scene& scene) : scene_(&scene) {}
    Canvas* resolve(const Ref<Canvas>& canvas) const;
    const Canvas* canvasOf(const Object& object) const;
    glm::vec2 toCanvas(const Canvas& canvas, glm::vec2 screen) const;
    void began(const Touch& touch);
    void moved(Finger& finger, const Touch& touch);
    void ended(Finger& finger, const Touch& touch, bool cancelled);
    void updateOver(Finger& finger, const Touch& touch);

    Scene* scene_;
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Finger> fingers_;
    Ref<Component> focus_;
    int busy_ = 0;  // inside handlers: the system must not be dropped under them
};

/// Whether a screen point (pixels from the bottom left) is over the current scene's interface.
bool isPointerOverUi(glm::vec2 screen);

}  // namespace ka
