#pragma once
// Generation-checked handles to objects and components. A handle tests false once its target is gone; using a dead
// handle throws DeadReference, which the platform catches at the entry point, logs at "Exception" level, and the frame
// goes on. No raw pointer to a scene object outlives a call.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace ka {

class Object;
class Component;

struct DeadReference : std::runtime_error {
    explicit DeadReference(const std::string& what) : std::runtime_error(what) {}
};

namespace detail {
Object* resolveObject(uint32_t index, uint32_t generation);
Component* resolveComponent(uint32_t index, uint32_t generation);
[[noreturn]] void throwDead(bool isObject);
}  // namespace detail

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}

    template <class U>
    requires(std::is_base_of_v<T, U> && !std::is_same_v<T, U>) Ref(const Ref<U>& other)
        : index_(other.rawIndex()), generation_(other.rawGeneration()) {}

    /// The target, or nullptr once it is gone.
    T* get() const {
        if (generation_ == 0) return nullptr;
        if constexpr (std::is_same_v<T, Object>) {
            return detail::resolveObject(index_, generation_);
        } else {
            return static_cast<T*>(detail::resolveComponent(index_, generation_));
        }
    }
    T* operator->() const {
        T* p = get();
        if (!p) detail::throwDead(std::is_same_v<T, Object>);
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }

    /// The same target seen as another type, or an empty handle when it is not of that type.
    template <class U>
    Ref<U> as() const;

    template <class U>
    bool operator==(const Ref<U>& o) const {
        return index_ == o.rawIndex() && generation_ == o.rawGeneration();
    }
    bool operator==(std::nullptr_t) const { return !get(); }

    uint32_t rawIndex() const { return index_; }
    uint32_t rawGeneration() const { return generation_; }
    uint64_t key() const { return (uint64_t(index_) << 32) | generation_; }
    static Ref fromRaw(uint32_t index, uint32_t generation) {
        Ref r;
        r.index_ = index;
        r.generation_ = generation;
        return r;
    }

private:
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace ka
