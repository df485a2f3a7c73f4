#pragma once
// The point editor of a polygon collider: a handle per point on the world canvas that one finger drags, a row per
// point in the number panel (its x and y, and a remove button), and adding a point by touching near the outline,
// where it snaps onto the collider and joins the nearest edge.
#include <optional>
#include <span>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/scene/component.h"
#include "platform/scene/scene.h"
#include "platform/ui/pointer_events.h"

namespace ka {

class LineRenderer;
class PolygonCollider;
class PolygonColliderPreviewResizer;
class PolygonPoint;
class Rect;
class TextField;
class Toggle;
class UiText;

/// The edge a new point joins: the position after which it is inserted, or the number of points for the closing
/// edge (between the last point and the first). The nearest edge by the distance from the point to the edge's
/// line; the closing edge wins ties, then the lowest edge. Edges of zero length are never chosen; when every edge
/// has zero length, the point goes after the last.
size_t nearestEdge(std::span<const glm::vec2> points, glm::vec2 p);
/// The distance from a point to the infinite line through two others; nothing when they coincide.
std::optional<float> lineDistance(glm::vec2 start, glm::vec2 end, glm::vec2 point);

class SetPolygonColliderSettings : public Component {
public:
    Ref<PolygonColliderPreviewResizer> preview;
    Ref<PolygonCollider> polygonCollider;
    std::vector<Ref<PolygonPoint>> pointsSettings;
    std::vector<Ref<Object>> points;  // the handles
    Template pointSettingsPrefab;
    Template pointPrefab;
    Ref<Object> container;
    bool addingPoint = false;

    static void describe(Describe<SetPolygonColliderSettings>& d);
    void update();
    void onDestroy();

    /// Rebuilds rows and handles from the collider.
    void GetData();
    /// Fields and collider from the handles.
    void SetValue();
    /// The collider from the handles.
    void SetCollider();
    /// Moves the handle of one row to that row's fields, then the collider.
    void GetValue(PolygonPoint& point);
    /// Starts adding a point: the next finger on the outline places it.
    void AddPoint();
    /// Removes the point of one row, unless the polygon would fall below three points.
    void RemovePoint(PolygonPoint& point);
    static float DistanceBetweenLineAndPoint(glm::vec2 startPos, glm::vec2 endPos, glm::vec2 point);

private:
    void insertPoint();
    void clearRowsAndHandles();
    int rowOf(const PolygonPoint& point) const;
    Ref<Object> thisAddPoint;
    bool startedAddingPoint = false;
};

class PolygonColliderPreviewResizer : public Component {
public:
    static constexpr float minimumSide = 5;  // canvas units

    Ref<SetPolygonColliderSettings> colliderSettings;
    Ref<PolygonCollider> polygonCollider;
    Ref<Rect> rectTransform;
    Ref<Toggle> lockToggle;
    Ref<LineRenderer> lineRenderer;

    static void describe(Describe<PolygonColliderPreviewResizer>& d);
    void start();
    void update();

    /// Moves one handle to the finger; the collider follows when the drag ends.
    void Drag(Object& point);
    void Up();

private:
    bool lastLockValue = false;
};

/// A polygon handle's drag.
class PointDrag : public Component, public DragHandler {
public:
    Ref<PolygonColliderPreviewResizer> resizer;

    static void describe(Describe<PointDrag>& d);
    void OnDrag();
    void OnDragEnd();
    void drag(const PointerEvent&) override { OnDrag(); }
    void endDrag(const PointerEvent&) override { OnDragEnd(); }
};

/// A point row of the polygon panel.
class PolygonPoint : public Component {
public:
    Ref<SetPolygonColliderSettings> setting;
    Ref<UiText> text;
    Ref<TextField> inputFieldX;
    Ref<TextField> inputFieldY;

    static void describe(Describe<PolygonPoint>& d);
    void SetText(int index);
    void GetValue();
    void RemovePoint();
};

}  // namespace ka
