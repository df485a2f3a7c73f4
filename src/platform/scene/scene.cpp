/*
 * Holds a scene's objects and components in slot tables addressed by index and generation, and
 * drives them one frame at a time. Creating, copying or activating objects ends in
 * refreshActivation, which works out who is active before it runs any callback. Awake and OnEnable
 * then run at once or, inside a creation block, when the outermost block ends, while Start waits
 * in a queue that frame and stepOnce empty. Destruction is queued too, and the slots are released
 * in flushDestruction. Component code can create, destroy or deactivate almost anything, so the
 * loops here keep handles or indexes and check the target again before each call.
 */
#include "platform/scene/scene.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace ka {

Scene* Scene::current_ = nullptr;

namespace {
// How many entries ahead the frame's loops ask for the components they will visit: enough to cover a trip to main
// memory with the work of the entries between.
constexpr size_t kPrefetchAhead = 8;
}  // namespace

// Scenes nest: the newest becomes the current one and remembers the one before it, which the
// destructor puts back if this scene is still current.
Scene::Scene() : previous_(current_) {
    current_ = this;
    objectSlots_.reserve(1024);
    objectGenerations_.reserve(1024);
    componentSlots_.reserve(4096);
    componentGenerations_.reserve(4096);
}

Scene::~Scene() {
    // Everything goes, templates and kept objects too; components are told as at any destruction.
    for (Object* r : std::vector<Object*>(roots_)) r->destroy();
    // Templates are not in the root list, so the loop over the roots does not reach them and they
    // need a pass of their own.
    for (auto& t : templateList_)
        if (Object* o = t.get()) o->destroy();
    flushDestruction();
    routines_.clear();
    timers_.clear();
    for (Object*& o : objectSlots_) {
        delete o;  // nothing is left by now but what no hierarchy reached
        o = nullptr;
    }
    if (current_ == this) current_ = previous_;
}

// ---- slots ----------------------------------------------------------------------------------------------------------

namespace {
/// A freed slot hands out the next generation; 0 stays the empty handle's.
void nextGeneration(uint32_t& g) {
    // Unsigned overflow wraps, so after 4294967295 the counter reaches 0 and is moved on to 1. A
    // live slot with generation 0 would look empty to Ref::get.
    if (++g == 0) g = 1;
}
}  // namespace

// Reuses the most recently freed slot, or adds one whose generation starts at 1. The index may
// come round again, but the generation was raised when the slot was freed, so old handles to it
// stay dead. The id comes from a counter and is not taken from the slot.
Object& Scene::newObject() {
    uint32_t index;
    if (!freeObjects_.empty()) {
        index = freeObjects_.back();
        freeObjects_.pop_back();
    } else {
        index = uint32_t(objectSlots_.size());
        objectSlots_.push_back(nullptr);
        objectGenerations_.push_back(1);
    }
    Object& o = *new Object(*this);
    objectSlots_[index] = &o;
    o.index_ = index;
    o.generation_ = objectGenerations_[index];
    o.id_ = nextId_++;
    byId_[o.id_] = o.ref();
    ++liveObjects_;
    return o;
}

// The component's object and type must be set before this call, because both are read here. The
// index and generation must be stored before c.ref() is put in the lists, or the handles there
// would not resolve.
void Scene::registerComponent(Component& c) {
    uint32_t index;
    if (!freeComponents_.empty()) {
        index = freeComponents_.back();
        freeComponents_.pop_back();
    } else {
        index = uint32_t(componentSlots_.size());
        componentSlots_.push_back(nullptr);
        componentGenerations_.push_back(1);
    }
    componentSlots_[index] = &c;
    // A copy of the object's active flag, so that timers and routines can test it without visiting
    // the object. collectActivation keeps the two in step.
    c.objectActive_ = c.object_->activeInHierarchy_;
    c.index_ = index;
    c.generation_ = componentGenerations_[index];
    const TypeInfo& t = c.type();
    if (t.has(Entry::Update)) updateList_.push_back(c.ref());
    if (t.has(Entry::LateUpdate)) lateUpdateList_.push_back(c.ref());
    if (t.has(Entry::Step)) stepList_.push_back(c.ref());
}

void Scene::attachRoot(Object& o) { roots_.push_back(&o); }

void Scene::detachRoot(Object& o) {
    auto it = std::find(roots_.begin(), roots_.end(), &o);
    if (it != roots_.end()) roots_.erase(it);
}

// ---- creation -------------------------------------------------------------------------------------------------------

