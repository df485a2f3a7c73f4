#pragma once
// How each kind of declared field is read from authored data, written out, copied and remapped. A type becomes usable
// as a field by specialising FieldTraits; records (plain structs with a static describe) and lists of anything usable
// come for free.
#include <glm/glm.hpp>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/core/value.h"
#include "platform/scene/ref.h"

namespace ka {

class Object;
class Component;

/// Where references are resolved while fields are read: a template resolves names and paths inside itself, the driver
/// resolves object ids. Errors are collected with the field's name so that a content mistake can be pinpointed.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    virtual Ref<Object> resolveObject(const Value& v);
    virtual Ref<Object> resolveTemplate(const Value& v);
    void fail(std::string message);
    bool failed() const { return !errors_.empty(); }
    const std::vector<std::string>& errors() const { return errors_; }
    std::string fieldPath;  // the field being read, for messages

private:
    std::vector<std::string> errors_;
};

/// Old handle to new handle, for references into a copied subtree.
struct RemapTable {
    std::unordered_map<uint64_t, Ref<Object>> objects;
    std::unordered_map<uint64_t, Ref<Component>> components;
};

/// How values are written: for the driver references are object ids; stored records hold {"instanceID":0}.
enum class WriteStyle { Driver, Stored };

template <class T, class Enable = void>
struct FieldTraits;  // undefined: a field of an unsupported type is a compile error

template <class T>
concept Fieldable = requires {
    sizeof(FieldTraits<T>);
};

// ---- scalars -------------------------------------------------------------------------------------------------------

template <>
struct FieldTraits<bool> {
    static Value write(const bool& v, WriteStyle) { return Value(v); }
    static bool read(bool& out, const Value& v, FieldContext& ctx) {
        if (v.isBool()) return out = v.asBool(), true;
        if (v.isInt() && (v.asInt() == 0 || v.asInt() == 1)) return out = v.asInt() == 1, true;
        ctx.fail("expected true or false");
        return false;
    }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static Value write(const T& v, WriteStyle) { return Value(int64_t(v)); }
    static bool read(T& out, const Value& v, FieldContext& ctx) {
        if (v.isNumber()) {
            const double d = v.asDouble();
            if (d >= double(std::numeric_limits<T>::lowest()) && d <= double(std::numeric_limits<T>::max())) {
                out = T(v.asInt());
                return true;
            }
            ctx.fail("number out of range");
            return false;
        }
        ctx.fail("expected an integer");
        return false;
    }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
    static Value write(const T& v, WriteStyle) { return Value(int64_t(v)); }
    static bool read(T& out, const Value& v, FieldContext& ctx) {
        if (!v.isInt()) {
            ctx.fail("expected an integer");
            return false;
        }
        out = T(v.asInt());
        return true;
    }
};

template <>
struct FieldTraits<float> {
    static Value write(const float& v, WriteStyle) { return Value(v); }
    static bool read(float& out, const Value& v, FieldContext& ctx);
};

template <>
struct FieldTraits<std::string> {
    static Value write(const std::string& v, WriteStyle) { return Value(v); }
    static bool read(std::string& out, const Value& v, FieldContext& ctx) {
        if (v.isString()) return out = v.asString(), true;
        if (v.isNull()) return out.clear(), true;
        ctx.fail("expected text");
        return false;
    }
};

template <>
struct FieldTraits<glm::vec2> {
    static Value write(const glm::vec2& v, WriteStyle);
    static bool read(glm::vec2& out, const Value& v, FieldContext& ctx);
};
template <>
struct FieldTraits<glm::vec3> {
    static Value write(const glm::vec3& v, WriteStyle);
    static bool read(glm::vec3& out, const Value& v, FieldContext& ctx);
};
template <>
struct FieldTraits<glm::vec4> {  // colours are vec4 too (r, g, b, a from 0 to 1)
    static Value write(const glm::vec4& v, WriteStyle);
    static bool read(glm::vec4& out, const Value& v, FieldContext& ctx);
};

// ---- references ----------------------------------------------------------------------------------------------------

Value writeObjectRef(const Ref<Object>& r, WriteStyle style);
Ref<Component> findComponentOfType(const Ref<Object>& object, bool (*isType)(const Component*));

template <class T>
struct FieldTraits<Ref<T>> {
    static Value write(const Ref<T>& r, WriteStyle style);
    static bool read(Ref<T>& out, const Value& v, FieldContext& ctx);
    static void remap(Ref<T>& r, const RemapTable& table);
};

/// A value kept as it was authored (the arguments of an action list).
template <>
struct FieldTraits<Value> {
    static Value write(const Value& v, WriteStyle) { return v; }
    static bool read(Value& out, const Value& v, FieldContext&) {
        out = v;
        return true;
    }
};

// ---- lists ---------------------------------------------------------------------------------------------------------

template <class T>
struct FieldTraits<std::vector<T>> {
    static Value write(const std::vector<T>& list, WriteStyle style) {
        Value out = Value::array();
        for (const auto& e : list) out.push(FieldTraits<T>::write(e, style));
        return out;
    }
    static bool read(std::vector<T>& out, const Value& v, FieldContext& ctx) {
        if (v.isNull()) return out.clear(), true;
        if (!v.isArray()) {
            ctx.fail("expected a list");
            return false;
        }
        std::vector<T> result;
        result.reserve(v.size());
        for (const auto& item : v.items()) {
            T e{};
            if (!FieldTraits<T>::read(e, item, ctx)) return false;
            result.push_back(std::move(e));
        }
        out = std::move(result);
        return true;
    }
    static void remap(std::vector<T>& list, const RemapTable& table) {
        if constexpr (requires(T & e) { FieldTraits<T>::remap(e, table); })
            for (auto& e : list) FieldTraits<T>::remap(e, table);
    }
};

}  // namespace ka
