/*
 * Forwards a component's requests to the scene that owns its object, which keeps the timers,
 * routines and enabled bookkeeping. The detail functions turn an index and generation into a
 * pointer through the current scene, and report dead references by throwing.
 */
#include "platform/scene/component.h"

#include "platform/scene/scene.h"

namespace ka {

namespace detail {

// Gives null when there is no current scene, so a reference that outlives its scene resolves to
// nothing.
Object* resolveObject(uint32_t index, uint32_t generation) {
    Scene* s = Scene::current();
    return s ? s->objectAt(index, generation) : nullptr;
}

Component* resolveComponent(uint32_t index, uint32_t generation) {
    Scene* s = Scene::current();
    return s ? s->componentAt(index, generation) : nullptr;
}

void throwDead(bool isObject) {
    throw DeadReference(isObject ? "use of a destroyed object" : "use of a destroyed or missing component");
}

}  // namespace detail

Ref<Object> Component::objectRef() const { return object_->ref(); }
Scene& Component::scene() const { return object_->scene(); }
const Clock& Component::time() const { return object_->scene().clock(); }

void Component::setEnabled(bool enabled) {
    // Setting the same value again must not notify the scene a second time.
    if (enabled_ == enabled) return;
    // The flag changes first, so the scene sees the new state when it is told.
    enabled_ = enabled;
    object_->scene().componentEnabledChanged(*this);
}

void Component::invokeRepeating(std::string_view method, float first, float every) {
    scene().addTimer(*this, method, first, every, true);
}

void Component::invoke(std::string_view method, float delay) { scene().addTimer(*this, method, delay, 0, false); }
void Component::cancelInvoke(std::string_view method) { scene().cancelTimers(*this, method); }
bool Component::isInvoking(std::string_view method) const { return scene().hasTimer(*this, method); }
void Component::startRoutine(Routine routine) { scene().addRoutine(*this, std::move(routine)); }
void Component::stopRoutines() { scene().stopRoutines(*this); }

}  // namespace ka