Object& Scene::create(std::string name, Ref<Object> parent) {
    Object& o = newObject();
    o.name = std::move(name);
    // An empty or dead parent handle is no error: the object becomes a root instead.
    if (Object* p = parent.get()) {
        o.parent_ = p;
        p->children_.push_back(&o);
    } else {
        attachRoot(o);
    }
    o.worldDirty_ = true;
    refreshActivation(o);
    return o;
}

// A template is neither attached as a root nor activated, so its components are not awakened and
// the look-ups by name and tag, which start at the roots, do not find it.
Object& Scene::createTemplate(std::string name) {
    Object& o = newObject();
    o.name = std::move(name);
    o.isTemplate_ = true;
    o.persistent_ = true;
    templateList_.push_back(o.ref());
    return o;
}

Ref<Object> Scene::findTemplate(std::string_view name) const {
    // With duplicate names the earliest created template wins. One already marked for destruction
    // is passed over, although its handle still resolves until the flush.
    for (const auto& t : templateList_)
        if (Object* o = t.get())
            if (o->name == name && !o->destroyRequested_) return t;
    return {};
}

void Scene::keepAcrossScenes(Object& root) {
    // clear() looks at the flag on roots only, so the mark has to go on the topmost ancestor. The
    // whole tree is kept with it.
    Object* r = &root;
    while (r->parent_) r = r->parent_;
    r->persistent_ = true;
}

void Scene::clear() {
    // Walks a copy of the root list, so that changes to the list during the loop cannot upset the
    // iteration.
    for (Object* r : std::vector<Object*>(roots_))
        if (!r->persistent_) r->destroy();
    flushDestruction();
}

void Scene::beginCreation() { ++creationDepth_; }

void Scene::endCreation() {
    // Blocks can nest, and only the outermost one releases the queue. The depth is back at 0 and
    // the queue is emptied before any Awake runs, so a copy made inside an Awake opens its own
    // block and is fully awakened before instantiate returns to that code.
    if (--creationDepth_ > 0) return;
    std::vector<Component*> list;
    for (auto& r : creationQueue_)
        if (Component* c = r.get()) list.push_back(c);
    creationQueue_.clear();
    awakenAndEnable(list);
}

// Copies one object and, by recursion, its children, recording which new object and component
// stands for each old one. Components and children already marked as destroyed are left out. The
// template and persistent marks are not carried over, so a copy of a template can become active.
Object& Scene::cloneInto(const Object& src, Object* parent, RemapTable& table,
                         std::vector<std::pair<Component*, const Component*>>& pairs) {
    Object& o = newObject();
    o.name = src.name;
    o.tag = src.tag;
    o.layer_ = src.layer_;
    o.activeSelf_ = src.activeSelf_;
    o.local_ = src.local_;
    // Keeps the copy inactive in collectActivation until copy() has fixed its references and given
    // it its place.
    o.creating_ = true;
    o.parent_ = parent;
    if (parent) parent->children_.push_back(&o);
    table.objects[src.ref().key()] = o.ref();
    for (const auto& sc : src.components_) {
        if (sc->destroyed_) continue;
        std::unique_ptr<Component> c = sc->type().create();
        c->object_ = &o;
        c->type_ = &sc->type();
        Component& nc = *c;
        o.components_.push_back(std::move(c));
        registerComponent(nc);
        void* dst = nc.type().self(&nc);
        const void* from = sc->type().self(const_cast<Component*>(sc.get()));
        // Copied fields may still refer to the source's own objects here. copy() redirects them
        // afterwards, since a field can point at something later in the tree that has no
        // counterpart yet.
        for (const auto& f : nc.type().fields) f.copy(dst, from);
        table.components[sc->ref().key()] = nc.ref();
        pairs.emplace_back(&nc, sc.get());
    }
    for (const Object* child : src.children_)
        if (!child->destroyRequested_) cloneInto(*child, &o, table, pairs);
    return o;
}

Object& Scene::instantiate(const Object& source, Ref<Object> parent) { return copy(source, parent, nullptr); }

Object& Scene::instantiate(const Object& source, glm::vec3 position, float angle, Ref<Object> parent) {
    const std::pair<glm::vec3, float> pose{position, angle};
    return copy(source, parent, &pose);
}

