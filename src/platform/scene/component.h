#pragma once
// The base of every behaviour. A component lives on one object, declares its fields and named methods once (see
// describe.h), and implements only the entry points it needs as plain public methods: awake, onEnable, onDisable,
// start, update, lateUpdate, step, contactBegin/Stay/End(const Contact&), triggerEnter/Stay/Exit(Collider&),
// jointBreak(Joint&), onDestroy, particleContact(ParticleContact&).
#include <string>
#include <string_view>

#include "platform/core/clock.h"
#include "platform/core/pool.h"
#include "platform/scene/describe.h"
#include "platform/scene/ref.h"
#include "platform/scene/routine.h"

namespace ka {

class Object;
class Scene;

class Component {
public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // Components of one size lie side by side (see pool.h); the size freed is that of the whole, derived component.
    static void* operator new(std::size_t size) { return pool::allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { pool::release(block, size); }

    /// The object that carries this component; valid for the component's whole life.
    Object& object() const { return *object_; }
    Ref<Object> objectRef() const;
    Scene& scene() const;
    const Clock& time() const;
    const TypeInfo& type() const { return *type_; }

    template <class T = Component>
    Ref<T> ref() const {
        return Ref<T>::fromRaw(index_, generation_);
    }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enabled_ && !destroyed_ && objectActive_; }
    bool started() const { return started_; }
    /// Whether creation code has run (fields read while loading come before it).
    bool awoken() const { return awoken_; }

    // Look-ups on the own object, its children (depth first, self first, active only) and its parents.
    template <class T>
    Ref<T> get() const;
    template <class T>
    Ref<T> getInChildren() const;
    template <class T>
    Ref<T> getInParent() const;

    /// Calls a named method of this component after `first` seconds of game time and then every `every` seconds.
    void invokeRepeating(std::string_view method, float first, float every);
    /// Calls a named method once after `delay` seconds of game time.
    void invoke(std::string_view method, float delay);
    /// Cancels the component's timers of that method, or all of them with an empty name.
    void cancelInvoke(std::string_view method = {});
    bool isInvoking(std::string_view method) const;
    void startRoutine(Routine routine);
    void stopRoutines();

    static void describe(Describe<Component>&) {}

private:
    friend class Object;
    friend class Scene;
    friend class ComponentTypes;
    Object* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // onEnable ran and no onDisable since
    bool destroyed_ = false;
    bool objectActive_ = false;  // the object's activeInHierarchy, kept here so that frame visits stay off the object
};

template <class T>
void ComponentTypes::add(std::string name) {
    static_assert(std::is_base_of_v<Component, T>);
    auto info = std::make_unique<TypeInfo>();
    info->id = nextComponentTypeId();
    info->name = name;
    info->create = [] { return std::unique_ptr<Component>(new T()); };
    info->self = [](Component* c) -> void* { return static_cast<T*>(c); };
    {
        TypeInfo& fieldsOnly = *info;
        Describe<T> d(fieldsOnly);
        d.field("enabled", &Component::enabled_);
        T::describe(d);
    }
    auto set = [&](Entry e, EntryFn fn) { info->entries[size_t(e)] = fn; };
    if constexpr (requires(T & t) { t.awake(); })
        set(Entry::Awake, [](Component& c, const void*) { static_cast<T&>(c).awake(); });
    if constexpr (requires(T & t) { t.onEnable(); })
        set(Entry::OnEnable, [](Component& c, const void*) { static_cast<T&>(c).onEnable(); });
    if constexpr (requires(T & t) { t.onDisable(); })
        set(Entry::OnDisable, [](Component& c, const void*) { static_cast<T&>(c).onDisable(); });
    if constexpr (requires(T & t) { t.start(); })
        set(Entry::Start, [](Component& c, const void*) { static_cast<T&>(c).start(); });
    if constexpr (requires(T & t) { t.update(); })
        set(Entry::Update, [](Component& c, const void*) { static_cast<T&>(c).update(); });
    if constexpr (requires(T & t) { t.lateUpdate(); })
        set(Entry::LateUpdate, [](Component& c, const void*) { static_cast<T&>(c).lateUpdate(); });
    if constexpr (requires(T & t) { t.step(); })
        set(Entry::Step, [](Component& c, const void*) { static_cast<T&>(c).step(); });
    if constexpr (requires(T & t, const Contact& k) { t.contactBegin(k); })
        set(Entry::ContactBegin,
            [](Component& c, const void* a) { static_cast<T&>(c).contactBegin(*static_cast<const Contact*>(a)); });
    if constexpr (requires(T & t, const Contact& k) { t.contactStay(k); })
        set(Entry::ContactStay,
            [](Component& c, const void* a) { static_cast<T&>(c).contactStay(*static_cast<const Contact*>(a)); });
    if constexpr (requires(T & t, const Contact& k) { t.contactEnd(k); })
        set(Entry::ContactEnd,
            [](Component& c, const void* a) { static_cast<T&>(c).contactEnd(*static_cast<const Contact*>(a)); });
    if constexpr (requires(T & t, Collider & k) { t.triggerEnter(k); })
        set(Entry::TriggerEnter, [](Component& c, const void* a) {
            static_cast<T&>(c).triggerEnter(*static_cast<Collider*>(const_cast<void*>(a)));
        });
    if constexpr (requires(T & t, Collider & k) { t.triggerStay(k); })
        set(Entry::TriggerStay, [](Component& c, const void* a) {
            static_cast<T&>(c).triggerStay(*static_cast<Collider*>(const_cast<void*>(a)));
        });
    if constexpr (requires(T & t, Collider & k) { t.triggerExit(k); })
        set(Entry::TriggerExit, [](Component& c, const void* a) {
            static_cast<T&>(c).triggerExit(*static_cast<Collider*>(const_cast<void*>(a)));
        });
    if constexpr (requires(T & t, Joint & k) { t.jointBreak(k); })
        set(Entry::JointBreak, [](Component& c, const void* a) {
            static_cast<T&>(c).jointBreak(*static_cast<Joint*>(const_cast<void*>(a)));
        });
    if constexpr (requires(T & t) { t.onDestroy(); })
        set(Entry::OnDestroy, [](Component& c, const void*) { static_cast<T&>(c).onDestroy(); });
    if constexpr (requires(T & t, ParticleContact & k) { t.particleContact(k); })
        set(Entry::ParticleContact, [](Component& c, const void* a) {
            static_cast<T&>(c).particleContact(*static_cast<ParticleContact*>(const_cast<void*>(a)));
        });
    slot<T>() = info.get();
    // A second type under a name takes the name over; the first keeps its description for what already uses it.
    if (auto taken = types_.find(name); taken != types_.end()) replaced_.push_back(std::move(taken->second));
    types_[name] = std::move(info);
}

template <class T>
template <class U>
Ref<U> Ref<T>::as() const {
    T* p = get();
    if (!p) return {};
    if constexpr (std::is_same_v<U, Object> || std::is_same_v<T, Object>) {
        static_assert(std::is_same_v<U, T>, "objects and components do not convert");
        return *this;
    } else {
        if (dynamic_cast<U*>(static_cast<Component*>(p)) == nullptr) return {};
        return Ref<U>::fromRaw(rawIndex(), rawGeneration());
    }
}

}  // namespace ka
