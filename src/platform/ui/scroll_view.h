#pragma once
// A list larger than the space it is shown in, moved by the finger.
#include "platform/core/event.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect.h"

namespace ka {

enum class ScrollEnds : uint8_t {
    Unrestricted = 0,  // the content may be moved anywhere
    Elastic = 1,       // past an end it stretches, and springs back once let go
    Clamped = 2,       // it stops at the ends
};

/// Shows its `content` rectangle through the viewport (its own Rect unless one is named; give the viewport a
/// RectMask to clip it). A finger drags the content along the allowed axes; let go, it glides on, losing speed by
/// `decelerationRate` (the fraction of its speed it keeps per second: 0 stops it at once, as does `inertia` off).
/// The wheel moves it `wheelStep` units a notch. Content smaller than the viewport sits at its top (or left).
/// Everything runs on real time, so menus glide while the game is paused.
///
/// A drag that starts on a button in the list scrolls it and the button does not click. On a list that scrolls on
/// one axis, a drag that starts across that axis, or that leaves the viewport through a side, is handed out:
/// `dragLeft` is raised once with the finger's event (the game follows that finger from there, to spawn what was
/// dragged out of a catalogue), and the list lets go of it.
class ScrollView : public Component, public DragHandler, public ScrollHandler {
public:
    Ref<Rect> content;
    Ref<Rect> viewport;
    bool horizontal = false;
    bool vertical = true;
    ScrollEnds ends = ScrollEnds::Elastic;
    float elasticity = 0.1f;  // seconds the spring takes to bring an end most of the way back
    bool inertia = true;
    float decelerationRate = 0.135f;
    float wheelStep = 40;  // canvas units a notch

    Event<glm::vec2> scrolled;            // the normalised position, whenever the content moved
    Event<const PointerEvent&> dragLeft;  // a drag handed out sideways

    static void describe(Describe<ScrollView>& d);
    void lateUpdate();

    /// Where the content is: 0 to 1 on each axis, x from the left end, y from the bottom end (1 is the top).
    glm::vec2 normalizedPosition() const;
    void setNormalizedPosition(glm::vec2 position);
    /// The glide, in canvas units a second.
    glm::vec2 velocity() const { return velocity_; }
    void setVelocity(glm::vec2 v) { velocity_ = v; }
    bool dragging() const { return dragFinger_ != noFinger; }

    void beginDrag(const PointerEvent& e) override;
    void drag(const PointerEvent& e) override;
    void endDrag(const PointerEvent& e) override;
    void scroll(const PointerEvent& e) override;

private:
    static constexpr int noFinger = -1;
    struct Bounds {
        glm::vec2 viewMin{0}, viewMax{0}, contentMin{0}, contentMax{0};
    };

    Rect* viewRect() const;
    Bounds bounds() const;
    /// How far the content must move to be back within its ends (zero on a free axis).
    glm::vec2 overshoot(const Bounds& b) const;
    /// A screen movement in the content's parent's units.
    glm::vec2 toContentUnits(glm::vec2 screenDelta) const;
    bool leavesSideways(const PointerEvent& e, bool starting) const;
    void moveContentTo(glm::vec2 anchored);
    glm::vec2 axes() const { return {horizontal ? 1.0f : 0.0f, vertical ? 1.0f : 0.0f}; }

    int dragFinger_ = noFinger;
    glm::vec2 dragStartContent_{0};  // the content's anchored position when the drag began
    glm::vec2 dragStartPointer_{0};  // the finger then, in content units
    glm::vec2 pointer_{0};           // the finger now, in content units
    glm::vec2 velocity_{0};
    glm::vec2 lastPosition_{0};  // the content's anchored position at the last frame
    bool moved_ = false;
};

}  // namespace ka
