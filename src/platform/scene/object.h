#pragma once
// A scene object: name, tag, layer, active flag, ordered children and ordered components, and a pose made of position
// (x, y and depth z), one angle in degrees counter-clockwise, and scale, without shear. Under a mirrored parent
// (negative x*y scale) a child's angle runs backwards. Objects are owned by the Scene and reached through Ref<Object>.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"

namespace ka {

class Scene;

struct Pose {
    glm::vec3 position{0.0f};
    float angle = 0;  // degrees, counter-clockwise, not wrapped
    glm::vec3 scale{1.0f};
};

class alignas(64) Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    // Objects lie side by side in the order they are made (see pool.h).
    static void* operator new(std::size_t size, std::align_val_t) { return pool::allocate(size); }
    static void operator delete(void* block, std::size_t size, std::align_val_t) noexcept {
        pool::release(block, size);
    }

    /// A number that names this object for the driver and logs; never reused.
    uint64_t id() const { return id_; }
    Ref<Object> ref() const { return Ref<Object>::fromRaw(index_, generation_); }
    Scene& scene() const { return *scene_; }

    // ---- activity and life ----
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    /// Marks the object (and so its subtree) destroyed: it leaves physics, queries and entry points at once, stays
    /// readable until the end of the frame, and children moved out before then survive.
    void destroy();
    bool destroyed() const { return destroyRequested_; }
    /// True when this object or an ancestor was destroyed this frame.
    bool dying() const;
    bool hasTag(std::string_view t) const { return tag == t; }
    /// The physics layer (0 to 31); a change refilters the object's colliders.
    int layer() const { return layer_; }
    void setLayer(int layer);

    // ---- hierarchy ----
    Ref<Object> parent() const { return parent_ ? parent_->ref() : Ref<Object>(); }
    Object* parentPtr() const { return parent_; }
    size_t childCount() const { return children_.size(); }
    Ref<Object> child(size_t i) const { return i < children_.size() ? children_[i]->ref() : Ref<Object>(); }
    std::vector<Ref<Object>> children() const;
    const std::vector<Object*>& childPtrs() const { return children_; }
    int siblingIndex() const;
    Ref<Object> root() const;
    bool isDescendantOf(const Object& other) const;
    /// Moves the object under a new parent (or to the scene root with an empty handle), appended as the last child.
    /// The world pose is kept, mirroring included. A move that would make a cycle is refused and returns false.
    bool setParent(Ref<Object> newParent, bool keepWorldPose = true);
    void setSiblingIndex(int index);
    /// The first descendant with this name, depth first; a path "A/B" walks down by names.
    Ref<Object> findChild(std::string_view pathOrName) const;

    // ---- pose ----
    const Pose& localPose() const { return local_; }
    glm::vec3 localPosition() const { return local_.position; }
    float localAngle() const { return local_.angle; }
    glm::vec3 localScale() const { return local_.scale; }
    void setLocalPosition(glm::vec3 p);
    void setLocalAngle(float degrees);
    void setLocalScale(glm::vec3 s);
    void setLocalPose(const Pose& pose);

    const Pose& worldPose() const;
    glm::vec3 position() const { return worldPose().position; }
    glm::vec2 position2() const { return glm::vec2(worldPose().position); }
    float angle() const { return worldPose().angle; }
    /// The world scale, signed (the product of the scales up the hierarchy).
    glm::vec3 lossyScale() const { return worldPose().scale; }
    bool mirrored() const;
    void setPosition(glm::vec3 p);
    void setPosition(glm::vec2 p) { setPosition(glm::vec3(p, position().z)); }
    void setAngle(float degrees);
    void setWorldPose(glm::vec3 position, float angle);

    /// Unit vectors along the world angle; mirroring is ignored.
    glm::vec2 right() const;
    glm::vec2 up() const;
    glm::vec2 transformPoint(glm::vec2 local) const;
    glm::vec2 inverseTransformPoint(glm::vec2 world) const;
    glm::vec2 transformVector(glm::vec2 local) const;  // with scale, without translation
    glm::vec2 inverseTransformVector(glm::vec2 world) const;

    /// Physics writes poses back through this: no teleport notice, children follow.
    void setWorldPoseFromPhysics(glm::vec2 position, float angle);

    // ---- components ----
    template <class T>
    T& add();
    Component& add(const TypeInfo& type);
    /// Removes a component at the end of the frame (it is disabled at once).
    void removeComponent(Component& c);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    Ref<T> get() const;
    template <class T>
    std::vector<Ref<T>> getAll() const;
    /// Depth first, self first, active objects only (unless includeInactive).
    template <class T>
    Ref<T> getInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<Ref<T>> getAllInChildren(bool includeInactive = false) const;
    template <class T>
    Ref<T> getInParent() const;

