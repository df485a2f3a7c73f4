/*
 * Finds components by type name and works on their fields and methods through the registered type
 * information. Field values pass through the same write and read conversions as data; object
 * references travel as numeric ids. The weapon helpers at the end are built on these calls and
 * skip the components an object lacks.
 */
#include "control/late_calls.h"

#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "world/late_bound.h"

namespace ka {

namespace {
constexpr std::string_view shootingField = "isShooting";
constexpr std::string_view shooterTypes[] = {"Gun", "Spray", "ItemThrower"};

/// Object references given as object ids, as the driver gives them.
class IdContext : public FieldContext {
public:
    explicit IdContext(Scene& scene) : scene_(scene) {}
    // Anything that is not a number resolves to an empty reference, which is how writeObject
    // clears a field.
    Ref<Object> resolveObject(const Value& v) override {
        return v.isNumber() ? scene_.findById(uint64_t(v.asInt())) : Ref<Object>();
    }

private:
    Scene& scene_;
};
}  // namespace

Component* lateComponent(const Object& object, std::string_view typeName) {
    return findComponentByTypeName(object, typeName).get();
}

std::optional<float> readNumber(const Component& component, std::string_view field) {
    const FieldInfo* info = component.type().field(field);
    if (!info) return std::nullopt;
    // The field's write only copies the value out; the const_cast is there because self takes a
    // mutable component.
    const Value v = info->write(component.type().self(const_cast<Component*>(&component)), WriteStyle::Driver);
    if (v.isBool()) return v.asBool() ? 1.0f : 0.0f;
    if (v.isNumber()) return v.asFloat();
    return std::nullopt;
}

bool writeNumber(Component& component, std::string_view field, float value) {
    const FieldInfo* info = component.type().field(field);
    if (!info) return false;
    // A single-channel field is set directly; others go through the field's reader, whose result
    // tells whether the value was accepted.
    if (info->channels == 1) {
        info->setChannel(component.type().self(&component), 0, value);
        return true;
    }
    // A whole number (an int field) goes in as one.
    FieldContext context;
    // 2.0 is passed as the integer 2, while 0.5 stays a double.
    const Value v = value == float(int64_t(value)) ? Value(int64_t(value)) : Value(double(value));
    return info->read(component.type().self(&component), v, context);
}

std::optional<glm::vec4> readVector(const Component& component, std::string_view field) {
    const FieldInfo* info = component.type().field(field);
    if (!info || info->channels < 2) return std::nullopt;
    // Channels the field does not have stay 0, so a two-channel field gives (x, y, 0, 0).
    glm::vec4 v{0};
    for (int c = 0; c < info->channels; ++c)
        v[c] = info->getChannel(component.type().self(const_cast<Component*>(&component)), c);
    return v;
}

Object* readObject(const Component& component, std::string_view field) {
    const FieldInfo* info = component.type().field(field);
    if (!info) return nullptr;
    const Value v = info->write(component.type().self(const_cast<Component*>(&component)), WriteStyle::Driver);
    return v.isNumber() ? component.scene().findById(uint64_t(v.asInt())).get() : nullptr;
}

bool writeObject(Component& component, std::string_view field, const Object* target) {
    const FieldInfo* info = component.type().field(field);
    if (!info) return false;
    IdContext context(component.scene());
    // A null target is written as an empty value and so clears the field.
    const Value id = target ? Value(int64_t(target->id())) : Value();
    return info->read(component.type().self(&component), id, context);
}

bool callMethod(Component& component, std::string_view method) {
    const MethodInfo* info = component.type().method(method);
    // The call below passes an empty argument list, so a method that takes arguments is refused.
    if (!info || info->arity != 0) return false;
    component.scene().invokeMethod(component, *info, {});
    return true;
}

// This only raises `isShooting`; setShooting with false lowers it again.
void fireWeapon(const Object& weapon) {
    if (Component* detonator = lateComponent(weapon, "Detonator")) callMethod(*detonator, "Active");
    for (std::string_view type : {"ItemThrower", "Gun", "Spray"})
        if (Component* shooter = lateComponent(weapon, type)) writeNumber(*shooter, shootingField, 1);
    if (Component* trap = lateComponent(weapon, "Trap")) callMethod(*trap, "Active");
}

void setShooting(const Object& weapon, bool shooting) {
    for (std::string_view type : shooterTypes)
        if (Component* c = lateComponent(weapon, type)) writeNumber(*c, shootingField, shooting ? 1.0f : 0.0f);
}

}  // namespace ka
