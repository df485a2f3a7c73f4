#pragma once
// The resize boxes over the edited object's box, circle and capsule colliders, on the builder's world canvas. A box
// is a rectangle with handles that one finger drags; every frame it writes its rectangle into its collider, in the
// edited object's local space. The circle and capsule boxes draw the collider's outline with a line.
#include <vector>

#include <glm/vec2.hpp>

#include "platform/scene/component.h"
#include "platform/ui/action_list.h"
#include "platform/ui/pointer_events.h"

namespace ka {

class BoxCollider;
class CapsuleCollider;
class CircleCollider;
class LineRenderer;
class Rect;
class SetBoxColliderSettings;
class SetCapsuleColliderSettings;
class SetCircleColliderSettings;
class Toggle;

/// What the builder writes into a collider: a measure to a ten-thousandth of a unit (a hundredth of a canvas
/// unit), so that the float arithmetic through the canvas does not turn a typed 0.2 into 0.19999999 in the fields
/// and the mod file.
float tidy(float v);
glm::vec2 tidy(glm::vec2 v);

/// A handle of the builder: hands a finger's drag to its action lists (begin, each step, release).
class DragEvents : public Component, public DragHandler {
public:
    ActionList onBeginDrag;
    ActionList onDrag;
    ActionList onEndDrag;

    static void describe(Describe<DragEvents>& d);
    void beginDrag(const PointerEvent&) override;
    void drag(const PointerEvent&) override;
    void endDrag(const PointerEvent&) override;
};

/// What the three resize boxes share: the rectangle, its anchors, the lock and the drag arithmetic.
class ColliderPreviewResizer : public Component {
public:
    Ref<Object> centerAnchor;
    Ref<Rect> rectTransform;
    std::vector<Ref<Object>> lockObjects;
    Ref<Toggle> lockToggle;

    /// The edited object's local point of an object's world position.
    static glm::vec2 localPoint(const Object& anchor);
    /// The world point of a local point of the edited object.
    static glm::vec2 worldPoint(glm::vec2 local);
    /// Sizes the box from a local-space size and moves it to a local-space offset, through the centre anchor: the
    /// anchor goes to the world point of (offset + size) while the box stands at the offset, and its distance from
    /// the box's centre becomes the box's size.
    void placeFromCollider(glm::vec2 offsetNow, glm::vec2 size, glm::vec2 offset);
    /// Touch 0's movement since the last frame as fractions of the view, times the world canvas's size and the zoom.
    static glm::vec2 dragInCanvasUnits();
    static glm::vec2 Abs(glm::vec2 v);
    /// Keeps a handle the same size on the screen at any zoom.
    static void keepHandleSize(Object& handle);

protected:
    template <class T>
    static void describeResizer(Describe<T>& d);
    void startResizer();
    /// The lock hides the handles; the sides never fall below `minimumSide`.
    void keepUp(float minimumSide);
    /// Moves the pivot onto a fixed corner or edge without moving the box.
    void beginHold(glm::vec2 shift);
    /// Puts the pivot back at the centre, the box staying where it is.
    void releaseHold();
    bool fingerDown() const;

    glm::vec2 startMousePos{0};
    glm::vec2 startSize{0};
    bool lastLockValue = false;
};

class BoxColliderPreviewResizer : public ColliderPreviewResizer {
public:
    static constexpr float minimumSide = 5;  // canvas units

    Ref<SetBoxColliderSettings> colliderSettings;
    Ref<BoxCollider> boxCollider;
    Ref<Object> rightTopAnchor;
    Ref<Object> leftBottomAnchor;

    static void describe(Describe<BoxColliderPreviewResizer>& d);
    void start();
    void update();

    void StartDragTopRight();
    void TopRight();
    void StartDragTopLeft();
    void TopLeft();
    void StartDragBottomLeft();
    void BottomLeft();
    void StartDragBottomRight();
    void BottomRight();
    void Up();

private:
    void startCorner(glm::vec2 towardsOpposite);
    void dragCorner(glm::vec2 sign, glm::vec2 pivot);
    void writeCollider() const;
};

/// The circle and capsule boxes: handles at the middles of the edges.
class EdgePreviewResizer : public ColliderPreviewResizer {
public:
    static constexpr float minimumSide = 20;  // canvas units

    void StartDragRight();
    void StartDragLeft();
    void StartDragBottom();
    void StartDragTop();

protected:
    void startEdge(glm::vec2 shift);
    /// Grows the box by `growth` (canvas units) with the pivot on the fixed edge; each step both sides of a circle.
    void dragEdge(glm::vec2 growth, glm::vec2 pivot);
};

class CircleColliderPreviewResizer : public EdgePreviewResizer {
public:
    Ref<SetCircleColliderSettings> colliderSettings;
    Ref<CircleCollider> circleCollider;
    Ref<Object> circleRenderer;  // the outline object, with its Circle
    Ref<Object> rightAnchor;
    Ref<Object> leftAnchor;

    static void describe(Describe<CircleColliderPreviewResizer>& d);
    void start();
    void update();

    void Right();
    void Left();
    void Bottom();
    void Top();
    void Up();

private:
    void writeCollider() const;
};

class CapsuleColliderPreviewResizer : public EdgePreviewResizer {
public:
    Ref<SetCapsuleColliderSettings> colliderSettings;
    Ref<CapsuleCollider> capsuleCollider;
    Ref<Object> capsule;  // the outline object, with its Capsule
    Ref<Object> rightTopAnchor;
    Ref<Object> leftBottomAnchor;

    static void describe(Describe<CapsuleColliderPreviewResizer>& d);
    void start();
    void update();

    void Right();
    void Left();
    void Bottom();
    void Top();
    void Up();

private:
    void writeCollider() const;
};

/// Draws an ellipse with the line on its object, in the object's own space (canvas units).
class Circle : public Component {
public:
    int segments = 48;
    float xradius = 50;
    float yradius = 50;

    static void describe(Describe<Circle>& d);
    void update();

private:
    Ref<LineRenderer> line;
};

/// Draws a capsule (two half circles joined by straight sides) with the line on its object.
class Capsule : public Component {
public:
    int segments = 48;
    int angleAddition = -1;  // degrees added to every angle
    float xradius = 25;
    float yradius = 50;

    static void describe(Describe<Capsule>& d);
    void update();

private:
    Ref<LineRenderer> line;
};

}  // namespace ka