// The order matters: clone the tree, redirect references, attach, lift the creating marks, place,
// then activate. Creation code therefore sees a finished copy in its final position.
Object& Scene::copy(const Object& source, Ref<Object> parent, const std::pair<glm::vec3, float>* pose) {
    RemapTable table;
    std::vector<std::pair<Component*, const Component*>> pairs;
    beginCreation();
    // Cloned without a parent and attached later. If the parent is the source itself, attaching
    // first would add the copy to the very child list being walked.
    Object& root = cloneInto(source, nullptr, table, pairs);
    root.name += "(Clone)";
    for (auto& [c, from] : pairs) {
        void* self = c->type().self(c);
        for (const auto& f : c->type().fields)
            if (f.remap) f.remap(self, table);
    }
    // The copy takes its place before any of its creation code runs.
    if (Object* p = parent.get()) {
        root.parent_ = p;
        p->children_.push_back(&root);
    } else {
        attachRoot(root);
    }
    std::vector<Object*> stack{&root};
    // The marks must be gone from the whole tree before refreshActivation, because an object still
    // marked as creating counts as inactive, and so do all its descendants.
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        o->creating_ = false;
        o->worldDirty_ = true;
        for (Object* c : o->children_) stack.push_back(c);
    }
    if (pose) {
        // Placed without a teleport notice: nothing of the copy is in the physics yet.
        PhysicsHooks* hooks = physics_;
        physics_ = nullptr;
        root.setWorldPose(pose->first, pose->second);
        physics_ = hooks;
    }
    refreshActivation(root);
    endCreation();
    return root;
}

Object& Scene::instantiate(const Template& t, glm::vec3 position, float angle, Ref<Object> parent) {
    return instantiate(*t.object, position, angle, parent);
}

// ---- activation ---------------------------------------------------------------------------------------------------

void Scene::collectActivation(Object& o, bool parentActive, std::vector<Component*>& on, std::vector<Component*>& off) {
    // An object is active only if its parent is and nothing on the object itself forbids it. With
    // an inactive parent, a child whose own switch is on still comes out inactive.
    const bool active = parentActive && o.activeSelf_ && !o.destroyRequested_ && !o.isTemplate_ && !o.creating_;
    if (active != o.activeInHierarchy_) {
        o.activeInHierarchy_ = active;
        for (auto& c : o.components_) {
            c->objectActive_ = active;
            if (c->destroyed_) continue;
            (active ? on : off).push_back(c.get());
        }
    }
    // Goes down even when this object did not change, because a child's own switch may have.
    for (Object* child : o.children_) collectActivation(*child, active, on, off);
}

// Flags of the whole subtree are settled first and callbacks run after, so an OnDisable already
// sees the final state of its relatives. Components going off are told before those coming on are
// awakened.
void Scene::refreshActivation(Object& top) {
    const bool parentActive = top.parent_ ? top.parent_->activeInHierarchy_ : true;
    std::vector<Component*> on, off;
    collectActivation(top, parentActive, on, off);
    for (Component* c : off) {
        // OnDisable answers an earlier OnEnable: a component that was never enabled gets none. Its
        // routines are stopped either way.
        if (c->enableCalled_) {
            c->enableCalled_ = false;
            call(*c, Entry::OnDisable);
        }
        stopRoutines(*c);
    }
    if (on.empty()) return;
    if (creationDepth_ > 0) {
        // Queued as handles, because the component may be gone by the time the block ends.
        for (Component* c : on) creationQueue_.push_back(c->ref());
    } else {
        awakenAndEnable(on);
    }
}

// Uses two passes over the same components. With A, B, C in hierarchy order and creation orders 5,
// 0, 5, Awake runs as B, A, C, the stable sort keeping A before C, and OnEnable then runs as A, B,
// C.
void Scene::awakenAndEnable(std::vector<Component*>& list) {
    // Creation code in creation order (registries first), then enabling in hierarchy order.
    std::vector<Ref<Component>> refs;
    refs.reserve(list.size());
    for (Component* c : list) refs.push_back(c->ref());
    std::vector<Ref<Component>> byOrder = refs;
    std::stable_sort(byOrder.begin(), byOrder.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
        return a->type().creationOrder < b->type().creationOrder;
    });
    for (auto& r : byOrder) {
        Component* c = r.get();
        // Checked again for each component, since an earlier Awake may have destroyed or
        // deactivated it. The component's own enabled switch is not asked: a disabled component on
        // an active object is still awakened, once.
        if (!c || c->awoken_ || !c->object_->activeInHierarchy_ || c->destroyed_) continue;
        c->awoken_ = true;
        call(*c, Entry::Awake);
    }
    for (auto& r : refs) {
        Component* c = r.get();
        if (!c || !c->awoken_ || c->enableCalled_ || !c->isActiveAndEnabled()) continue;
        // Set before the call, so that code in OnEnable that leads back here does not enable the
        // component a second time.
        c->enableCalled_ = true;
        if (!c->started_) pendingStart_.push_back(r);
        call(*c, Entry::OnEnable);
    }
}

