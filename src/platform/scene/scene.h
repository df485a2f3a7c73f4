#pragma once
// The live world of objects: it owns every object and component, hands out generation-checked handles, copies
// templates, runs a frame in its fixed order, and keeps timers and routines. There is one current scene; handles
// resolve against it. Loading another scene clears every object that is not kept across scenes.
//
// A frame: input and interface events; as many 0.02 s physics steps as game time is owed, at most 5 (step code, then
// the engine's step and its notices); interpolation; frame code, late frame code, timers, routines, the frame systems
// (animation, particles, layout, drawing, sound), end-of-frame routines, destruction.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/random.h"
#include "platform/scene/object.h"

namespace ka {

/// What the physics engine must hear from the scene model. The scene calls these; the physics world implements them.
class PhysicsHooks {
public:
    virtual ~PhysicsHooks() = default;
    /// Applies pending changes (new colliders, teleports, rebuilt shapes) so that queries see them.
    virtual void sync() = 0;
    /// One 0.02 s step: engine sub-steps, poses written back, joint breaks and contact notices.
    virtual void step() = 0;
    /// Puts true poses back after interpolation, before the next step.
    virtual void restorePoses() = 0;
    /// Shows moving bodies at the blend of the last two steps (alpha from 0 to 1 past the last step).
    virtual void interpolate(float alpha) = 0;
    virtual void transformWritten(Object& object, bool scaleChanged) = 0;
    virtual void hierarchyChanged(Object& object) = 0;
    virtual void layerChanged(Object& object) = 0;
    virtual float lastSolverMilliseconds() const { return 0; }
};

/// A reference to a template: a dormant object that is only ever copied.
struct Template {
    Ref<Object> object;
    explicit operator bool() const { return bool(object); }
    friend bool operator==(const Template& a, const Template& b) { return a.object == b.object; }
};

template <>
struct FieldTraits<Template> {
    static Value write(const Template& t, WriteStyle style);
    static bool read(Template& out, const Value& v, FieldContext& ctx);
};

enum class FramePhase { Input, Animation, Particles, Layout, Draw, Audio, Count };

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    static Scene* current() { return current_; }

    // ---- objects ----
    /// A new empty object, active, at the origin, under `parent` (or at the root), appended as the last child.
    Object& create(std::string name, Ref<Object> parent = {});
    /// Copies a subtree with every declared field; references into it are remapped. Creation code, then enabling, run
    /// before this returns, once the whole copy exists at its pose and parent. The copy's name gains "(Clone)".
    Object& instantiate(const Object& source, Ref<Object> parent = {});
    Object& instantiate(const Object& source, glm::vec3 position, float angle, Ref<Object> parent = {});
    Object& instantiate(const Template& t, glm::vec3 position, float angle, Ref<Object> parent = {});

    /// A dormant template object; it is never active, survives scene loads and is found by name.
    Object& createTemplate(std::string name);
    Ref<Object> findTemplate(std::string_view name) const;
    const std::vector<Ref<Object>>& templates() const { return templateList_; }
    /// Marks a root object to survive scene loads.
    void keepAcrossScenes(Object& root);
    /// Destroys every object that is not kept across scenes or a template, at once.
    void clear();

    /// Objects created between begin and end wait for their creation code until the outermost end, and are then
    /// created in creation order (scene registries first). Scene loading uses this.
    void beginCreation();
    void endCreation();

    Ref<Object> findById(uint64_t id) const;
    /// The first live active object with this name, depth first over the roots.
    Ref<Object> findByName(std::string_view name) const;
    std::vector<Ref<Object>> findWithTag(std::string_view tag) const;
    /// Every active object, depth first over the roots, in hierarchy order.
    std::vector<Ref<Object>> allActive() const;
    std::vector<Ref<Object>> roots() const;
    size_t objectCount() const { return liveObjects_; }

    template <class T>
    std::vector<Ref<T>> findAll() const {
        std::vector<Ref<T>> out;
        for (auto& o : allActive())
            for (auto& c : o->template getAll<T>()) out.push_back(c);
        return out;
    }
    template <class T>
    Ref<T> findFirst() const {
        for (auto& o : allActive())
            if (auto c = o->template get<T>()) return c;
        return {};
    }

    // ---- time ----
    const Clock& clock() const { return clock_; }
    void setTimeScale(float scale);
    float timeScale() const { return clock_.timeScale; }
    DateTime now() const { return dateSource_ ? dateSource_() : DateTime{}; }
    void setDateSource(std::function<DateTime()> f) { dateSource_ = std::move(f); }

    // ---- the frame ----
    /// Runs one frame of `realSeconds` real time.
    void frame(float realSeconds);
    void setPhysics(PhysicsHooks* physics) { physics_ = physics; }
    PhysicsHooks* physics() const { return physics_; }
    /// Adds work to a phase of every frame (input, animation, particles, layout, drawing); returns a key.
    int addFrameSystem(FramePhase phase, std::function<void()> fn);
    void removeFrameSystem(int key);

