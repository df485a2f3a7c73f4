#pragma once
// Look-ups of components whose classes belong to later parts of the game (the body part, the worn item, the joint
// tool and its rotate handle). They find the component by its registered type name, or by a field it declares, so that
// object state can hold and test them before their classes exist.
#include <string_view>
#include <vector>

#include "platform/scene/component.h"

namespace ka {

/// The first component of the object registered under this type name, or an empty handle.
Ref<Component> findComponentByTypeName(const Object& object, std::string_view typeName);

/// The object that the first component of `object` declaring an object field `fieldName` refers to, or an empty
/// handle when no component declares it or the reference is empty.
Ref<Object> readObjectField(const Object& object, std::string_view fieldName);

/// The value of a bool field that the component declares, or `fallback` when it declares none of that name.
bool readBoolField(const Component& component, std::string_view fieldName, bool fallback = false);

/// The first component of `object` declaring a field `fieldName`, with that field as the driver would answer it
/// (asset names for clips and pictures), or a null value when no component declares it.
Value readFieldOfObject(const Object& object, std::string_view fieldName);

/// Calls a method that the component declares by name (and not the methods of that name on the rest of its object).
/// False when it declares none with that many arguments.
bool callDeclaredMethod(Component& component, std::string_view method, const std::vector<Value>& args = {});

}  // namespace ka
