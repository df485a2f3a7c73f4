#pragma once
// Look-ups of components whose classes belong to later parts of the game (the body part, the worn item, the joint
// tool and its rotate handle). They find the component by its registered type name, or by a field it declares, so that
// object state can hold and test them before their classes exist.
#include <string_view>

#include "platform/scene/component.h"

namespace ka {

/// The first component of the object registered under this type name, or an empty handle.
Ref<Component> findComponentByTypeName(const Object& object, std::string_view typeName);

/// The object that the first component of `object` declaring an object field `fieldName` refers to, or an empty
/// handle when no component declares it or the reference is empty.
Ref<Object> readObjectField(const Object& object, std::string_view fieldName);

}  // namespace ka
