#pragma once
// The one declaration of a component's (or a stored record's) fields and named methods. It serves template loading,
// copying, messages, action lists, animation tracks and the driver:
//
//     static void describe(Describe<SnowMelt>& d) { d.field("waterEffect", &SnowMelt::waterEffect); }
//
// Entry points (awake, start, update, step, contactBegin, ...) are found by their names at registration, so only
// components that implement one are visited for it.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/field_traits.h"

namespace ka {

struct Contact;
struct ParticleContact;
class Collider;
class Joint;

enum class Entry : uint8_t {
    Awake,  // creation code, inside the copy call
    OnEnable,
    OnDisable,
    Start,       // before the first frame, step or contact
    Update,      // frame code
    LateUpdate,  // after every component's frame code
    Step,        // physics step code, before the engine steps
    ContactBegin,
    ContactStay,
    ContactEnd,
    TriggerEnter,
    TriggerStay,
    TriggerExit,
    JointBreak,
    OnDestroy,
    ParticleContact,  // a particle of some system hit one of the object's colliders
    Count
};
const char* entryName(Entry e);

using EntryFn = void (*)(Component&, const void* argument);

struct FieldInfo {
    std::string name;
    std::function<Value(const void* self, WriteStyle)> write;
    std::function<bool(void* self, const Value&, FieldContext&)> read;
    std::function<void(void* self, const void* source)> copy;
    std::function<void(void* self, const RemapTable&)> remap;  // empty when the field holds no references
    std::function<float*(void* self)> floatRef;                // for float fields: the value itself
    // Animation tracks reach float, bool, vector and colour values (fields and properties alike) one channel at a
    // time: x, y, z, w or r, g, b, a; a bool is 1 or 0. No channels: the value cannot be animated.
    int channels = 0;
    std::function<float(const void* self, int channel)> getChannel;
    std::function<void(void* self, int channel, float value)> setChannel;
};

/// How many animatable channels a field type has (0: none) and how one is read and written.
template <class F>
struct AnimationChannels {
    static constexpr int count = 0;
};
template <>
struct AnimationChannels<float> {
    static constexpr int count = 1;
    static float get(const float& v, int) { return v; }
    static void set(float& v, int, float x) { v = x; }
};
template <>
struct AnimationChannels<bool> {
    static constexpr int count = 1;
    static float get(const bool& v, int) { return v ? 1.0f : 0.0f; }
    static void set(bool& v, int, float x) { v = x > 0.5f; }
};
template <int N>
struct AnimationChannels<glm::vec<N, float, glm::defaultp>> {
    static constexpr int count = N;
    static float get(const glm::vec<N, float, glm::defaultp>& v, int c) { return v[c]; }
    static void set(glm::vec<N, float, glm::defaultp>& v, int c, float x) { v[c] = x; }
};

struct MethodInfo {
    std::string name;
    int arity = 0;
    /// Calls the method; arguments are converted like field values. Throws std::invalid_argument on a bad argument.
    std::function<Value(void* self, const std::vector<Value>& args, FieldContext&)> invoke;
    /// The same method without argument conversion, for methods that take nothing (timers call these often).
    std::function<void(void* self)> invokePlain;
};

struct TypeInfo {
    std::string name;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    int creationOrder = 0;  // lower is created first: scene registries come before all else
    int id = -1;            // a number of its own, in the order of registration
    std::function<std::unique_ptr<Component>()> create;
    void* (*self)(Component*) = nullptr;  // the component as a pointer to its own class, for field access
    std::array<EntryFn, size_t(Entry::Count)> entries{};

    bool has(Entry e) const { return entries[size_t(e)] != nullptr; }
    const FieldInfo* field(std::string_view n) const;
    const MethodInfo* method(std::string_view n) const;
};

template <class T>
class Describe {
public:
    explicit Describe(TypeInfo& info) : info_(info) {}

