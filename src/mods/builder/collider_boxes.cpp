/*
 * Keeps a collider and the rectangle drawn over it in step while handles are dragged. On start the
 * rectangle is sized from the collider; from then on each update clamps the rectangle, then
 * measures it through anchor objects and writes the result back to the collider. A drag has three
 * stages that must come in order: a StartDrag method shifts the rectangle, the matching drag
 * method grows it about the opposite corner or edge, and Up puts the pivot back in the middle.
 * Collider values are in the edited object's local space, rectangle sizes in canvas units. Circle
 * and Capsule draw the outlines from half the rectangle's size.
 */
#include "mods/builder/collider_boxes.h"

#include <algorithm>
#include <cmath>

#include "mods/builder/collider_panels.h"
#include "mods/builder/mod_menu_global_settings.h"
#include "platform/input/touch_input.h"
#include "platform/physics/collider.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/object.h"
#include "platform/ui/rect.h"
#include "platform/ui/toggle.h"
#include "world/global_setting.h"

namespace ka {

// Rounds to four decimals, so 1.23456 becomes 1.2346. This takes the float noise of the coordinate
// conversions out of the collider's values.
float tidy(float v) { return std::round(v * 10000.0f) / 10000.0f; }
glm::vec2 tidy(glm::vec2 v) { return {tidy(v.x), tidy(v.y)}; }

namespace {

/// s(p): which way the pivot sits from the centre along one axis.
float side(float p) { return p < 0.5f ? -1.0f : (p > 0.5f ? 1.0f : 0.0f); }

glm::vec2 clampedSides(glm::vec2 size, float minimum) {
    // The upper bound is never below the size, so only the minimum has an effect: with a minimum
    // of 10, a size of 4 by 30 becomes 10 by 30. Taking the larger value also keeps the bounds in
    // the order std::clamp requires. A side dragged below zero stops at the minimum instead of
    // turning inside out.
    return {std::clamp(size.x, minimum, std::max(minimum, size.x)),
            std::clamp(size.y, minimum, std::max(minimum, size.y))};
}

}  // namespace

// ---- handles ----

void DragEvents::describe(Describe<DragEvents>& d) {
    d.field("onBeginDrag", &DragEvents::onBeginDrag);
    d.field("onDrag", &DragEvents::onDrag);
    d.field("onEndDrag", &DragEvents::onEndDrag);
}

// The pointer event is dropped on purpose of the interface: the handlers take no arguments and
// read the finger from touchInput themselves.
void DragEvents::beginDrag(const PointerEvent&) { onBeginDrag.invoke(); }
void DragEvents::drag(const PointerEvent&) { onDrag.invoke(); }
void DragEvents::endDrag(const PointerEvent&) { onEndDrag.invoke(); }

// ---- the shared arithmetic ----

template <class T>
void ColliderPreviewResizer::describeResizer(Describe<T>& d) {
    // Registers the shared fields on the concrete resizer's description, since each resizer is
    // described as its own type.
    d.field("centerAnchor", &ColliderPreviewResizer::centerAnchor);
    d.field("rectTransform", &ColliderPreviewResizer::rectTransform);
    d.field("lockObjects", &ColliderPreviewResizer::lockObjects);
    d.field("lockToggle", &ColliderPreviewResizer::lockToggle);
}

glm::vec2 ColliderPreviewResizer::localPoint(const Object& anchor) {
    const Ref<Object>& edited = ModMenuGlobalSettings::selectedObject;
    // Colliders are measured in the edited object's space, so its position, rotation and scale are
    // taken out here. With no edited object, world and local count as the same; worldPoint mirrors
    // this.
    return edited ? edited->inverseTransformPoint(anchor.position2()) : anchor.position2();
}

glm::vec2 ColliderPreviewResizer::worldPoint(glm::vec2 local) {
    const Ref<Object>& edited = ModMenuGlobalSettings::selectedObject;
    return edited ? edited->transformPoint(local) : local;
}

glm::vec2 ColliderPreviewResizer::Abs(glm::vec2 v) { return glm::abs(v); }

void ColliderPreviewResizer::placeFromCollider(glm::vec2 offsetNow, glm::vec2 size, glm::vec2 offset) {
    if (!rectTransform) rectTransform = get<Rect>();
    // The layout does the conversion to canvas units. This object goes to one point, the anchor to
    // the point one collider size further on, and the anchor's anchored position then reads as
    // that size. For a 2 by 1 box the two points are local (0, 0) and (2, 1).
    object().setPosition(worldPoint(offsetNow));
    if (centerAnchor) {
        centerAnchor->setPosition(worldPoint(offsetNow + size));
        if (const auto anchorRect = centerAnchor->get<Rect>()) {
            // A mirrored edited object puts the anchor on the negative side, so the signs are
            // dropped.
            rectTransform->setSizeDelta(Abs(anchorRect->anchoredPosition()));
            anchorRect->setAnchoredPosition({0, 0});
        }
    }
    // The real offset is applied last, because the measurement above needs this object at
    // offsetNow.
    object().setPosition(worldPoint(offset));
}

glm::vec2 ColliderPreviewResizer::dragInCanvasUnits() {
    const auto& touches = touchInput().touches();
    const Camera* camera = GlobalSetting::mainCamera.get();
    if (touches.empty() || !camera) return {0, 0};
    // At least one pixel each way, so the division below cannot be by zero.
    const glm::vec2 pixels = glm::max(glm::vec2(camera->pixelSize()), glm::vec2(1));
    // From pixels to a share of the screen, then to canvas units. A finger moving 108 pixels on a
    // screen 1080 wide covers 0.1; with a canvas 800 wide and the camera at half its default size
    // that makes 0.1 * 800 * 0.5 = 40 units. Without a canvas the result is zero.
    const glm::vec2 viewport = touches[0].delta / pixels;
    const float zoom =
        ModMenuGlobalSettings::defaultCameraSize > 0 ? camera->size / ModMenuGlobalSettings::defaultCameraSize : 1;
    const Rect* canvas = ModMenuGlobalSettings::worldCanvasRectTransform.get();
    const glm::vec2 canvasSize = canvas ? canvas->size() : glm::vec2(0);
    return viewport * canvasSize * zoom;
}

void ColliderPreviewResizer::keepHandleSize(Object& handle) {
    const Camera* camera = GlobalSetting::mainCamera.get();
    const float base = ModMenuGlobalSettings::defaultCameraSize;
    const float zoom = camera && base > 0 ? camera->size / base : 1;
    // Scaling by the camera's zoom cancels it, so a handle looks equally large at each zoom level:
    // at half the default camera size it gets scale 0.5. Comparing x is enough, as x and y are set
    // together, and it avoids needless writes.
    if (handle.localScale().x != zoom) handle.setLocalScale({zoom, zoom, 1});
}

bool ColliderPreviewResizer::fingerDown() const { return !touchInput().touches().empty(); }

void ColliderPreviewResizer::startResizer() {
    if (!rectTransform) rectTransform = get<Rect>();
    // Remembered so that keepUp reacts to changes made from now on, not to the toggle's first
    // value.
    lastLockValue = lockToggle && lockToggle->isOn();
}

void ColliderPreviewResizer::keepUp(float minimumSide) {
    const bool locked = lockToggle && lockToggle->isOn();
    // The handles are switched only when the toggle flips, so whatever else shows or hides them in
    // between is left alone.
    if (locked != lastLockValue) {
        for (const auto& handle : lockObjects)
            if (handle) handle->setActive(!locked);
        lastLockValue = locked;
    }
    // Done on every update, so a size set by a drag is back within its minimum before the collider
    // is written.
    if (rectTransform) rectTransform->setSizeDelta(clampedSides(rectTransform->sizeDelta(), minimumSide));
    for (const auto& handle : lockObjects)
        if (handle) keepHandleSize(*handle);
}

// Moves the rectangle by the given shift while its pivot is still in the middle. The drag method
// then moves the pivot to the opposite side by the same amount, and the two cancel out. A
// rectangle 40 wide at x = 100 is moved to 80; with its pivot at the left it spans 80 to 120, as
// before.
void ColliderPreviewResizer::beginHold(glm::vec2 shift) {
    const auto& touches = touchInput().touches();
    startMousePos = touches.empty() ? glm::vec2(0) : touches[0].position;
    startSize = rectTransform->sizeDelta();
    rectTransform->setAnchoredPosition(rectTransform->anchoredPosition() + shift);
}

void ColliderPreviewResizer::releaseHold() {
    const glm::vec2 pivot = rectTransform->pivot();
    const glm::vec2 size = rectTransform->sizeDelta();
    // Setting the pivot leaves the anchored position as it was, so half the size must be added
    // back to keep the rectangle in place. Continuing the example, a width grown to 50 with pivot
    // 0 at 80 spans 80 to 130, and its centre becomes 80 + 25 = 105. The pivot and size are read
    // first, because the old pivot tells the direction. An axis whose pivot was already 0.5 does
    // not move.
    rectTransform->setPivot({0.5f, 0.5f});
    rectTransform->setAnchoredPosition(rectTransform->anchoredPosition() -
                                       glm::vec2(side(pivot.x) * size.x * 0.5f, side(pivot.y) * size.y * 0.5f));
}

// ---- the box ----

void BoxColliderPreviewResizer::describe(Describe<BoxColliderPreviewResizer>& d) {
    d.field("colliderSettings", &BoxColliderPreviewResizer::colliderSettings);
    d.field("boxCollider", &BoxColliderPreviewResizer::boxCollider);
    d.field("rightTopAnchor", &BoxColliderPreviewResizer::rightTopAnchor);
    d.field("leftBottomAnchor", &BoxColliderPreviewResizer::leftBottomAnchor);
    describeResizer(d);
    d.method("StartDragTopRight", &BoxColliderPreviewResizer::StartDragTopRight);
    d.method("TopRight", &BoxColliderPreviewResizer::TopRight);
    d.method("StartDragTopLeft", &BoxColliderPreviewResizer::StartDragTopLeft);
    d.method("TopLeft", &BoxColliderPreviewResizer::TopLeft);
    d.method("StartDragBottomLeft", &BoxColliderPreviewResizer::StartDragBottomLeft);
    d.method("BottomLeft", &BoxColliderPreviewResizer::BottomLeft);
    d.method("StartDragBottomRight", &BoxColliderPreviewResizer::StartDragBottomRight);
    d.method("BottomRight", &BoxColliderPreviewResizer::BottomRight);
    d.method("Up", &BoxColliderPreviewResizer::Up);
}

void BoxColliderPreviewResizer::start() {
    startResizer();
    // Measured from the local origin and moved to the collider's offset afterwards.
    if (boxCollider) placeFromCollider(glm::vec2(0), boxCollider->size(), boxCollider->offset());
}

void BoxColliderPreviewResizer::update() {
    // The clamp comes first, so the collider is written from a rectangle that already respects the
    // minimum.
    keepUp(minimumSide);
    writeCollider();
}

void BoxColliderPreviewResizer::writeCollider() const {
    if (!boxCollider || !rightTopAnchor || !leftBottomAnchor) return;
    // Opposite corners are brought into the edited object's space before they are subtracted:
    // (1.5, 1) minus (-0.5, 0) gives a size of 2 by 1. The offset is this object's own position,
    // which is the box's centre only while the pivot is in the middle.
    boxCollider->setSize(tidy(localPoint(*rightTopAnchor) - localPoint(*leftBottomAnchor)));
    boxCollider->setOffset(tidy(localPoint(object())));
}

void BoxColliderPreviewResizer::startCorner(glm::vec2 towardsOpposite) {
    // Half the size on both axes, towards the corner that is to stay fixed.
    const glm::vec2 size = rectTransform->sizeDelta();
    beginHold(towardsOpposite * size * 0.5f);
}

void BoxColliderPreviewResizer::dragCorner(glm::vec2 sign, glm::vec2 pivot) {
    if (!fingerDown()) return;
    // The sign turns finger movement into growth. For the top left corner it is (-1, 1), so a
    // movement of (-5, 3) makes the box 5 wider and 3 taller.
    const glm::vec2 growth = dragInCanvasUnits() * sign;
    rectTransform->setSizeDelta(rectTransform->sizeDelta() + growth);
    rectTransform->setPivot(pivot);
    if (colliderSettings) colliderSettings->GetData();
}

// Each start shift belongs to one pivot in the drag methods below: a shift of -1 goes with pivot
// 0, a shift of 1 with pivot 1. Changing one without the other makes the box jump when a drag
// begins.
void BoxColliderPreviewResizer::StartDragTopRight() { startCorner({-1, -1}); }
void BoxColliderPreviewResizer::StartDragTopLeft() { startCorner({1, -1}); }
void BoxColliderPreviewResizer::StartDragBottomLeft() { startCorner({1, 1}); }
void BoxColliderPreviewResizer::StartDragBottomRight() { startCorner({-1, 1}); }
void BoxColliderPreviewResizer::TopRight() { dragCorner({1, 1}, {0, 0}); }
void BoxColliderPreviewResizer::TopLeft() { dragCorner({-1, 1}, {1, 0}); }
void BoxColliderPreviewResizer::BottomLeft() { dragCorner({-1, -1}, {1, 1}); }
void BoxColliderPreviewResizer::BottomRight() { dragCorner({1, -1}, {0, 1}); }

void BoxColliderPreviewResizer::Up() {
    // The pivot must be back in the middle before the collider is written, since the offset is
    // taken from this object's position.
    releaseHold();
    writeCollider();
    if (colliderSettings) {
        colliderSettings->SetValue();
        colliderSettings->GetData();
    }
}

// ---- the circle and the capsule ----

void EdgePreviewResizer::startEdge(glm::vec2 shift) { beginHold(shift * rectTransform->sizeDelta() * 0.5f); }
void EdgePreviewResizer::StartDragRight() { startEdge({-1, 0}); }
void EdgePreviewResizer::StartDragLeft() { startEdge({1, 0}); }
void EdgePreviewResizer::StartDragBottom() { startEdge({0, 1}); }
void EdgePreviewResizer::StartDragTop() { startEdge({0, -1}); }

void EdgePreviewResizer::dragEdge(glm::vec2 growth, glm::vec2 pivot) {
    // Growth adds to the present size on each drag call, so it must be the latest movement and not
    // the distance since the drag began.
    rectTransform->setSizeDelta(rectTransform->sizeDelta() + growth);
    rectTransform->setPivot(pivot);
}

void CircleColliderPreviewResizer::describe(Describe<CircleColliderPreviewResizer>& d) {
    d.field("colliderSettings", &CircleColliderPreviewResizer::colliderSettings);
    d.field("circleCollider", &CircleColliderPreviewResizer::circleCollider);
    d.field("circleRenderer", &CircleColliderPreviewResizer::circleRenderer);
    d.field("rightAnchor", &CircleColliderPreviewResizer::rightAnchor);
    d.field("leftAnchor", &CircleColliderPreviewResizer::leftAnchor);
    describeResizer(d);
    d.method("StartDragRight", &CircleColliderPreviewResizer::StartDragRight);
    d.method("Right", &CircleColliderPreviewResizer::Right);
    d.method("StartDragLeft", &CircleColliderPreviewResizer::StartDragLeft);
    d.method("Left", &CircleColliderPreviewResizer::Left);
    d.method("StartDragBottom", &CircleColliderPreviewResizer::StartDragBottom);
    d.method("Bottom", &CircleColliderPreviewResizer::Bottom);
    d.method("StartDragTop", &CircleColliderPreviewResizer::StartDragTop);
    d.method("Top", &CircleColliderPreviewResizer::Top);
    d.method("Up", &CircleColliderPreviewResizer::Up);
}

void CircleColliderPreviewResizer::start() {
    startResizer();
    if (circleCollider) {
        const float r = circleCollider->radius();
        // The rectangle holds the diameter, so a radius of 0.5 is placed as a size of 1 by 1.
        placeFromCollider(glm::vec2(0), glm::vec2(2 * r), circleCollider->offset());
    }
}

void CircleColliderPreviewResizer::update() {
    keepUp(minimumSide);
    writeCollider();
    if (circleRenderer && rectTransform)
        if (auto outline = circleRenderer->get<Circle>()) {
            // The outline takes radii in canvas units, which is why they come from the rectangle
            // and not from the collider.
            outline->xradius = rectTransform->sizeDelta().x / 2;
            outline->yradius = rectTransform->sizeDelta().y / 2;
        }
}

void CircleColliderPreviewResizer::writeCollider() const {
    if (!circleCollider || !rightAnchor || !leftAnchor) return;
    // Half the distance between the left and right anchors, which does not depend on how the
    // circle is turned.
    circleCollider->setRadius(tidy(glm::distance(localPoint(*rightAnchor), localPoint(*leftAnchor)) / 2));
    circleCollider->setOffset(tidy(localPoint(object())));
}

void CircleColliderPreviewResizer::Right() {
    if (!fingerDown()) return;
    const float g = dragInCanvasUnits().x;
    // Both sides grow alike to keep the circle round, though only the sideways movement counts.
    // With g = 6 the left edge stays, the right edge moves by 6, and the top and bottom by 3 each.
    dragEdge({g, g}, {0, 0.5f});
    if (colliderSettings) colliderSettings->GetData();
}
void CircleColliderPreviewResizer::Left() {
    if (!fingerDown()) return;
    // Moving left is negative in x, so the sign is turned to make an outward drag grow the circle.
    const float g = -dragInCanvasUnits().x;
    dragEdge({g, g}, {1, 0.5f});
    if (colliderSettings) colliderSettings->GetData();
}
void CircleColliderPreviewResizer::Top() {
    if (!fingerDown()) return;
    const float g = dragInCanvasUnits().y;
    // The pivot is at the bottom middle, so that edge stays put while the width spreads evenly to
    // both sides.
    dragEdge({g, g}, {0.5f, 0});
    if (colliderSettings) colliderSettings->GetData();
}
void CircleColliderPreviewResizer::Bottom() {
    if (!fingerDown()) return;
    const float g = -dragInCanvasUnits().y;
    dragEdge({g, g}, {0.5f, 1});
    if (colliderSettings) colliderSettings->GetData();
}

void CircleColliderPreviewResizer::Up() {
    // As for the box, the pivot is restored before the offset is read.
    releaseHold();
    writeCollider();
    if (colliderSettings) colliderSettings->GetData();
}

void CapsuleColliderPreviewResizer::describe(Describe<CapsuleColliderPreviewResizer>& d) {
    d.field("colliderSettings", &CapsuleColliderPreviewResizer::colliderSettings);
    d.field("capsuleCollider", &CapsuleColliderPreviewResizer::capsuleCollider);
    d.field("capsule", &CapsuleColliderPreviewResizer::capsule);
    d.field("rightTopAnchor", &CapsuleColliderPreviewResizer::rightTopAnchor);
    d.field("leftBottomAnchor", &CapsuleColliderPreviewResizer::leftBottomAnchor);
    describeResizer(d);
    d.method("StartDragRight", &CapsuleColliderPreviewResizer::StartDragRight);
    d.method("Right", &CapsuleColliderPreviewResizer::Right);
    d.method("StartDragLeft", &CapsuleColliderPreviewResizer::StartDragLeft);
    d.method("Left", &CapsuleColliderPreviewResizer::Left);
    d.method("StartDragBottom", &CapsuleColliderPreviewResizer::StartDragBottom);
    d.method("Bottom", &CapsuleColliderPreviewResizer::Bottom);
    d.method("StartDragTop", &CapsuleColliderPreviewResizer::StartDragTop);
    d.method("Top", &CapsuleColliderPreviewResizer::Top);
    d.method("Up", &CapsuleColliderPreviewResizer::Up);
}

void CapsuleColliderPreviewResizer::start() {
    startResizer();
    if (capsuleCollider) placeFromCollider(glm::vec2(0), capsuleCollider->size(), capsuleCollider->offset());
}

void CapsuleColliderPreviewResizer::update() {
    keepUp(minimumSide);
    writeCollider();
    if (capsule && rectTransform)
        if (auto outline = capsule->get<Capsule>()) {
            outline->xradius = rectTransform->sizeDelta().x / 2;
            outline->yradius = rectTransform->sizeDelta().y / 2;
        }
}

void CapsuleColliderPreviewResizer::writeCollider() const {
    if (!capsuleCollider || !rightTopAnchor || !leftBottomAnchor) return;
    const glm::vec2 size = tidy(localPoint(*rightTopAnchor) - localPoint(*leftBottomAnchor));
    // The longer side sets the direction, so a drag that makes the width pass the height turns the
    // capsule from vertical to horizontal. Equal sides count as vertical.
    capsuleCollider->setDirection(size.x > size.y ? CapsuleDirection::Horizontal : CapsuleDirection::Vertical);
    capsuleCollider->setSize(size);
    capsuleCollider->setOffset(tidy(localPoint(object())));
}

void CapsuleColliderPreviewResizer::Right() {
    if (!fingerDown()) return;
    // Unlike the circle, a capsule grows along the dragged axis alone, so its width and height can
    // be set separately.
    dragEdge({dragInCanvasUnits().x, 0}, {0, 0.5f});
    if (colliderSettings) colliderSettings->GetData();
}
void CapsuleColliderPreviewResizer::Left() {
    if (!fingerDown()) return;
    dragEdge({-dragInCanvasUnits().x, 0}, {1, 0.5f});
    if (colliderSettings) colliderSettings->GetData();
}
void CapsuleColliderPreviewResizer::Top() {
    if (!fingerDown()) return;
    dragEdge({0, dragInCanvasUnits().y}, {0.5f, 0});
    if (colliderSettings) colliderSettings->GetData();
}
void CapsuleColliderPreviewResizer::Bottom() {
    if (!fingerDown()) return;
    dragEdge({0, -dragInCanvasUnits().y}, {0.5f, 1});
    if (colliderSettings) colliderSettings->GetData();
}

void CapsuleColliderPreviewResizer::Up() {
    releaseHold();
    writeCollider();
    if (colliderSettings) colliderSettings->GetData();
}

// ---- outlines ----

namespace {

constexpr float degrees = 3.14159265358979f / 180;

void setLine(LineRenderer& line, std::vector<glm::vec2> points) {
    // The points are relative to the line's own object, so the outline moves with it without being
    // recomputed.
    line.useWorldSpace = false;
    line.points = std::move(points);
}

}  // namespace

void Circle::describe(Describe<Circle>& d) {
    d.field("segments", &Circle::segments);
    d.field("xradius", &Circle::xradius);
    d.field("yradius", &Circle::yradius);
}

void Circle::update() {
    if (!line) line = get<LineRenderer>();
    if (!line || segments < 1) return;
    // One point more than there are segments, because the last one closes the ring: four segments
    // give angles 1, 91, 181, 271 and 361 degrees. With sine for x and cosine for y the ring
    // starts near the top and runs clockwise.
    std::vector<glm::vec2> points(size_t(segments) + 1);
    float a = 1;
    for (int k = 0; k <= segments; ++k) {
        points[size_t(k)] = {(xradius - 1.04f) * std::sin(a * degrees), (yradius - 1.04f) * std::cos(a * degrees)};
        a += 360.0f / float(segments);
    }
    setLine(*line, std::move(points));
}

void Capsule::describe(Describe<Capsule>& d) {
    d.field("segments", &Capsule::segments);
    d.field("angleAddition", &Capsule::angleAddition);
    d.field("xradius", &Capsule::xradius);
    d.field("yradius", &Capsule::yradius);
}

void Capsule::update() {
    if (!line) line = get<LineRenderer>();
    if (!line || segments < 1) return;
    // The outline is drawn inside the given radii by a fixed amount, and everything below works
    // with these reduced values.
    const float rx = xradius - 2.6f;
    const float ry = yradius - 2.6f;
    const float q = float(segments) * 0.25f;
    const bool horizontal = rx > ry;
    std::vector<glm::vec2> points(size_t(segments) + 1);
    float d = 1;
    for (int k = 0; k <= segments; ++k) {
        // Splits the ring into two halves. With 40 segments q is 10, so points 0 to 9 and 31 to 40
        // form one end and points 10 to 30 the other.
        const bool endQuarter = float(k) < q || float(k) > float(segments) - q;
        if (horizontal) {
            // The extra 90 degrees turn the start of the ring from the top to the right, so the
            // end quarters make up the right cap.
            const float t = (d + float(angleAddition) + 90) * degrees;
            // Both caps use the smaller radius and are pushed apart by the difference. With rx 8
            // and ry 3 the half circles have radius 3 around x = 5 and x = -5, and so reach 8 and
            // -8.
            const float x = ry * std::sin(t) + (endQuarter ? (rx - ry) : -(rx - ry));
            points[size_t(k)] = {x, ry * std::cos(t)};
        } else {
            const float t = (d + float(angleAddition)) * degrees;
            // The same construction upright: the end quarters form the top cap and the rest the
            // bottom cap.
            const float y = rx * std::cos(t) + (endQuarter ? (ry - rx) : -(ry - rx));
            points[size_t(k)] = {rx * std::sin(t), y};
        }
        d += 360.0f / float(segments);
    }
    // Where the straight sides meet the arcs, the points sit exactly on the sides.
    const int n = int(std::nearbyint(float(segments) * 0.25f));
    // With few segments some of the indices below fall outside the ring, for example -1 when n is
    // 0. Those give null and are skipped.
    auto at = [&](int k) -> glm::vec2* { return k >= 0 && k <= segments ? &points[size_t(k)] : nullptr; };
    if (horizontal) {
        // The lower side joins the caps at these two points. The ring starts at 1 degree, so they
        // would otherwise lie slightly off it and the side would slope.
        for (int k : {n - 1, n})
            if (auto* p = at(k)) p->y = -ry;
        for (int k : {segments - n + 1, segments - n})
            if (auto* p = at(k)) p->y = ry;
    } else {
        for (int k : {n - 1, n})
            if (auto* p = at(k)) p->x = rx;
        for (int k : {segments - n + 1, segments - n})
            if (auto* p = at(k)) p->x = -rx;
    }
    setLine(*line, std::move(points));
}

}  // namespace ka
