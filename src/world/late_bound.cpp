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
        if (!id.isInt()) return {};
        return object.scene().findById(uint64_t(id.asInt()));
    }
    return {};
}

}  // namespace ka
