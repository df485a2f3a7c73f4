#pragma once
// The resize gizmo: handles on the screen that scale an object.
#include <glm/glm.hpp>

#include "platform/scene/component.h"
#include "platform/ui/pointer_events.h"

namespace ka {

class Rect;

/// The gizmo's root, on the screen canvas: it grows in, follows its object on the screen, turns its arms with it,
/// and shrinks away and removes itself once closed or once the object is gone. At most one exists
/// (`GlobalSetting::resizer`); the context menu's resize entry opens and closes it.
class SetUIObjectPos : public Component {
public:
    static constexpr float openSide = 1000;
    static constexpr float defaultLerpTime = 0.2f;  // seconds of real time

    Ref<Object> trgObject;
    float lerpTime = defaultLerpTime;
    bool isDetroying = false;
    Ref<Rect> rectTrasform;
    float timeStartedLerping = 0;
    float target = openSide;
    float start = 0;

    static void describe(Describe<SetUIObjectPos>& d);
    void update();

private:
    void begin();
    bool begun_ = false;  // `start` is a field here, so the first frame begins it
};

/// One arm of the gizmo. Dragging it scales the object along one of the object's own axes (a vertical arm its y, a
/// horizontal one its x), or both alike for a corner handle; the arm stretches with the finger between 25 and 115
/// units and springs back when let go, and the object's mass is worked out again from its new size.
class SizerStretch : public Component, public DragHandler {
public:
    static constexpr float restLength = 70;
    static constexpr float shortest = 25, longest = 115;
    static constexpr float smallestScale = 0.3f, largestScale = 30;
    static constexpr float defaultLerpTime = 0.2f;

    Ref<Rect> mainRect;
    Ref<Object> trgObject;
    Ref<Object> mainObject;
    float lerpTime = defaultLerpTime;
    bool vertical = true;
    bool bothSides = false;
    Ref<Object> pointAnchor;
    glm::vec2 mainRectStartPos{0};
    float startDist = 0;
    float startObjectDist = 0;
    bool isStreching = false;
    bool inverse = false;
    float timeStartedLerping = 0;
    float target = restLength;
    float start = 0;

    static void describe(Describe<SizerStretch>& d);
    void update();
    void Close();
    void OnStretchStart();
    void OnStretch();
    void OnStretchEnd();

    void beginDrag(const PointerEvent& e) override;
    void drag(const PointerEvent& e) override;
    void endDrag(const PointerEvent& e) override;

private:
    static constexpr float armUnitsPerScale = 50;  // arm units that change the scale by one camera size
    static constexpr float screenShare = 6;        // a whole screen's drag stretches an arm by a sixth of the canvas

    void begin();
    float length() const;
    void setLength(float value);
    glm::vec2 canvasSize() const;
    bool closing() const;

    glm::vec2 pointer_{0};  // the dragging finger, screen pixels
    bool begun_ = false;
};

}  // namespace ka
