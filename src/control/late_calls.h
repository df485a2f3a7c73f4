#pragma once
// Reaching components whose classes belong to later parts of the game (the joint tool, the weapons, the sliding
// panels, the context menu, the settings store) by their registered type names and declared fields, so that the
// controller can drive them before their classes exist and keeps working while a scene lacks them.
#include <optional>
#include <string_view>

#include "platform/scene/component.h"

namespace ka {

/// The first component of the object registered under this type name, or nullptr.
Component* lateComponent(const Object& object, std::string_view typeName);
/// A bool or number field read as a number (a bool is 1 or 0); nothing when the component does not declare it.
std::optional<float> readNumber(const Component& component, std::string_view field);
/// Writes a bool, float or int field; false when the component does not declare it.
bool writeNumber(Component& component, std::string_view field, float value);
/// A vector field read whole (up to four channels); nothing when the component does not declare it.
std::optional<glm::vec4> readVector(const Component& component, std::string_view field);
/// The object an object- or component-reference field points at; nullptr when it is empty or not declared.
Object* readObject(const Component& component, std::string_view field);
/// Points an object-reference field at `target`; false when it is not declared.
bool writeObject(Component& component, std::string_view field, const Object* target);
/// Calls a named method without arguments on one component; false when it declares none.
bool callMethod(Component& component, std::string_view method);
/// Fires a weapon for one frame: the detonator goes off, the thrower, firearm and spray shoot, the trap springs (each
/// as present, in that order).
void fireWeapon(const Object& weapon);
/// Sets `isShooting` on each of the object's firearm, thrower and spray, as present.
void setShooting(const Object& weapon, bool shooting);

}  // namespace ka