    /// Calls an entry point of every component of an object that implements it (contacts, triggers, joint breaks).
    void dispatch(Object& object, Entry entry, const void* argument);
    /// Calls one entry point of one component, catching and logging failures; false when it threw.
    bool call(Component& c, Entry entry, const void* argument = nullptr);
    /// Invokes a named method on a component, catching and logging failures.
    bool invokeMethod(Component& c, const MethodInfo& m, const std::vector<Value>& args, Value* result = nullptr,
                      FieldContext* ctx = nullptr);

    // ---- internals used by Object and Component ----
    Object* objectAt(uint32_t index, uint32_t generation) const;
    Component* componentAt(uint32_t index, uint32_t generation) const;
    /// Asks the memory system for a component a loop will reach a few turns later, so that the loop does not wait for
    /// each in turn. Costs a load from the slot table; a slot out of range or free is passed over.
    void prefetch(const Ref<Component>& r) const;
    void registerComponent(Component& c);
    void refreshActivation(Object& top);
    void componentEnabledChanged(Component& c);
    void requestDestroy(Object& o);
    void requestRemove(Component& c);
    void attachRoot(Object& o);
    void detachRoot(Object& o);
    void addTimer(Component& c, std::string_view method, double first, double every, bool repeat);
    void cancelTimers(Component& c, std::string_view method);
    bool hasTimer(const Component& c, std::string_view method) const;
    void addRoutine(Component& c, Routine r);
    void stopRoutines(Component& c);
    /// Runs the end-of-frame destruction now (scene loads and tests).
    void flushDestruction();

private:
    friend class Object;
    // Half a cache line: the frame's pass over thousands of timers that are not due reads little.
    struct Timer {
        double due = 0;
        Ref<Component> owner;
        const MethodInfo* info = nullptr;  // the method of the owner's type, found when the timer was made; never null
        float interval = 0;                // as given: seconds of game time in single precision
        bool repeat = false;
        bool cancelled = false;
    };
    struct RoutineEntry {
        Ref<Component> owner;
        Routine routine;
        uint64_t lastFrame = 0;
        bool dead = false;
    };

    Object& newObject();
    Object& copy(const Object& source, Ref<Object> parent, const std::pair<glm::vec3, float>* pose);
    Object& cloneInto(const Object& src, Object* parent, RemapTable& table,
                      std::vector<std::pair<Component*, const Component*>>& pairs);
    void collectActivation(Object& o, bool parentActive, std::vector<Component*>& on, std::vector<Component*>& off);
    void awakenAndEnable(std::vector<Component*>& list);
    void flushStarts();
    void runList(std::vector<Ref<Component>>& list, Entry e);
    void stepOnce();
    void runTimers();
    void runRoutines(bool endOfFrame);
    void armWait(RoutineEntry& e);
    void freeObject(Object& o);
    void runSystems(FramePhase phase);
    std::string describeFailure(const Component& c, const char* where) const;

    static Scene* current_;
    Scene* previous_ = nullptr;

    // Every handle resolves through these tables, so they hold only what a look-up reads: one pointer a slot (null
    // when free). A live target's generation is its own; a slot's next generation lives apart, read only when the
    // slot is taken or freed.
    std::vector<Object*> objectSlots_;
    std::vector<uint32_t> objectGenerations_;
    std::vector<uint32_t> freeObjects_;
    std::vector<Component*> componentSlots_;
    std::vector<uint32_t> componentGenerations_;
    std::vector<uint32_t> freeComponents_;
    std::vector<Object*> roots_;
    std::unordered_map<uint64_t, Ref<Object>> byId_;
    std::vector<Ref<Object>> templateList_;
    uint64_t nextId_ = 1;
    size_t liveObjects_ = 0;

    std::vector<Ref<Component>> updateList_, lateUpdateList_, stepList_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Object>> pendingDestroy_;
    std::vector<Ref<Component>> pendingRemove_;
    std::vector<Timer> timers_;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    int creationDepth_ = 0;
    std::vector<Ref<Component>> creationQueue_;

    struct System {
        int key;
        FramePhase phase;
        std::function<void()> fn;
    };
    std::vector<System> systems_;
    int nextSystemKey_ = 1;

    Clock clock_;
    double owedStepTime_ = 0;
    bool interpolated_ = false;
    PhysicsHooks* physics_ = nullptr;
    std::function<DateTime()> dateSource_;
};

inline Object* Scene::objectAt(uint32_t index, uint32_t generation) const {
    if (index >= objectSlots_.size()) return nullptr;
    Object* o = objectSlots_[index];
    return o && o->generation_ == generation ? o : nullptr;
}

inline void Scene::prefetch(const Ref<Component>& r) const {
    if (r.rawIndex() < componentSlots_.size()) __builtin_prefetch(componentSlots_[r.rawIndex()]);
}

inline Component* Scene::componentAt(uint32_t index, uint32_t generation) const {
    if (index >= componentSlots_.size()) return nullptr;
    Component* c = componentSlots_[index];
    return c && c->generation_ == generation ? c : nullptr;
}

}  // namespace ka
