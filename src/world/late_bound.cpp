/*
 * Reaches components through their registered type descriptions instead of their C++ classes. Each
 * lookup walks the object's components in order, matches a name, then reads or calls through the
 * entry it found. Field values come back in the driver's form, so callers have to check which kind
 * of value they hold.
 */
#include "world/late_bound.h"

#include "platform/scene/object.h"
#include "platform/scene/scene.h"

namespace ka {

Ref<Component> findComponentByTypeName(const Object& object, std::string_view typeName) {
    for (const auto& c : object.getAll<Component>())
        if (c->type().name == typeName) return c;
    return {};
}

Ref<Object> readObjectField(const Object& object, std::string_view fieldName) {
    for (const auto& c : object.getAll<Component>()) {
        const FieldInfo* field = c->type().field(fieldName);
        if (!field) continue;
        // Object fields answer the driver with the object's id.
        const Value id = field->write(c->type().self(c.get()), WriteStyle::Driver);
        // The first component that declares the field decides: a value that is no integer id ends
        // the search, even if a later component has a field of that name.
        if (!id.isInt()) return {};
        return object.scene().findById(uint64_t(id.asInt()));
    }
    return {};
}

bool readBoolField(const Component& component, std::string_view fieldName, bool fallback) {
    const FieldInfo* field = component.type().field(fieldName);
    if (!field) return fallback;
    const Value v = field->write(component.type().self(const_cast<Component*>(&component)), WriteStyle::Driver);
    return v.isBool() ? v.asBool() : fallback;
}

Value readFieldOfObject(const Object& object, std::string_view fieldName) {
    for (const auto& c : object.getAll<Component>())
        if (const FieldInfo* field = c->type().field(fieldName))
            return field->write(c->type().self(c.get()), WriteStyle::Driver);
    return {};
}

bool callDeclaredMethod(Component& component, std::string_view method, const std::vector<Value>& args) {
    // Name and argument count must both match, which tells overloads of different length apart.
    for (const auto& m : component.type().methods)
        if (m.name == method && m.arity == int(args.size())) return component.scene().invokeMethod(component, m, args);
    return false;
}

}  // namespace ka