    template <class C, class F>
    Describe& field(const char* name, F C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the field must belong to the described class or a base");
        static_assert(Fieldable<F>, "no FieldTraits for this field type");
        FieldInfo f;
        f.name = name;
        f.write = [member](const void* self, WriteStyle style) {
            return FieldTraits<F>::write(static_cast<const T*>(self)->*member, style);
        };
        f.read = [member, name](void* self, const Value& v, FieldContext& ctx) {
            F value = static_cast<T*>(self)->*member;
            const std::string outer = ctx.fieldPath;
            ctx.fieldPath = outer.empty() ? std::string(name) : outer + "." + name;
            const bool ok = FieldTraits<F>::read(value, v, ctx);
            ctx.fieldPath = outer;
            if (ok) static_cast<T*>(self)->*member = std::move(value);
            return ok;
        };
        f.copy = [member](void* self, const void* source) {
            static_cast<T*>(self)->*member = static_cast<const T*>(source)->*member;
        };
        if constexpr (requires(F & v, const RemapTable& t) { FieldTraits<F>::remap(v, t); }) {
            f.remap = [member](void* self, const RemapTable& t) {
                FieldTraits<F>::remap(static_cast<T*>(self)->*member, t);
            };
        }
        if constexpr (std::is_same_v<F, float>) {
            f.floatRef = [member](void* self) { return &(static_cast<T*>(self)->*member); };
        }
        if constexpr (AnimationChannels<F>::count > 0) {
            f.channels = AnimationChannels<F>::count;
            f.getChannel = [member](const void* self, int c) {
                return AnimationChannels<F>::get(static_cast<const T*>(self)->*member, c);
            };
            f.setChannel = [member](void* self, int c, float x) {
                AnimationChannels<F>::set(static_cast<T*>(self)->*member, c, x);
            };
        }
        for (auto& existing : info_.fields)
            if (existing.name == f.name) return existing = std::move(f), *this;  // a subclass re-declares a field
        info_.fields.push_back(std::move(f));
        return *this;
    }

    /// A value read and written through accessors (for state that lives in an engine, such as a body's velocity).
    template <class C, class F, class S>
    Describe& property(const char* name, F (C::*getter)() const, void (C::*setter)(S)) {
        static_assert(std::is_base_of_v<C, T>);
        using V = std::decay_t<F>;
        static_assert(Fieldable<V>, "no FieldTraits for this property type");
        FieldInfo f;
        f.name = name;
        f.write = [getter](const void* self, WriteStyle style) {
            return FieldTraits<V>::write((static_cast<const T*>(self)->*getter)(), style);
        };
        f.read = [getter, setter, name](void* self, const Value& v, FieldContext& ctx) {
            V value = (static_cast<T*>(self)->*getter)();
            const std::string outer = ctx.fieldPath;
            ctx.fieldPath = outer.empty() ? std::string(name) : outer + "." + name;
            const bool ok = FieldTraits<V>::read(value, v, ctx);
            ctx.fieldPath = outer;
            if (ok) (static_cast<T*>(self)->*setter)(value);
            return ok;
        };
        f.copy = [getter, setter](void* self, const void* source) {
            (static_cast<T*>(self)->*setter)((static_cast<const T*>(source)->*getter)());
        };
        if constexpr (requires(V & v, const RemapTable& t) { FieldTraits<V>::remap(v, t); }) {
            f.remap = [getter, setter](void* self, const RemapTable& t) {
                V value = (static_cast<T*>(self)->*getter)();
                FieldTraits<V>::remap(value, t);
                (static_cast<T*>(self)->*setter)(value);
            };
        }
        if constexpr (AnimationChannels<V>::count > 0) {
            f.channels = AnimationChannels<V>::count;
            f.getChannel = [getter](const void* self, int c) {
                return AnimationChannels<V>::get((static_cast<const T*>(self)->*getter)(), c);
            };
            f.setChannel = [getter, setter](void* self, int c, float x) {
                V value = (static_cast<T*>(self)->*getter)();
                AnimationChannels<V>::set(value, c, x);
                (static_cast<T*>(self)->*setter)(value);
            };
        }
        info_.fields.push_back(std::move(f));
        return *this;
    }

    template <class C, class R, class... A>
    Describe& method(const char* name, R (C::*fn)(A...)) {
        static_assert(std::is_base_of_v<C, T>, "the method must belong to the described class or a base");
        MethodInfo m;
        m.name = name;
        m.arity = int(sizeof...(A));
        m.invoke = [fn](void* self, const std::vector<Value>& args, FieldContext& ctx) -> Value {
            return callWith<R, A...>(static_cast<T*>(self), fn, args, ctx, std::index_sequence_for<A...>{});
        };
        if constexpr (sizeof...(A) == 0) m.invokePlain = [fn](void* self) { (static_cast<T*>(self)->*fn)(); };
        for (auto& existing : info_.methods)
            if (existing.name == m.name && existing.arity == m.arity) return existing = std::move(m), *this;
        info_.methods.push_back(std::move(m));
        return *this;
    }

