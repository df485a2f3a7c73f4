/*
 * Shows the edited object's colliders as rows, and lets a row change its collider's shape, change
 * its material or remove it. CollidersInObject owns the collider list and makes a row per entry;
 * the row's controller holds its collider and its position in that list. The controller's update
 * watches the shape dropdown, swaps the collider when the value changes, then builds a settings
 * panel under itself and a resize box on the world canvas and ties both to the collider. The list,
 * the colours in ModMenuGlobalSettings and the row indices run in parallel by position, so a
 * removal has to shift them together.
 */
#include "mods/builder/collider_list.h"

#include <algorithm>
#include <cmath>

#include "mods/builder/builder_scene.h"
#include "mods/builder/collider_boxes.h"
#include "mods/builder/collider_panels.h"
#include "mods/builder/mod_menu_global_settings.h"
#include "mods/builder/polygon_editor.h"
#include "platform/core/random.h"
#include "platform/physics/collider.h"
#include "platform/render/line_renderer.h"
#include "platform/scene/describe.h"
#include "platform/scene/object.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_image.h"

namespace ka {

namespace {

// Compares the address of the type descriptor, so a class derived from T does not match;
// shapeIndexOf needs this to give one answer per concrete type.
template <class T>
bool exactly(const Collider& c) {
    return &c.type() == ComponentTypes::of<T>();
}

// Hue is a fraction of the full circle: values from 1 up wrap round and negatives count as 0. For
// h 0.5, s 0.7, v 1: h6 is 3, sector 3, f 0, so p is 0.3, q is 1 and the result is (0.3, 1, 1), a
// light cyan.
glm::vec4 fromHsv(float h, float s, float v) {
    const float h6 = std::fmod(std::max(h, 0.0f), 1.0f) * 6;
    const int sector = int(h6) % 6;
    const float f = h6 - std::floor(h6);
    const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (sector) {
        case 0:
            return {v, t, p, 1};
        case 1:
            return {q, v, p, 1};
        case 2:
            return {p, v, t, 1};
        case 3:
            return {p, q, v, 1};
        case 4:
            return {t, p, v, 1};
        default:
            return {v, p, q, 1};
    }
}

// Two equal keys at the ends of the gradient give a line one colour along its whole length.
void colourLines(Object& box, glm::vec4 colour) {
    for (const auto& line : box.getAllInChildren<LineRenderer>(true)) {
        line->colorGradient.keys = {{0, colour}, {1, colour}};
    }
}

// Multiplies instead of replacing, so differences between the images' own colours and alphas
// survive. A second call on the same box would tint it twice; bind calls it once, on a box just
// instantiated.
void tintImages(Object& box, glm::vec4 colour) {
    for (const auto& image : box.getAllInChildren<UiImage>(true)) image->color = colour * image->color;
}

}  // namespace

// The result doubles as the option number of the shape dropdown and as the index into
// settingObjects and colliderSelectBoxes, so the order of ColliderShape must agree with all three.
// A collider of another type gives -1.
int shapeIndexOf(const Collider& c) {
    if (exactly<BoxCollider>(c)) return int(ColliderShape::Box);
    if (exactly<CircleCollider>(c)) return int(ColliderShape::Circle);
    if (exactly<CapsuleCollider>(c)) return int(ColliderShape::Capsule);
    if (exactly<PolygonCollider>(c)) return int(ColliderShape::Polygon);
    return -1;
}

// The reverse of shapeIndexOf. A number outside the enum, such as -1 from a dropdown with no
// choice, matches no case and returns null without adding anything.
Collider* addColliderOfShape(Object& object, int shape) {
    switch (ColliderShape(shape)) {
        case ColliderShape::Box:
            return &object.add<BoxCollider>();
        case ColliderShape::Circle:
            return &object.add<CircleCollider>();
        case ColliderShape::Capsule:
            return &object.add<CapsuleCollider>();
        case ColliderShape::Polygon:
            return &object.add<PolygonCollider>();
    }
    return nullptr;
}

// With saturation 0.7 and value 1, the strongest channel is 1 and the weakest 0.3 whatever the
// hue, so a random colour cannot come out dark or grey.
glm::vec4 newColliderColor() { return fromHsv(random().value(), 0.7f, 1); }

// ---- the list ----

void CollidersInObject::describe(Describe<CollidersInObject>& d) {
    d.field("getSelectedObject", &CollidersInObject::getSelectedObject);
    d.field("colliders", &CollidersInObject::colliders);
    d.field("settingsPreset", &CollidersInObject::settingsPreset);
    d.method("GetColliders", &CollidersInObject::GetColliders);
    d.method("AddCollider", &CollidersInObject::AddCollider);
}

// Both start equal, so the first update rebuilds the rows only if getSelectedObject holds a
// different selection from the global one.
void CollidersInObject::start() { selectedObject = lastSelectedObject = ModMenuGlobalSettings::selectedObject; }

void CollidersInObject::update() {
    selectedObject = getSelectedObject ? getSelectedObject->selectedObject : Ref<Object>{};
    if (selectedObject != lastSelectedObject) GetColliders();
    lastSelectedObject = selectedObject;
}

// Rebuilds from nothing. Without an edited object it returns first, leaving the present list and
// rows as they are. Destroying the old rows also takes their boxes off the world canvas, through
// the controller's onDestroy.
void CollidersInObject::GetColliders() {
    const Ref<Object>& edited = ModMenuGlobalSettings::selectedObject;
    if (!edited) return;
    colliders = edited->getAll<Collider>();
    for (const auto& row : object().children()) row->destroy();
    for (size_t i = 0; i < colliders.size(); ++i) addRow(i);
}

void CollidersInObject::AddCollider() {
    const Ref<Object>& edited = ModMenuGlobalSettings::selectedObject;
    if (!edited) return;
    edited->add<BoxCollider>();
    colliders = edited->getAll<Collider>();
    // The new row is bound to the last entry, which relies on getAll listing the collider just
    // added at the end.
    addRow(colliders.size() - 1);
}

// Closes the gap a removed collider leaves. With colliders A, B, C, removing B (position 1) erases
// colour 1 and moves C's row from index 2 to 1; B's own row keeps its index, as it is about to be
// destroyed. An unknown collider changes nothing.
void CollidersInObject::forget(const Collider* removed) {
    const auto at =
        std::find_if(colliders.begin(), colliders.end(), [&](const Ref<Collider>& c) { return c.get() == removed; });
    if (at == colliders.end()) return;
    const size_t position = size_t(at - colliders.begin());
    colliders.erase(at);
    auto& colours = ModMenuGlobalSettings::colliderColors;
    if (position < colours.size()) colours.erase(colours.begin() + std::ptrdiff_t(position));
    for (const auto& row : object().children())
        if (auto controller = row->getInChildren<SelectColliderSettingsByDropdown>(true))
            if (controller->index > int(position)) --controller->index;
}

void CollidersInObject::addRow(size_t i) {
    auto& colours = ModMenuGlobalSettings::colliderColors;
    // Adds at most one colour per call, which is enough because GetColliders adds rows in order.
    // With 3 colliders and 1 stored colour, row 0 adds the second and row 1 the third, so colour i
    // exists by the time row i reads it. Stored colours are reused when the rows are rebuilt.
    if (colours.size() < colliders.size()) colours.push_back(newColliderColor());
    if (!settingsPreset) return;
    Object& row = scene().instantiate(*settingsPreset.object, object().ref());
    if (auto tint = row.get<ChangeColliderColor>(); tint && i < colours.size()) tint->SetColor(colours[i]);
    const Ref<Object> first = row.child(0);
    if (!first || !first->getInChildren<Dropdown>(true)) return;
    auto controller = row.getInChildren<SelectColliderSettingsByDropdown>(true);
    if (!controller) return;
    const Ref<Collider>& collider = colliders[i];
    controller->coll = collider;
    controller->collidersInObject = ref<CollidersInObject>();
    controller->index = int(i);
    // The lookup compares pointers, so a material that merely has the same values as a listed one
    // is not found. It then shows as -1, which PhysicMaterialSelect::Set ignores, and the collider
    // keeps its material.
    if (controller->dropdownMaterial) {
        const auto& materials = ModMenuGlobalSettings::physicMaterials;
        const auto found = std::find(materials.begin(), materials.end(), collider->material());
        controller->dropdownMaterial->setValueWithoutNotify(found == materials.end() ? -1
                                                                                     : int(found - materials.begin()));
    }
    // The dropdown has to show the collider's real shape, because build binds the panel only when
    // the two agree. An unknown type leaves the preset's value in place.
    if (const int shape = shapeIndexOf(*collider); shape >= 0)
        if (auto shapeDropdown = first->getInChildren<Dropdown>(true)) shapeDropdown->setValueWithoutNotify(shape);
}

// ---- a row ----

void SelectColliderSettingsByDropdown::describe(Describe<SelectColliderSettingsByDropdown>& d) {
    d.field("settingObjects", &SelectColliderSettingsByDropdown::settingObjects);
    d.field("dropdown", &SelectColliderSettingsByDropdown::dropdown);
    d.field("dropdownMaterial", &SelectColliderSettingsByDropdown::dropdownMaterial);
    d.field("coll", &SelectColliderSettingsByDropdown::coll);
    d.field("collidersInObject", &SelectColliderSettingsByDropdown::collidersInObject);
    d.field("colliderSelectBoxes", &SelectColliderSettingsByDropdown::colliderSelectBoxes);
    d.field("thisColliderSelectBox", &SelectColliderSettingsByDropdown::thisColliderSelectBox);
    d.field("lockToggle", &SelectColliderSettingsByDropdown::lockToggle);
    d.field("index", &SelectColliderSettingsByDropdown::index);
    d.method("ChangeColliderType", &SelectColliderSettingsByDropdown::ChangeColliderType);
    d.method("RemoveCollider", &SelectColliderSettingsByDropdown::RemoveCollider);
}

void SelectColliderSettingsByDropdown::start() { lastDropdownValue = dropdown ? dropdown->value() : 0; }

// Falls back to white, which leaves the box's images unchanged when tintImages multiplies by it.
glm::vec4 SelectColliderSettingsByDropdown::rowColor() const {
    const Object* row = object().parentPtr();
    const auto image = row ? row->get<UiImage>() : Ref<UiImage>{};
    return image ? image->color : glm::vec4(1);
}

namespace {

bool holdsPanelOf(const Object& panel, int shape) {
    switch (ColliderShape(shape)) {
        case ColliderShape::Box:
            return bool(panel.getInChildren<SetBoxColliderSettings>(true));
        case ColliderShape::Circle:
            return bool(panel.getInChildren<SetCircleColliderSettings>(true));
        case ColliderShape::Capsule:
            return bool(panel.getInChildren<SetCapsuleColliderSettings>(true));
        case ColliderShape::Polygon:
            return bool(panel.getInChildren<SetPolygonColliderSettings>(true));
    }
    return false;
}

}  // namespace

// Handles a changed dropdown value before looking at the panel. ChangeColliderType normally clears
// thisObject, so the new panel is built in the same frame. If it returned early, the old panel is
// still there and the check below removes it, leaving the build to the next frame.
void SelectColliderSettingsByDropdown::update() {
    if (!dropdown) return;
    const int value = dropdown->value();
    if (value != lastDropdownValue) ChangeColliderType();
    lastDropdownValue = value;
    if (thisObject && !thisObject->destroyed()) {
        // The prefab at a given index of settingObjects must contain the panel component of that
        // shape. Otherwise this test fails after every build, and the panel is destroyed and made
        // again in alternate frames.
        if (!holdsPanelOf(*thisObject, value)) {
            if (thisColliderSelectBox) thisColliderSelectBox->destroy();
            thisObject->destroy();
            thisColliderSelectBox = {};
            thisObject = {};
        }
        return;
    }
    build(value);
}

// Needs both prefabs for the shape, or makes neither; update then tries again on the next frame.
void SelectColliderSettingsByDropdown::build(int shape) {
    if (shape < 0 || size_t(shape) >= settingObjects.size() || size_t(shape) >= colliderSelectBoxes.size()) return;
    if (!settingObjects[size_t(shape)] || !colliderSelectBoxes[size_t(shape)]) return;
    const Ref<Object>& canvas = ModMenuGlobalSettings::worldCanvas;
    const Ref<Object>& edited = ModMenuGlobalSettings::selectedObject;
    Object& panel = scene().instantiate(*settingObjects[size_t(shape)].object, object().ref());
    // The box stands at the edited object's origin when it is made: its start-up sizing measures from there.
    const glm::vec3 origin = edited ? glm::vec3(edited->position2(), canvas ? canvas->position().z : 0) : glm::vec3(0);
    Object& box = scene().instantiate(*colliderSelectBoxes[size_t(shape)].object, origin, 0, canvas);
    thisObject = panel.ref();
    thisColliderSelectBox = box.ref();
    // Binding is tried once per build. A panel made while coll is empty or of another shape stays
    // unbound until it is rebuilt, since update returns early while a matching panel exists.
    if (coll && shapeIndexOf(*coll) == shape) bind(shape, panel, box);
}

// Links panel, box and collider in both directions: the panel gets the box as its preview, and the
// box gets the panel, the collider and the row's lock toggle. Both components are looked up before
// anything is assigned, so if one is missing the pair is left untinted and unlinked.
void SelectColliderSettingsByDropdown::bind(int shape, Object& panelObject, Object& boxObject) const {
    const glm::vec4 colour = rowColor();
    switch (ColliderShape(shape)) {
        case ColliderShape::Box: {
            auto panel = panelObject.getInChildren<SetBoxColliderSettings>(true);
            auto box = boxObject.getInChildren<BoxColliderPreviewResizer>(true);
            if (!panel || !box) return;
            tintImages(boxObject, colour);
            panel->boxCollider = coll.as<BoxCollider>();
            panel->GetData();
            panel->preview = box;
            box->boxCollider = panel->boxCollider;
            box->colliderSettings = panel;
            box->lockToggle = lockToggle;
            return;
        }
        case ColliderShape::Circle: {
            auto panel = panelObject.getInChildren<SetCircleColliderSettings>(true);
            auto box = boxObject.getInChildren<CircleColliderPreviewResizer>(true);
            if (!panel || !box) return;
            tintImages(boxObject, colour);
            colourLines(boxObject, colour);
            panel->circleCollider = coll.as<CircleCollider>();
            panel->GetData();
            panel->preview = box;
            box->circleCollider = panel->circleCollider;
            box->colliderSettings = panel;
            box->lockToggle = lockToggle;
            return;
        }
        case ColliderShape::Capsule: {
            auto panel = panelObject.getInChildren<SetCapsuleColliderSettings>(true);
            auto box = boxObject.getInChildren<CapsuleColliderPreviewResizer>(true);
            if (!panel || !box) return;
            tintImages(boxObject, colour);
            colourLines(boxObject, colour);
            panel->capsuleCollider = coll.as<CapsuleCollider>();
            panel->GetData();
            panel->preview = box;
            box->capsuleCollider = panel->capsuleCollider;
            box->colliderSettings = panel;
            box->lockToggle = lockToggle;
            return;
        }
        // Differs from the other shapes: the resizer must sit on the box object itself rather than
        // on a child, only the lines are coloured, and the preview is assigned before GetData
        // runs.
        case ColliderShape::Polygon: {
            auto panel = panelObject.getInChildren<SetPolygonColliderSettings>(true);
            auto resizer = boxObject.get<PolygonColliderPreviewResizer>();
            if (!panel || !resizer) return;
            colourLines(boxObject, colour);
            panel->polygonCollider = coll.as<PolygonCollider>();
            panel->preview = resizer;
            panel->GetData();
            resizer->polygonCollider = panel->polygonCollider;
            resizer->colliderSettings = panel;
            resizer->lockToggle = lockToggle;
            return;
        }
    }
}

// Takes the material first, because the old collider may be removed below and its replacement
// should carry the same one. Calling this again for an unchanged shape keeps the collider and just
// discards the panel and box, so a second call does not add another collider.
void SelectColliderSettingsByDropdown::ChangeColliderType() {
    const std::shared_ptr<PhysicsMaterial> material = coll ? coll->material() : nullptr;
    if (!collidersInObject || !dropdown) return;
    auto& colliders = collidersInObject->colliders;
    // The row's own collider, wherever removals have moved it to.
    size_t position = size_t(std::max(index, 0));
    // The stored index serves only as a fallback, when coll is empty or no longer in the list.
    if (const auto at = std::find(colliders.begin(), colliders.end(), coll); coll && at != colliders.end())
        position = size_t(at - colliders.begin());
    if (position >= colliders.size()) return;
    const int shape = dropdown->value();
    const Ref<Object>& edited = ModMenuGlobalSettings::selectedObject;
    const Ref<Collider>& current = colliders[position];
    if ((!current || shapeIndexOf(*current) != shape) && edited) {
        if (current) current->object().removeComponent(*current);
        // The replacement takes over the old one's slot, so the colours and the other rows'
        // indices stay valid without shifting.
        if (Collider* made = addColliderOfShape(*edited, shape)) colliders[position] = made->ref<Collider>();
    }
    index = int(position);
    // Clearing both references is what makes update build a fresh pair for the new shape.
    if (thisColliderSelectBox) thisColliderSelectBox->destroy();
    if (thisObject) thisObject->destroy();
    thisColliderSelectBox = {};
    thisObject = {};
    coll = colliders[position];
    if (coll) coll->setMaterial(material);
}

// The order matters: forget has to find the collider in the list, and coll must still be set when
// its component is removed. The panel is a child of this object and goes with the row, but the box
// hangs on the world canvas and needs its own destroy.
void SelectColliderSettingsByDropdown::RemoveCollider() {
    if (coll) {
        if (collidersInObject) collidersInObject->forget(coll.get());
        coll->object().removeComponent(*coll);
    }
    coll = {};
    if (thisColliderSelectBox) thisColliderSelectBox->destroy();
    thisColliderSelectBox = {};
    if (Object* row = object().parentPtr()) row->destroy();
}

// Covers rows destroyed from outside, as when GetColliders rebuilds the list; without it their
// boxes would stay on the world canvas. After RemoveCollider the reference is already empty and
// nothing happens here.
void SelectColliderSettingsByDropdown::onDestroy() {
    if (thisColliderSelectBox) thisColliderSelectBox->destroy();
}

// ---- material and colour ----

void PhysicMaterialSelect::describe(Describe<PhysicMaterialSelect>& d) {
    d.field("selectColliderSettingsByDropdown", &PhysicMaterialSelect::selectColliderSettingsByDropdown);
    d.field("dropdown", &PhysicMaterialSelect::dropdown);
    d.method("Set", &PhysicMaterialSelect::Set);
}

// Applies the dropdown's material once at the start. A row whose dropdown shows -1 is unaffected,
// because Set skips values outside the material list.
void PhysicMaterialSelect::start() { Set(); }

void PhysicMaterialSelect::Set() {
    if (!selectColliderSettingsByDropdown || !dropdown) return;
    const auto& coll = selectColliderSettingsByDropdown->coll;
    const auto& materials = ModMenuGlobalSettings::physicMaterials;
    const int value = dropdown->value();
    if (coll && value >= 0 && size_t(value) < materials.size()) coll->setMaterial(materials[size_t(value)]);
}

void ChangeColliderColor::describe(Describe<ChangeColliderColor>& d) {
    d.field("frames", &ChangeColliderColor::frames);
    d.method("SetColor", &ChangeColliderColor::SetColor);
}

// Replaces the frames' colour outright, alpha included, so unlike tintImages it can be called
// repeatedly with the same result. Empty entries are skipped.
void ChangeColliderColor::SetColor(glm::vec4 color) {
    for (const auto& frame : frames)
        if (frame) frame->color = color;
}

}  // namespace ka