// Does nothing for a component not yet awake or on an inactive object; awakenAndEnable reads the
// switch when its turn comes. Comparing with enableCalled_ keeps OnEnable and OnDisable in strict
// alternation, even if the same value is set twice.
void Scene::componentEnabledChanged(Component& c) {
    if (!c.awoken_ || !c.object_->activeInHierarchy_ || c.destroyed_) return;
    if (c.enabled_ && !c.enableCalled_) {
        c.enableCalled_ = true;
        if (!c.started_) pendingStart_.push_back(c.ref());
        call(c, Entry::OnEnable);
    } else if (!c.enabled_ && c.enableCalled_) {
        c.enableCalled_ = false;
        call(c, Entry::OnDisable);
    }
}

// Works on a swapped-out batch, since a Start may enable components and so add to the queue. Such
// newcomers are started in a further round of the same call.
void Scene::flushStarts() {
    while (!pendingStart_.empty()) {
        std::vector<Ref<Component>> list;
        list.swap(pendingStart_);
        for (auto& r : list) {
            Component* c = r.get();
            // A component disabled and enabled again before its Start is queued twice, and
            // dispatch may have started it already. This check keeps Start to one call.
            if (!c || c->started_) continue;
            if (!c->isActiveAndEnabled()) {
                pendingStart_.push_back(r);  // starts when it is first enabled for real
                continue;
            }
            c->started_ = true;
            call(*c, Entry::Start);
        }
        // Components that were inactive stay pending; stop when no new component asked to start.
        bool anyReady = false;
        for (auto& r : pendingStart_)
            if (Component* c = r.get(); c && !c->started_ && c->isActiveAndEnabled()) anyReady = true;
        if (!anyReady) break;
    }
    std::erase_if(pendingStart_, [](const Ref<Component>& r) {
        Component* c = r.get();
        return !c || c->started_;
    });
}

// ---- destruction ----------------------------------------------------------------------------------------------------

void Scene::requestDestroy(Object& o) { pendingDestroy_.push_back(o.ref()); }

// Only queues a handle. The component stays in its object until flushDestruction, so code that is
// running on it can finish.
void Scene::requestRemove(Component& c) { pendingRemove_.push_back(c.ref()); }

// Frees children before their parent and does not unlink the object from its own parent, which the
// caller must do first. Slots are emptied and generations raised before the delete, so handles to
// the object or its components already test false while destructors run.
void Scene::freeObject(Object& o) {
    for (Object* child : std::vector<Object*>(o.children_)) freeObject(*child);
    for (auto& c : o.components_) {
        componentSlots_[c->index_] = nullptr;
        nextGeneration(componentGenerations_[c->index_]);
        freeComponents_.push_back(c->index_);
    }
    byId_.erase(o.id_);
    if (o.isTemplate_) std::erase_if(templateList_, [&](const Ref<Object>& t) { return t.rawIndex() == o.index_; });
    const uint32_t index = o.index_;
    nextGeneration(objectGenerations_[index]);
    --liveObjects_;
    objectSlots_[index] = nullptr;
    delete &o;
    // Given back last, so that the slot cannot be handed out again while the object is still being
    // deleted.
    freeObjects_.push_back(index);
}