    /// A named method that only reads (a query for the driver).
    template <class C, class R, class... A>
    Describe& method(const char* name, R (C::*fn)(A...) const) {
        static_assert(std::is_base_of_v<C, T>, "the method must belong to the described class or a base");
        MethodInfo m;
        m.name = name;
        m.arity = int(sizeof...(A));
        m.invoke = [fn](void* self, const std::vector<Value>& args, FieldContext& ctx) -> Value {
            return callWith<R, A...>(static_cast<const T*>(self), fn, args, ctx, std::index_sequence_for<A...>{});
        };
        for (auto& existing : info_.methods)
            if (existing.name == m.name && existing.arity == m.arity) return existing = std::move(m), *this;
        info_.methods.push_back(std::move(m));
        return *this;
    }

    /// Components with a lower order are created first (the scene registry uses a negative one).
    Describe& creationOrder(int order) {
        info_.creationOrder = order;
        return *this;
    }

private:
    template <class R, class... A, class Self, class Fn, size_t... I>
    static Value callWith(Self* self, Fn fn, const std::vector<Value>& args, FieldContext& ctx,
                          std::index_sequence<I...>) {
        if (args.size() != sizeof...(A))
            throw std::invalid_argument("expected " + std::to_string(sizeof...(A)) + " arguments");
        std::tuple<std::decay_t<A>...> converted;
        bool ok = true;
        ((ok = ok && FieldTraits<std::decay_t<A>>::read(std::get<I>(converted), args[I], ctx)), ...);
        if (!ok)
            throw std::invalid_argument("bad argument: " +
                                        (ctx.errors().empty() ? std::string() : ctx.errors().back()));
        if constexpr (std::is_void_v<R>) {
            (self->*fn)(std::get<I>(converted)...);
            return Value();
        } else if constexpr (Fieldable<std::decay_t<R>>) {
            return FieldTraits<std::decay_t<R>>::write((self->*fn)(std::get<I>(converted)...), WriteStyle::Driver);
        } else {
            (self->*fn)(std::get<I>(converted)...);
            return Value();
        }
    }

    TypeInfo& info_;
};

/// A record: a plain struct of public fields with a static describe. Its type information is built once.
template <class T>
const TypeInfo& recordInfo() {
    static const TypeInfo info = [] {
        TypeInfo t;
        Describe<T> d(t);
        T::describe(d);
        return t;
    }();
    return info;
}

template <class T>
concept Record = !std::is_base_of_v<Component, T> && requires(Describe<T> & d) {
    T::describe(d);
};

template <Record T>
struct FieldTraits<T> {
    static Value write(const T& v, WriteStyle style) {
        Value out = Value::object();
        for (const auto& f : recordInfo<T>().fields) out.set(f.name, f.write(&v, style));
        return out;
    }
    static bool read(T& out, const Value& v, FieldContext& ctx) {
        if (!v.isObject()) {
            ctx.fail("expected a record");
            return false;
        }
        T result = out;
        for (const auto& [key, item] : v.members()) {
            for (const auto& f : recordInfo<T>().fields)
                if (f.name == key && !f.read(&result, item, ctx)) return false;
        }
        out = std::move(result);
        return true;
    }
    static void remap(T& v, const RemapTable& table) {
        for (const auto& f : recordInfo<T>().fields)
            if (f.remap) f.remap(&v, table);
    }
};

/// The explicit list of component factories. Each folder adds its own in one registerComponents function.
class ComponentTypes {
public:
    template <class T>
    void add(std::string name);
    const TypeInfo* find(std::string_view name) const;
    std::vector<const TypeInfo*> all() const;

    template <class T>
    static const TypeInfo* of() {
        return slot<T>();
    }

private:
    template <class T>
    static const TypeInfo*& slot() {
        static const TypeInfo* info = nullptr;
        return info;
    }
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> types_;
    std::vector<std::unique_ptr<TypeInfo>> replaced_;  // types whose name a later one took
};

ComponentTypes& componentTypes();
/// Numbers the component types as they are registered.
int nextComponentTypeId();

}  // namespace ka
