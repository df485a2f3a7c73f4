// The multi-selection: the rectangle drawn by a resting then moving finger, the tint of selected objects, and the
// selection container that moves and turns the selection as one.
#include <algorithm>

#include "control/camera_movement_for_phone.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/rect.h"
#include "world/rigid_body_data.h"

namespace ka {

namespace {
constexpr glm::vec4 white{1, 1, 1, 1};

void tint(const Ref<Object>& object, glm::vec4 colour) {
    if (const Object* o = object.get())
        if (auto sprite = o->get<SpriteRenderer>()) sprite->color = colour;
}
}  // namespace

// Clears canDrag before the template and canvas are looked up, so a press that gets this far uses
// up the drag even when no zone can be shown.
void CameraMovementForPhone::SelectZoneOpen() {
    if (!canDrag || wasDragged) return;
    // Objects may have been destroyed since they were selected, so their stale handles go first.
    dropDestroyedSelection();
    canDrag = false;
    Object* canvas = mainCanvas.get();
    if (!selectZone || !canvas) return;
    Object& zone = scene().instantiate(selectZone, glm::vec3(0), 0, canvas->ref());
    zone.setSiblingIndex(0);  // drawn below the other controls
    zone.setLocalScale(glm::vec3(selectZoneScale));
    zone.setPosition(glm::vec3(pointer_, zone.position().z));
    capturedSelectZone = zone.ref();
    capturedSelectZonePos = pointer_;
}

void CameraMovementForPhone::updateSelectZone() {
    Object* zone = capturedSelectZone.get();
    Rect* rect = zone ? zone->get<Rect>().get() : nullptr;
    if (!rect) return;
    // Anchored at the start corner, growing toward the finger.
    const glm::vec2 reach = pointer_ - capturedSelectZonePos;
    // The pivot is the point that stays on the start position. With the finger 50 pixels to the
    // left, reach.x is -50 and the pivot x is 1, so the right edge stays put and the zone widens
    // leftwards.
    rect->setPivot({reach.x > 0 ? 0.0f : 1.0f, reach.y > 0 ? 0.0f : 1.0f});
    const Object* canvas = mainCanvas.get();
    const Rect* canvasRect = canvas ? canvas->get<Rect>().get() : nullptr;
    // At least 1 on each axis, so the division below never meets a zero screen size.
    const glm::vec2 screen = glm::max(glm::vec2(Camera::screenSize), glm::vec2(1));
    const glm::vec2 canvasSize = canvasRect ? canvasRect->size() : screen;
    // Turns screen pixels into canvas units, then cancels the zone's own scale. On a 2000 pixel
    // wide screen with a 1000 unit canvas, a reach of 200 gives 100 units, divided by
    // selectZoneScale.
    rect->setSize(glm::abs(reach / screen * canvasSize) / selectZoneScale);
    GetObjectsInSelectZone();
}

// Rebuilds the selection from nothing on each call. The old tint must come off before the list is
// cleared, or objects that left the rectangle would stay tinted.
void CameraMovementForPhone::GetObjectsInSelectZone() {
    CleanSelected();
    selectedObjects.clear();
    const Camera* cam = camera();
    if (!cam) return;
    for (const Ref<Object>& ref : scene().allActive()) {
        const Object& o = *ref;
        // The test is made in screen pixels and on the object's position alone, so a sprite that
        // merely overlaps the rectangle is not taken.
        if (o.dying() || !IsInRange(capturedSelectZonePos, pointer_, cam->worldToScreen(o.position2()))) continue;
        const RigidBody* body = o.get<RigidBody>().get();
        // A kinematic body counts as movable only if the object also carries RigidBodyData.
        const bool movable = (body && body->bodyType != BodyType::Kinematic) || o.get<RigidBodyData>();
        if (!movable || !(o.position().z > selectableDepth) || o.hasTag("EasterEgg") || o.hasTag("Bound")) continue;
        selectedObjects.push_back(ref);
        tint(ref, selectedTint);
    }
}

void CameraMovementForPhone::PaintSelected() {
    for (const auto& o : selectedObjects) tint(o, selectedTint);
}

void CameraMovementForPhone::CleanSelected() {
    for (const auto& o : selectedObjects) tint(o, white);
}

// The corners may come in any order and the edges count as inside: (300, 50) and (100, 200) span x
// 100 to 300 and y 50 to 200.
bool CameraMovementForPhone::IsInRange(glm::vec2 v1, glm::vec2 v2, glm::vec2 v3) {
    const glm::vec2 lo = glm::min(v1, v2), hi = glm::max(v1, v2);
    return v3.x >= lo.x && v3.x <= hi.x && v3.y >= lo.y && v3.y <= hi.y;
}

bool CameraMovementForPhone::selected(const Object& object) const {
    return std::any_of(selectedObjects.begin(), selectedObjects.end(),
                       [&](const Ref<Object>& o) { return o.get() == &object; });
}

void CameraMovementForPhone::dropDestroyedSelection() {
    std::erase_if(selectedObjects, [](const Ref<Object>& o) { return !o || o->dying(); });
}

Object& CameraMovementForPhone::makeContainer(glm::vec3 at) {
    Object& container =
        selectedContainer ? scene().instantiate(selectedContainer, at, 0) : scene().create("Selection Container");
    container.setPosition(at);
    attachSelection(container);
    return container;
}

// Attaches top-level objects, not the selected parts, so a compound object stays whole. When two
// parts share a root, the second finds the container as its root and is skipped.
void CameraMovementForPhone::attachSelection(Object& container) {
    for (const auto& ref : selectedObjects) {
        const Object* o = ref.get();
        if (!o || o->dying()) continue;
        Object* root = o->root().get();
        if (root && root != &container && root->parentPtr() != &container) root->setParent(container.ref());
    }
}

void CameraMovementForPhone::regatherSelection(glm::vec3 at) {
    Object* container = thisSelectContainer.get();
    if (!container) return;
    // The children are let go before the container moves, so the move does not carry them along.
    for (auto& child : container->children()) child->setParent({});
    container->setPosition(at);
    attachSelection(*container);
    GOtarget = thisSelectContainer;
}

void CameraMovementForPhone::releaseContainer() {
    Object* container = thisSelectContainer.get();
    // The handle is cleared first, so it is empty on both ways out.
    thisSelectContainer = {};
    if (!container) return;
    // Frees the children first, so the container holds none of them when it is destroyed.
    for (auto& child : container->children()) child->setParent({});
    container->destroy();
}

}  // namespace ka
