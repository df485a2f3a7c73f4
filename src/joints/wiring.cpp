/*
 * Reads and writes a machine's wired objects through its described field, so no machine class is
 * named here. Both directions pass through an array of object ids, which the scene turns back into
 * handles.
 */
#include "joints/wiring.h"

#include "platform/scene/object.h"
#include "platform/scene/scene.h"

namespace ka {

namespace {
constexpr std::string_view wiredField = "activationConnects";

/// Object references given as object ids, as the field writes them.
class IdContext : public FieldContext {
public:
    explicit IdContext(Scene& scene) : scene_(scene) {}
    Ref<Object> resolveObject(const Value& v) override {
        return v.isNumber() ? scene_.findById(uint64_t(v.asInt())) : Ref<Object>();
    }

private:
    Scene& scene_;
};
}  // namespace

Component* machineOf(const Object& machine) {
    // The first component that declares the field is taken, even if a later one declares it too.
    for (const auto& c : machine.getAll<Component>())
        if (c->type().field(wiredField)) return c.get();
    return nullptr;
}

std::vector<Ref<Object>> wiredTo(const Component& machine) {
    std::vector<Ref<Object>> out;
    const FieldInfo* field = machine.type().field(wiredField);
    if (!field) return out;
    const Value ids = field->write(machine.type().self(const_cast<Component*>(&machine)), WriteStyle::Driver);
    if (!ids.isArray()) return out;
    // An entry that is no number becomes an empty handle instead of being skipped, so positions
    // match the written array.
    for (const Value& id : ids.items())
        out.push_back(id.isNumber() ? machine.scene().findById(uint64_t(id.asInt())) : Ref<Object>());
    return out;
}

void setWiredTo(Component& machine, const std::vector<Ref<Object>>& wired) {
    const FieldInfo* field = machine.type().field(wiredField);
    if (!field) return;
    Value ids = Value::array();
    // An empty handle is pushed as an empty value to hold its place; resolveObject answers it with
    // an empty handle.
    for (const auto& o : wired) ids.push(o ? Value(o->id()) : Value());
    IdContext context(machine.scene());
    field->read(machine.type().self(&machine), ids, context);
}

}  // namespace ka