void Scene::flushDestruction() {
    // OnDestroy may ask for more destruction; those requests land in the emptied queues and are
    // handled in the next round. The limit ends a chain that keeps feeding itself, and what is
    // left waits for the next flush.
    for (int round = 0; round < 64 && (!pendingDestroy_.empty() || !pendingRemove_.empty()); ++round) {
        std::vector<Ref<Component>> removals;
        removals.swap(pendingRemove_);
        for (auto& r : removals) {
            Component* c = r.get();
            if (!c) continue;
            if (c->awoken_) call(*c, Entry::OnDestroy);
            Object& o = *c->object_;
            componentSlots_[c->index_] = nullptr;
            nextGeneration(componentGenerations_[c->index_]);
            freeComponents_.push_back(c->index_);
            std::erase_if(o.components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }

        std::vector<Ref<Object>> list;
        list.swap(pendingDestroy_);
        std::vector<Object*> tops;
        for (auto& r : list)
            if (Object* o = r.get(); o && o->destroyRequested_) tops.push_back(o);
        // Tell every component in every doomed subtree, then free them.
        for (Object* top : tops) {
            // Every component in all the doomed trees is told before any of those trees is freed,
            // so an OnDestroy can still reach its relatives.
            std::vector<Object*> stack{top};
            while (!stack.empty()) {
                Object* o = stack.back();
                stack.pop_back();
                for (auto& c : o->components_)
                    if (c->awoken_ && !c->destroyed_) {
                        // Set before the call and tested above, so that a component is told once
                        // even if both its object and an ancestor were queued.
                        c->destroyed_ = true;
                        call(*c, Entry::OnDestroy);
                    }
                for (Object* ch : o->children_) stack.push_back(ch);
            }
        }
        for (auto& r : list) {
            // An object queued along with its ancestor may have been freed with it by now; its
            // handle then gives null and is skipped.
            Object* o = r.get();
            if (!o || !o->destroyRequested_) continue;
            if (o->parent_) {
                auto& siblings = o->parent_->children_;
                siblings.erase(std::find(siblings.begin(), siblings.end(), o));
                o->parent_ = nullptr;
            } else {
                detachRoot(*o);
            }
            freeObject(*o);
        }
    }
}

// ---- look-ups -------------------------------------------------------------------------------------------------------

Ref<Object> Scene::findById(uint64_t id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? Ref<Object>() : it->second;
}

namespace {
// Visits active objects depth first, parents before children. Roots and children are pushed in
// reverse so that they come off in list order: roots A and B, with C under A, give A, C, B. An
// inactive object hides its whole subtree. The callback returns false to stop, and must not change
// the hierarchy, since raw pointers wait on the stack.
template <class F>
void walkActive(const std::vector<Object*>& roots, F&& f) {
    std::vector<const Object*> stack;
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(*it);
    while (!stack.empty()) {
        const Object* o = stack.back();
        stack.pop_back();
        if (!o->activeInHierarchy()) continue;
        if (!f(*o)) return;
        const auto& ch = o->childPtrs();
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(*it);
    }
}
}  // namespace

Ref<Object> Scene::findByName(std::string_view name) const {
    Ref<Object> found;
    walkActive(roots_, [&](const Object& o) {
        if (o.name == name) found = o.ref();
        // Ends the walk at the first match, so with duplicate names the first in hierarchy order
        // is returned.
        return !found;
    });
    return found;
}

std::vector<Ref<Object>> Scene::findWithTag(std::string_view tag) const {
    std::vector<Ref<Object>> out;
    walkActive(roots_, [&](const Object& o) {
        if (o.tag == tag) out.push_back(o.ref());
        return true;
    });
    return out;
}

std::vector<Ref<Object>> Scene::allActive() const {
    std::vector<Ref<Object>> out;
    walkActive(roots_, [&](const Object& o) {
        out.push_back(o.ref());
        return true;
    });
    return out;
}

// Lists inactive roots too, unlike the walks above.
std::vector<Ref<Object>> Scene::roots() const {
    std::vector<Ref<Object>> out;
    for (Object* r : roots_) out.push_back(r->ref());
    return out;
}

// ---- calling into components -----------------------------------------------------------------------------------

std::string Scene::describeFailure(const Component& c, const char* where) const {
    return c.type().name + "." + where + " on '" + c.object().name + "' (" + std::to_string(c.object().id()) + ")";
}

// Stops any exception at the component that threw it, so one failing callback does not keep the
// others from running. An entry the type does not have counts as success; false means that
// something was thrown.
bool Scene::call(Component& c, Entry entry, const void* argument) {
    EntryFn fn = c.type().entries[size_t(entry)];
    if (!fn) return true;
    try {
        fn(c, argument);
        return true;
    } catch (const std::exception& e) {
        logException(std::string(e.what()) + " in " + describeFailure(c, entryName(entry)));
    } catch (...) {
        logException("unknown failure in " + describeFailure(c, entryName(entry)));
    }
    return false;
}

bool Scene::invokeMethod(Component& c, const MethodInfo& m, const std::vector<Value>& args, Value* result,
                         FieldContext* ctx) {
    try {
        // The short route skips building a Value and a context, and is open only when there are no
        // arguments and nobody wants the result.
        if (m.invokePlain && !result && args.empty()) {
            m.invokePlain(c.type().self(&c));
            return true;
        }
        FieldContext none;
        Value v = m.invoke(c.type().self(&c), args, ctx ? *ctx : none);
        if (result) *result = std::move(v);
        return true;
    } catch (const std::invalid_argument& e) {
        logError(std::string(e.what()) + " for " + describeFailure(c, m.name.c_str()));
    } catch (const std::exception& e) {
        logException(std::string(e.what()) + " in " + describeFailure(c, m.name.c_str()));
    } catch (...) {
        logException("unknown failure in " + describeFailure(c, m.name.c_str()));
    }
    return false;
}

// Collects handles first, since a callback may add or remove components while the event goes
// round. Each one is then checked again just before its turn.
void Scene::dispatch(Object& object, Entry entry, const void* argument) {
    if (!object.activeInHierarchy_) return;
    std::vector<Ref<Component>> list;
    for (auto& c : object.components_)
        if (c->type().has(entry) && !c->destroyed_) list.push_back(c->ref());
    for (auto& r : list) {
        Component* c = r.get();
        if (!c || c->destroyed_ || !c->object_->activeInHierarchy_ || !c->awoken_) continue;
        // An event can arrive before flushStarts does, so Start is run here first. The entry left
        // in the pending queue is dropped later because started_ is set.
        if (!c->started_ && c->isActiveAndEnabled()) {
            c->started_ = true;
            call(*c, Entry::Start);
        }
        call(*c, entry, argument);
    }
}

// ---- timers and routines ------------------------------------------------------------------------------------------

void Scene::addTimer(Component& c, std::string_view method, double first, double every, bool repeat) {
    const MethodInfo* info = c.type().method(method);
    if (!info) {
        logError("No method '" + std::string(method) + "' for a timer on " + c.type().name);
        return;
    }
    Timer t;
    t.owner = c.ref();
    t.info = info;
    // A negative delay counts as none. The timer is due at once but fires only when runTimers next
    // begins a pass.
    t.due = clock_.time + std::max(0.0, first);
    t.interval = float(every);
    t.repeat = repeat;
    timers_.push_back(std::move(t));
}

// Only marks the timers. A timer's own method may call this while runTimers is going through the
// vector by index, so erasing waits until that loop ends. An empty method name matches all timers
// of the component.
void Scene::cancelTimers(Component& c, std::string_view method) {
    for (auto& t : timers_)
        if (t.owner == c.ref<Component>() && (method.empty() || t.info->name == method)) t.cancelled = true;
}

bool Scene::hasTimer(const Component& c, std::string_view method) const {
    for (auto& t : timers_)
        if (!t.cancelled && t.owner == c.ref<Component>() && (method.empty() || t.info->name == method)) return true;
    return false;
}

void Scene::runTimers() {
    constexpr int kMostFiresPerFrame = 1000;  // a zero interval must not hang the frame
    // Timers live side by side, so that the many that are not due cost a comparison each. A timer made by a method
    // the loop calls joins at the end and waits for the next frame; the vector may move, so each is found by index.
    // A timer that fell due more than once this frame (a short interval, a long frame) is fired again at once, while
    // its owner is still at hand.
    const size_t n = timers_.size();
    for (size_t i = 0; i < n; ++i) {
        // Only timers that look due are fetched ahead, as the others never touch their owner. The
        // small tolerance absorbs rounding in the summed clock.
        if (i + kPrefetchAhead < n && clock_.time >= timers_[i + kPrefetchAhead].due - 1e-9)
            prefetch(timers_[i + kPrefetchAhead].owner);
        if (timers_[i].cancelled || clock_.time < timers_[i].due - 1e-9) continue;
        for (int fired = 0; fired < kMostFiresPerFrame; ++fired) {
            // Fetched again on each pass, because the method called below may add a timer and move
            // the vector.
            Timer& t = timers_[i];
            if (t.cancelled || clock_.time < t.due - 1e-9) break;
            Component* c = t.owner.get();
            if (!c || c->destroyed_) {
                t.cancelled = true;
                break;
            }
            // The timer of an inactive object is kept with its old due time. If it repeats every
            // 0.5 s, was due at 10.0 and the object returns at 12.1, it fires five times in that
            // frame, for 10.0 to 12.0.
            if (!c->objectActive_) break;
            if (t.repeat) {
                // Counts on from the due time and not from now, so lateness does not add up: due
                // at 1.00 every 0.02 s, with the clock at 1.05, it fires three times and is next
                // due at 1.06. A zero interval moves on by a microsecond, and the cap on fires
                // ends the loop.
                t.due += std::max(double(t.interval), 1e-6);
            } else {
                t.cancelled = true;
            }
            // Taken out before the call. Once the method has run, t may refer to memory the vector
            // has left, so it is not used again.
            const MethodInfo* info = t.info;
            invokeMethod(*c, *info, {});
        }
    }
    std::erase_if(timers_, [](const Timer& t) { return t.cancelled; });
}

// Turns a duration into a due time, counted from the moment of suspension, so it has to run after
// each one. Game waits follow the scaled clock and stand still at time scale 0, while real waits
// go on.
void Scene::armWait(RoutineEntry& e) {
    auto& p = e.routine.handle().promise();
    if (p.waiting.kind == WaitCondition::Kind::GameSeconds) p.due = clock_.time + p.waiting.seconds;
    if (p.waiting.kind == WaitCondition::Kind::RealSeconds) p.due = clock_.unscaledTime + p.waiting.seconds;
}

void Scene::addRoutine(Component& c, Routine r) {
    // The routine has already run up to its first wait when it gets here. One that finished or
    // threw on the way is not stored; its error is logged now, as no later pass would see it.
    if (r.done()) {
        if (r.handle() && r.handle().promise().error) {
            try {
                std::rethrow_exception(r.handle().promise().error);
            } catch (const std::exception& e) {
                logException(std::string(e.what()) + " in " + describeFailure(c, "routine"));
            } catch (...) {
                logException("unknown failure in " + describeFailure(c, "routine"));
            }
        }
        return;
    }
    auto e = std::make_unique<RoutineEntry>();
    e->owner = c.ref();
    e->routine = std::move(r);
    // Counts as having run this frame, so the first resume comes in a later frame at the earliest.
    e->lastFrame = clock_.frameCount;
    armWait(*e);
    routines_.push_back(std::move(e));
}

// Marks only, since the call may come from inside one of these routines, and destroying a
// coroutine that is running is undefined. runRoutines drops the entry at its end.
void Scene::stopRoutines(Component& c) {
    for (auto& e : routines_)
        if (e->owner == c.ref<Component>()) e->dead = true;
}

// Runs twice a frame: once after the timers for most waits, and once after the frame systems for
// end-of-frame waits. Routines added during a pass lie beyond n and are left for a later one.
void Scene::runRoutines(bool endOfFrame) {
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry& e = *routines_[i];
        if (e.dead) continue;
        Component* c = e.owner.get();
        if (!c || c->destroyed_ || !c->objectActive_) {
            e.dead = true;
            continue;
        }
        // Keeps a routine to one resume a frame, even if its new wait would already be satisfied
        // in the second pass.
        if (e.lastFrame == clock_.frameCount) continue;
        auto& p = e.routine.handle().promise();
        bool ready = false;
        switch (p.waiting.kind) {
            case WaitCondition::Kind::None:
            case WaitCondition::Kind::NextFrame:
                ready = !endOfFrame;
                break;
            case WaitCondition::Kind::EndOfFrame:
                ready = endOfFrame;
                break;
            case WaitCondition::Kind::GameSeconds:
                ready = !endOfFrame && clock_.time >= p.due - 1e-9;
                break;
            case WaitCondition::Kind::RealSeconds:
                ready = !endOfFrame && clock_.unscaledTime >= p.due - 1e-9;
                break;
            case WaitCondition::Kind::NextStep:
                ready = !endOfFrame;
                break;
            case WaitCondition::Kind::Until: {
                if (endOfFrame) break;
                try {
                    // A missing condition counts as fulfilled, so the routine is not stuck.
                    ready = !p.waiting.until || p.waiting.until();
                } catch (const std::exception& ex) {
                    logException(std::string(ex.what()) + " in " + describeFailure(*c, "routine"));
                    e.dead = true;
                }
                break;
            }
        }
        if (!ready || e.dead) continue;
        e.lastFrame = clock_.frameCount;
        // Cleared before resuming, because the next co_await writes its new wait into the same
        // place. Clearing afterwards would wipe that out.
        p.waiting = {};
        e.routine.handle().resume();
        // The routine may have started others: the vector may have grown, so reach the entry again by index.
        RoutineEntry& after = *routines_[i];
        auto& ap = after.routine.handle().promise();
        // Tested before done(), because a routine that threw is also at its final suspension and
        // would otherwise end without a log entry.
        if (ap.error) {
            try {
                std::rethrow_exception(ap.error);
            } catch (const std::exception& ex) {
                if (Component* owner = after.owner.get())
                    logException(std::string(ex.what()) + " in " + describeFailure(*owner, "routine"));
            } catch (...) {
                logException("unknown failure in a routine");
            }
            after.dead = true;
        } else if (after.routine.done()) {
            after.dead = true;
        } else {
            armWait(after);
        }
    }
    std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& e) { return e->dead; });
}