    /// Calls the named method on every component of this object that declares it; returns how many answered.
    int sendMessage(std::string_view method, const std::vector<Value>& args = {});
    /// As sendMessage, but logs an error when no component answers.
    int sendMessageRequired(std::string_view method, const std::vector<Value>& args = {});

private:
    friend class Scene;
    friend class Component;
    explicit Object(Scene& scene) : scene_(&scene) {}
    void markWorldDirty();
    void computeWorld() const;
    void transformWritten(bool scaleChanged);
    void refreshActive();
    template <class T, class F>
    void visitDepthFirst(bool includeInactive, F&& f) const;

    // What every handle look-up, pose write and frame visit reads comes first, so that it shares the object's first
    // cache lines; names and the rest follow.
    uint32_t generation_ = 0;
    uint32_t index_ = 0;
    mutable bool worldDirty_ = true;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyRequested_ = false;
    bool creating_ = false;  // inside a copy call: creation code waits until the subtree is complete
    bool persistent_ = false;
    bool isTemplate_ = false;
    Object* parent_ = nullptr;
    mutable Pose world_;
    Pose local_;
    std::vector<Object*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Scene* scene_;
    int layer_ = 0;
    uint64_t id_ = 0;

public:
    std::string name;
    std::string tag;
};

// ---- template definitions ----------------------------------------------------------------------------------------

template <class T>
T& Object::add() {
    const TypeInfo* info = ComponentTypes::of<T>();
    if (!info) throw std::logic_error("component type is not registered");
    return static_cast<T&>(add(*info));
}

/// The component as a T, or null. Whether a registered type is a T is asked of the language once per type and
/// remembered, since look-ups by type run thousands of times a frame.
template <class T>
T* componentAs(Component* c) {
    static std::vector<int8_t> memo;  // by type id: 0 not asked yet, 1 a T, 2 not a T
    const int id = c->type().id;
    if (id < 0) return dynamic_cast<T*>(c);
    if (size_t(id) >= memo.size()) memo.resize(size_t(id) + 1, 0);
    int8_t& m = memo[size_t(id)];
    if (m == 0) m = dynamic_cast<T*>(c) ? 1 : 2;
    return m == 1 ? static_cast<T*>(c) : nullptr;
}

template <class T>
Ref<T> Object::get() const {
    for (const auto& c : components_)
        if (!c->destroyed_)
            if (auto* t = componentAs<T>(c.get())) return t->template ref<T>();
    return {};
}

template <class T>
std::vector<Ref<T>> Object::getAll() const {
    std::vector<Ref<T>> out;
    for (const auto& c : components_)
        if (!c->destroyed_)
            if (auto* t = componentAs<T>(c.get())) out.push_back(t->template ref<T>());
    return out;
}

template <class T, class F>
void Object::visitDepthFirst(bool includeInactive, F&& f) const {
    if (!includeInactive && !activeInHierarchy_) return;
    if (!f(*this)) return;
    for (Object* c : children_) c->visitDepthFirst<T>(includeInactive, f);
}

template <class T>
Ref<T> Object::getInChildren(bool includeInactive) const {
    Ref<T> found;
    visitDepthFirst<T>(includeInactive, [&](const Object& o) {
        if (found) return false;
        found = o.get<T>();
        return !found;
    });
    return found;
}

template <class T>
std::vector<Ref<T>> Object::getAllInChildren(bool includeInactive) const {
    std::vector<Ref<T>> out;
    visitDepthFirst<T>(includeInactive, [&](const Object& o) {
        for (auto& r : o.getAll<T>()) out.push_back(r);
        return true;
    });
    return out;
}

template <class T>
Ref<T> Object::getInParent() const {
    for (const Object* o = this; o; o = o->parent_)
        if (auto r = o->get<T>()) return r;
    return {};
}

template <class T>
Ref<T> Component::get() const {
    return object_->get<T>();
}
template <class T>
Ref<T> Component::getInChildren() const {
    return object_->getInChildren<T>();
}
template <class T>
Ref<T> Component::getInParent() const {
    return object_->getInParent<T>();
}

template <class T>
Value FieldTraits<Ref<T>>::write(const Ref<T>& r, WriteStyle style) {
    if constexpr (std::is_same_v<T, Object>) {
        return writeObjectRef(r, style);
    } else {
        return writeObjectRef(r ? r->objectRef() : Ref<Object>(), style);
    }
}

template <class T>
bool FieldTraits<Ref<T>>::read(Ref<T>& out, const Value& v, FieldContext& ctx) {
    if (v.isNull()) return out = {}, true;
    Ref<Object> o = ctx.resolveObject(v);
    if (!o) return false;
    if constexpr (std::is_same_v<T, Object>) {
        out = o;
        return true;
    } else {
        out = o->get<T>();
        if (!out) {
            ctx.fail("the object named has no component of the wanted type");
            return false;
        }
        return true;
    }
}

template <class T>
void FieldTraits<Ref<T>>::remap(Ref<T>& r, const RemapTable& table) {
    if constexpr (std::is_same_v<T, Object>) {
        auto it = table.objects.find(r.key());
        if (it != table.objects.end()) r = it->second;
    } else {
        auto it = table.components.find(r.key());
        if (it != table.components.end()) r = Ref<T>::fromRaw(it->second.rawIndex(), it->second.rawGeneration());
    }
}

}  // namespace ka
