#pragma once
// The collider tab: one row per collider of the edited object, each with its colour, its shape and material
// dropdowns, a lock for its handles and a remove button. Under a row hangs the number panel of its shape, and over
// the object, on the world canvas, stands the shape's resize box (or, for a polygon, its point editor).
#include <vector>

#include <glm/vec4.hpp>

#include "platform/scene/component.h"
#include "platform/scene/scene.h"

namespace ka {

class Collider;
class Dropdown;
class GetSelectedObject;
class Toggle;
class UiImage;

/// Shape indices: the shape dropdown's options, the template arrays of a row and the stored collider kind.
enum class ColliderShape { Box = 0, Circle = 1, Capsule = 2, Polygon = 3 };
inline constexpr int colliderShapeCount = 4;

/// The shape index of a collider of exactly one of the four kinds (a kind derived from one does not count); -1
/// for any other.
int shapeIndexOf(const Collider& collider);
/// Adds a collider of the shape with the engine's defaults.
Collider* addColliderOfShape(Object& object, int shape);

class CollidersInObject : public Component {
public:
    Ref<GetSelectedObject> getSelectedObject;
    std::vector<Ref<Collider>> colliders;
    Template settingsPreset;

    static void describe(Describe<CollidersInObject>& d);
    void start();
    void update();

    /// Lists the edited object's colliders again, one row each.
    void GetColliders();
    /// Gives the edited object a new box collider and adds its row.
    void AddCollider();

    /// Forgets a removed collider: the rows after it move up one place, and so do their colours, so that every row
    /// goes on editing its own collider.
    void forget(const Collider* removed);

private:
    void addRow(size_t i);
    Ref<Object> selectedObject;
    Ref<Object> lastSelectedObject;
};

class SelectColliderSettingsByDropdown : public Component {
public:
    std::vector<Template> settingObjects;  // number panel per shape
    Ref<Dropdown> dropdown;
    Ref<Dropdown> dropdownMaterial;
    Ref<Collider> coll;
    Ref<CollidersInObject> collidersInObject;
    std::vector<Template> colliderSelectBoxes;  // resize box per shape
    Ref<Object> thisColliderSelectBox;
    Ref<Toggle> lockToggle;
    int index = 0;

    static void describe(Describe<SelectColliderSettingsByDropdown>& d);
    void start();
    void update();
    void onDestroy();

    /// Replaces the row's collider by one of the shape in the dropdown, keeping its material.
    void ChangeColliderType();
    /// Removes the collider, its resize box and its row.
    void RemoveCollider();

    /// The row colour: the colour of the image on the row object.
    glm::vec4 rowColor() const;

private:
    void build(int shape);
    void bind(int shape, Object& panel, Object& box) const;

    Ref<Object> thisObject;  // the number panel
    int lastDropdownValue = 0;
};

/// The row's material dropdown: gives the row's collider the chosen material.
class PhysicMaterialSelect : public Component {
public:
    Ref<SelectColliderSettingsByDropdown> selectColliderSettingsByDropdown;
    Ref<Dropdown> dropdown;

    static void describe(Describe<PhysicMaterialSelect>& d);
    void start();
    void Set();
};

/// Colours a row.
class ChangeColliderColor : public Component {
public:
    std::vector<Ref<UiImage>> frames;

    static void describe(Describe<ChangeColliderColor>& d);
    void SetColor(glm::vec4 color);
};

/// A random bright colour: hue anywhere, saturation 0.7, value 1.
glm::vec4 newColliderColor();

}  // namespace ka