// ---- the frame ------------------------------------------------------------------------------------------------------

void Scene::setTimeScale(float scale) {
    // Infinite, NaN and negative values all become 0, which stops game time while unscaled time
    // runs on.
    if (!std::isfinite(scale) || scale < 0) scale = 0;
    clock_.timeScale = scale;
}

int Scene::addFrameSystem(FramePhase phase, std::function<void()> fn) {
    systems_.push_back({nextSystemKey_, phase, std::move(fn)});
    return nextSystemKey_++;
}

void Scene::removeFrameSystem(int key) {
    std::erase_if(systems_, [key](const System& s) { return s.key == key; });
}

void Scene::runSystems(FramePhase phase) {
    // A system may add or remove systems (its own too): run those of the phase at the start, while they still exist.
    std::vector<int> keys;
    for (const System& s : systems_)
        if (s.phase == phase) keys.push_back(s.key);
    for (int key : keys) {
        auto it = std::find_if(systems_.begin(), systems_.end(), [key](const System& s) { return s.key == key; });
        if (it == systems_.end()) continue;
        // Calls a copy, because a system that removes itself would otherwise destroy the function
        // object while it runs.
        auto fn = it->fn;
        try {
            fn();
        } catch (const std::exception& e) {
            logException(std::string(e.what()) + " in a frame system");
        }
    }
}

