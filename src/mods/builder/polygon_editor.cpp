/*
 * Edits the points of a polygon collider through two views matched by index: draggable handles and
 * rows of number fields. GetData rebuilds both from the collider's path. After that the handles
 * lead, and SetValue copies their places into the fields and the collider. A drag goes from
 * PointDrag through the preview resizer to the handle, and the collider follows when the drag
 * ends. Adding a point is a small state machine in update(), started by AddPoint and finished by
 * insertPoint. Adding and removing change the collider first and then call GetData.
 */
#include "mods/builder/polygon_editor.h"

#include <cmath>
#include <limits>

#include "mods/builder/collider_boxes.h"
#include "mods/builder/collider_panels.h"
#include "mods/builder/mod_menu_global_settings.h"
#include "platform/input/touch_input.h"
#include "platform/physics/collider.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/object.h"
#include "platform/ui/rect.h"
#include "platform/ui/text_field.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "world/global_setting.h"

namespace ka {

namespace {

// RemovePoint refuses at this count, so a triangle keeps its three corners.
constexpr size_t fewestPoints = 3;

/// Touch 0's world point at depth 0, as the main camera sees it.
std::optional<glm::vec2> fingerWorldPoint() {
    const auto& touches = touchInput().touches();
    const Camera* camera = GlobalSetting::mainCamera.get();
    if (touches.empty() || !camera) return std::nullopt;
    return camera->screenToWorld(touches[0].position);
}

// Moves a handle in x and y only; its own depth stays, so a drag does not change what it is drawn
// in front of.
void placeHandle(Object& handle, glm::vec2 world) { handle.setPosition(glm::vec3(world, handle.position().z)); }

}  // namespace

std::optional<float> lineDistance(glm::vec2 s, glm::vec2 e, glm::vec2 p) {
    const float length = glm::length(e - s);
    // Written as !(length > 0) so that a NaN length is turned away together with zero, before the
    // division below.
    if (!(length > 0) || !std::isfinite(length)) return std::nullopt;
    // Twice the area of the triangle s, e, p, divided by its base. With s (0,0), e (4,0) and p
    // (2,3) this is |-12| / 4 = 3.
    return std::abs((e.y - s.y) * p.x - (e.x - s.x) * p.y + s.y * e.x - s.x * e.y) / length;
}

size_t nearestEdge(std::span<const glm::vec2> points, glm::vec2 p) {
    const size_t n = points.size();
    if (n < 2) return n;
    size_t chosen = n;  // the closing edge
    float best = std::numeric_limits<float>::infinity();
    // The closing edge is measured first, and the loop replaces it only on a strictly smaller
    // distance; that is what settles ties. For the square (0,0), (4,0), (4,4), (0,4) and p (2,-1)
    // the closing edge gives 2, edge 0 gives 1, edge 1 gives 2 and edge 2 gives 5, so the result
    // is 0.
    if (const auto d = lineDistance(points.front(), points.back(), p)) best = *d;
    for (size_t i = 0; i + 1 < n; ++i)
        if (const auto d = lineDistance(points[i], points[i + 1], p); d && *d < best) {
            best = *d;
            chosen = i;
        }
    return chosen;
}

float SetPolygonColliderSettings::DistanceBetweenLineAndPoint(glm::vec2 startPos, glm::vec2 endPos, glm::vec2 point) {
    // Two equal ends give NaN here, where lineDistance gives an empty optional; a caller has to
    // test for it, as comparisons with NaN are false.
    return lineDistance(startPos, endPos, point).value_or(std::numeric_limits<float>::quiet_NaN());
}

// ---- the panel ----

void SetPolygonColliderSettings::describe(Describe<SetPolygonColliderSettings>& d) {
    // The marker and the flag of a started touch are left out because they are run-time state.
    // GetValue and RemovePoint are left out too: they need a row as argument and are reached
    // through PolygonPoint.
    d.field("preview", &SetPolygonColliderSettings::preview);
    d.field("polygonCollider", &SetPolygonColliderSettings::polygonCollider);
    d.field("pointsSettings", &SetPolygonColliderSettings::pointsSettings);
    d.field("points", &SetPolygonColliderSettings::points);
    d.field("pointSettingsPrefab", &SetPolygonColliderSettings::pointSettingsPrefab);
    d.field("pointPrefab", &SetPolygonColliderSettings::pointPrefab);
    d.field("container", &SetPolygonColliderSettings::container);
    d.field("addingPoint", &SetPolygonColliderSettings::addingPoint);
    d.method("GetData", &SetPolygonColliderSettings::GetData);
    d.method("SetValue", &SetPolygonColliderSettings::SetValue);
    d.method("SetCollider", &SetPolygonColliderSettings::SetCollider);
    d.method("AddPoint", &SetPolygonColliderSettings::AddPoint);
}

void SetPolygonColliderSettings::clearRowsAndHandles() {
    // Rows and handles go together, since a row finds its handle by having the same index. A
    // reference may already be empty, hence the tests.
    for (const auto& row : pointsSettings)
        if (row) row->object().destroy();
    pointsSettings.clear();
    for (const auto& handle : points)
        if (handle) handle->destroy();
    points.clear();
}

void SetPolygonColliderSettings::GetData() {
    // Clearing comes before the test for a collider, so a panel that has lost its collider or
    // preview ends up empty instead of showing old points.
    clearRowsAndHandles();
    if (!polygonCollider || !preview) return;
    const std::vector<glm::vec2> corners = polygonCollider->points();
    for (size_t i = 0; i < corners.size(); ++i) {
        if (pointSettingsPrefab && container) {
            Object& row = scene().instantiate(*pointSettingsPrefab.object, container);
            if (auto point = row.get<PolygonPoint>()) {
                pointsSettings.push_back(point);
                // Rows count from 1 for the player: corner 0 is shown as "Point:1".
                point->SetText(int(i) + 1);
                point->setting = ref<SetPolygonColliderSettings>();
            }
        }
        if (pointPrefab) {
            // Handles are created under the preview, not under this panel, which is why onDestroy
            // has to remove them itself.
            Object& handle = scene().instantiate(*pointPrefab.object, preview->objectRef());
            points.push_back(handle.ref());
            placeHandle(handle, ColliderPreviewResizer::worldPoint(corners[i]));
            if (auto drag = handle.get<PointDrag>()) drag->resizer = preview;
        }
    }
    // The new rows have no numbers until this call fills them from the handles just placed.
    SetValue();
    // The images under the preview take the first colour of the outline's gradient, or white
    // without one. Alpha is multiplied, so an image at 0.5 under a line at 0.5 gets 0.25.
    const auto line = preview->lineRenderer;
    const glm::vec4 colour =
        line && !line->colorGradient.keys.empty() ? line->colorGradient.keys.front().color : glm::vec4(1);
    for (const auto& image : preview->object().getAllInChildren<UiImage>(true))
        image->color = glm::vec4(glm::vec3(colour), colour.a * image->color.a);
}

void SetPolygonColliderSettings::SetValue() {
    for (size_t i = 0; i < pointsSettings.size() && i < points.size(); ++i) {
        const auto& row = pointsSettings[i];
        if (!row || !points[i]) continue;
        // The object's own point, as the collider gets it: the handle's place in the world moves with every pan.
        const glm::vec2 at = tidy(ColliderPreviewResizer::localPoint(*points[i]));
        // Set without notifying, so that filling a field from its handle is not taken for typing.
        if (row->inputFieldX) row->inputFieldX->setTextWithoutNotify(fieldText(at.x));
        if (row->inputFieldY) row->inputFieldY->setTextWithoutNotify(fieldText(at.y));
    }
    SetCollider();
}

void SetPolygonColliderSettings::SetCollider() {
    if (!polygonCollider) return;
    // Starts from the collider's present corners, so a corner whose handle is gone keeps its place
    // and the number of corners does not change here. The place goes through the same tidy() as in
    // SetValue, which keeps fields and collider in agreement.
    std::vector<glm::vec2> corners = polygonCollider->points();
    for (size_t i = 0; i < corners.size() && i < points.size(); ++i)
        if (points[i]) corners[i] = tidy(ColliderPreviewResizer::localPoint(*points[i]));
    polygonCollider->setPath(0, std::move(corners));
}

int SetPolygonColliderSettings::rowOf(const PolygonPoint& point) const {
    // Rows are compared by address, so two rows with the same numbers are still told apart.
    for (size_t i = 0; i < pointsSettings.size(); ++i)
        if (pointsSettings[i].get() == &point) return int(i);
    return -1;
}

void SetPolygonColliderSettings::GetValue(PolygonPoint& point) {
    const int row = rowOf(point);
    if (row < 0 || size_t(row) >= points.size() || !points[size_t(row)]) return;
    Object& handle = *points[size_t(row)];
    const glm::vec2 old = handle.position2();
    const glm::vec2 typed{fieldValue(point.inputFieldX.get(), old.x), fieldValue(point.inputFieldY.get(), old.y)};
    handle.setPosition(glm::vec3(typed, 0));
    // Calls SetCollider and not SetValue, so the text the player is typing is not rewritten under
    // the cursor.
    SetCollider();
}

void SetPolygonColliderSettings::RemovePoint(PolygonPoint& point) {
    if (points.size() <= fewestPoints || !polygonCollider) return;
    const int row = rowOf(point);
    std::vector<glm::vec2> corners = polygonCollider->points();
    if (row < 0 || size_t(row) >= corners.size()) return;
    // With four corners, removing row 1 leaves the old corners 0, 2 and 3, which GetData then
    // shows as points 1 to 3.
    corners.erase(corners.begin() + row);
    polygonCollider->setPath(0, std::move(corners));
    // This destroys the row that `point` belongs to, so `point` must not be used after it.
    GetData();
}

void SetPolygonColliderSettings::AddPoint() {
    // Only arms the state machine; update() does nothing with touches until this flag is set.
    addingPoint = true;
    if (ModMenuGlobalSettings::polygonAddPanel) ModMenuGlobalSettings::polygonAddPanel->setActive(true);
}

void SetPolygonColliderSettings::update() {
    if (!addingPoint) return;
    const auto& touches = touchInput().touches();
    if (touches.empty()) return;
    switch (touches[0].phase) {
        case TouchPhase::Began:
            // The marker is made once per added point. After a cancelled touch it is still there,
            // and the next touch takes it over.
            if (!thisAddPoint && pointPrefab) {
                const auto finger = fingerWorldPoint().value_or(glm::vec2(0));
                thisAddPoint =
                    scene()
                        .instantiate(*pointPrefab.object, glm::vec3(finger, 0), 0, ModMenuGlobalSettings::worldCanvas)
                        .ref();
                // The marker only shows where the point goes: a finger on it must not drag it.
                for (const auto& drag : thisAddPoint->getAllInChildren<PointDrag>(true)) drag->setEnabled(false);
            }
            // Remembers that the touch began while adding was on. Without it, lifting the finger
            // from a touch that was already down when AddPoint ran would count as placing the
            // point.
            startedAddingPoint = true;
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            if (thisAddPoint && polygonCollider)
                if (const auto finger = fingerWorldPoint())
                    thisAddPoint->setPosition(glm::vec3(polygonCollider->closestPoint(*finger), 0));
            break;
        case TouchPhase::Ended:
            if (startedAddingPoint) insertPoint();
            break;
        case TouchPhase::Cancelled:
            break;
    }
}

void SetPolygonColliderSettings::insertPoint() {
    if (polygonCollider && thisAddPoint) {
        // The marker's place must be read before the marker is destroyed below.
        const glm::vec2 p = thisAddPoint->position2();
        std::vector<glm::vec2> handles;
        // A missing handle still fills its slot, so that the index of an edge keeps matching the
        // index of a corner.
        for (const auto& handle : points) handles.push_back(handle ? handle->position2() : glm::vec2(0));
        // The edge is chosen among world positions, which handles and marker share; only the
        // stored corner is converted to the object's own space.
        const size_t edge = nearestEdge(handles, p);
        std::vector<glm::vec2> corners = polygonCollider->points();
        const glm::vec2 local = tidy(ColliderPreviewResizer::localPoint(*thisAddPoint));
        // With four corners, edge 1 puts the new corner at index 2, between the old corners 1 and
        // 2, and edge 4, the closing one, appends it.
        if (edge >= corners.size())
            corners.push_back(local);
        else
            corners.insert(corners.begin() + std::ptrdiff_t(edge) + 1, local);
        polygonCollider->setPath(0, std::move(corners));
        GetData();
    }
    // The clean-up runs even when nothing could be inserted, so adding mode ends either way.
    if (thisAddPoint) thisAddPoint->destroy();
    thisAddPoint = {};
    startedAddingPoint = false;
    addingPoint = false;
    if (ModMenuGlobalSettings::polygonAddPanel) ModMenuGlobalSettings::polygonAddPanel->setActive(false);
}

void SetPolygonColliderSettings::onDestroy() {
    for (const auto& handle : points)
        if (handle) handle->destroy();
    if (thisAddPoint) thisAddPoint->destroy();
    // The panel is shared by the builder, so it is hidden only if this component was the one
    // adding a point.
    if (addingPoint && ModMenuGlobalSettings::polygonAddPanel) ModMenuGlobalSettings::polygonAddPanel->setActive(false);
}

// ---- the handles' box ----

void PolygonColliderPreviewResizer::describe(Describe<PolygonColliderPreviewResizer>& d) {
    d.field("colliderSettings", &PolygonColliderPreviewResizer::colliderSettings);
    d.field("polygonCollider", &PolygonColliderPreviewResizer::polygonCollider);
    d.field("rectTransform", &PolygonColliderPreviewResizer::rectTransform);
    d.field("lockToggle", &PolygonColliderPreviewResizer::lockToggle);
    d.field("lineRenderer", &PolygonColliderPreviewResizer::lineRenderer);
    d.method("Up", &PolygonColliderPreviewResizer::Up);
}

void PolygonColliderPreviewResizer::start() {
    rectTransform = get<Rect>();
    // Taking over the toggle's state here means that update() reacts to a later change and not to
    // the starting state.
    lastLockValue = lockToggle && lockToggle->isOn();
}

void PolygonColliderPreviewResizer::update() {
    const auto* settings = colliderSettings.get();
    if (lineRenderer && settings) {
        // The outline is redrawn from the handles on each update, so it follows a drag at once,
        // while the collider waits for the drag's end.
        std::vector<glm::vec2> outline;
        outline.reserve(settings->points.size());
        for (const auto& handle : settings->points)
            if (handle) outline.push_back(handle->position2());
        // The points are world positions, so the line must not apply its own transform to them.
        lineRenderer->useWorldSpace = true;
        lineRenderer->points = std::move(outline);
    }
    if (settings)
        for (const auto& handle : settings->points)
            if (handle) ColliderPreviewResizer::keepHandleSize(*handle);
    const bool locked = lockToggle && lockToggle->isOn();
    // Handles are switched only when the lock changes. Without settings the old value is kept, so
    // the change is applied once they are there.
    if (locked != lastLockValue && settings) {
        for (const auto& handle : settings->points)
            if (handle) handle->setActive(!locked);
        lastLockValue = locked;
    }
    if (rectTransform) {
        const glm::vec2 s = rectTransform->sizeDelta();
        // Each side is held on its own: 3 by 8 becomes 5 by 8.
        rectTransform->setSizeDelta({std::max(s.x, minimumSide), std::max(s.y, minimumSide)});
    }
}

void PolygonColliderPreviewResizer::Drag(Object& point) {
    if (const auto finger = fingerWorldPoint()) placeHandle(point, *finger);
}

void PolygonColliderPreviewResizer::Up() {
    if (colliderSettings) colliderSettings->SetValue();
}

void PointDrag::describe(Describe<PointDrag>& d) {
    d.field("resizer", &PointDrag::resizer);
    d.method("OnDrag", &PointDrag::OnDrag);
    d.method("OnDragEnd", &PointDrag::OnDragEnd);
}

void PointDrag::OnDrag() {
    if (resizer) resizer->Drag(object());
}

void PointDrag::OnDragEnd() {
    // SetValue, not SetCollider, because the row's fields must show the new place too.
    if (resizer && resizer->colliderSettings) resizer->colliderSettings->SetValue();
}

// ---- a point row ----

void PolygonPoint::describe(Describe<PolygonPoint>& d) {
    d.field("setting", &PolygonPoint::setting);
    d.field("text", &PolygonPoint::text);
    d.field("inputFieldX", &PolygonPoint::inputFieldX);
    d.field("inputFieldY", &PolygonPoint::inputFieldY);
    d.method("SetText", &PolygonPoint::SetText);
    d.method("GetValue", &PolygonPoint::GetValue);
    d.method("RemovePoint", &PolygonPoint::RemovePoint);
}

void PolygonPoint::SetText(int index) {
    if (text) text->text = "Point:" + std::to_string(index);
}

void PolygonPoint::GetValue() {
    // The row passes itself, and the panel finds the matching handle through rowOf.
    if (setting) setting->GetValue(*this);
}

void PolygonPoint::RemovePoint() {
    if (setting) setting->RemovePoint(*this);
}

}  // namespace ka