// Components created during the loop are appended beyond n and wait for the next pass. The vector
// may move, so entries are reached by index, and dead ones are erased only after the loop.
void Scene::runList(std::vector<Ref<Component>>& list, Entry e) {
    bool dead = false;
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        if (i + kPrefetchAhead < n) prefetch(list[i + kPrefetchAhead]);
        Component* c = list[i].get();
        if (!c) {
            dead = true;
            continue;
        }
        // Nothing is updated before its Start. A component enabled in the middle of this loop
        // waits until a flushStarts has reached it.
        if (!c->started_ || !c->isActiveAndEnabled()) continue;
        call(*c, e);
    }
    if (dead) std::erase_if(list, [](const Ref<Component>& r) { return !r; });
}

// Starts come first so that new components take part in this step, then sync, then the Step
// callbacks, and the physics advances last, with whatever those callbacks changed.
void Scene::stepOnce() {
    clock_.inStep = true;
    ++clock_.stepCount;
    flushStarts();
    if (physics_) physics_->sync();
    runList(stepList_, Entry::Step);
    if (physics_) physics_->step();
    clock_.inStep = false;
}

void Scene::frame(float realSeconds) {
    // A bad or negative duration counts as 0, so neither clock runs backwards or becomes NaN.
    if (!std::isfinite(realSeconds) || realSeconds < 0) realSeconds = 0;
    ++clock_.frameCount;
    clock_.unscaledDeltaTime = realSeconds;
    clock_.unscaledTime += realSeconds;
    clock_.deltaTime = realSeconds * clock_.timeScale;
    clock_.time += clock_.deltaTime;

    runSystems(FramePhase::Input);
    flushStarts();

    owedStepTime_ += clock_.deltaTime;
    constexpr double kStep = Clock::fixedDeltaTime;
    constexpr int kMostSteps = 5;
    int steps = 0;
    while (owedStepTime_ >= kStep - 1e-9 && steps < kMostSteps) {
        // The poses shown last frame lay between two steps. They are taken back once, before the
        // first step, so that stepping does not begin from display positions.
        if (interpolated_ && physics_) physics_->restorePoses();
        interpolated_ = false;
        owedStepTime_ -= kStep;
        ++steps;
        stepOnce();
    }
    // With eight steps owed, five run and the three left are cut to just under one, so a slow
    // frame does not pile up work for the next. It also keeps the interpolation factor below 1.
    if (owedStepTime_ > kStep) owedStepTime_ = kStep * 0.999;  // time owed beyond five steps is dropped
    // The tolerance in the loop can let a step run a hair early and leave a tiny negative rest.
    if (owedStepTime_ < 0) owedStepTime_ = 0;
    if (physics_) {
        // Still set only if no step ran this frame; the old in-between poses must then go before
        // new ones are worked out. With 2.5 steps owed, two run and the factor is 0.5.
        if (interpolated_) physics_->restorePoses();
        physics_->interpolate(float(owedStepTime_ / kStep));
        interpolated_ = true;
    }

    // Called again because systems and steps may have brought in new components, which can then be
    // started and updated in this same frame.
    flushStarts();
    runList(updateList_, Entry::Update);
    runList(lateUpdateList_, Entry::LateUpdate);
    runTimers();
    runRoutines(false);
    runSystems(FramePhase::Animation);
    runSystems(FramePhase::Particles);
    runSystems(FramePhase::Layout);
    runSystems(FramePhase::Draw);
    runSystems(FramePhase::Audio);
    runRoutines(true);
    // Comes last, so objects whose destruction was requested during the frame stay in memory
    // through the updates, timers, routines and drawing above.
    flushDestruction();
}

}  // namespace ka
