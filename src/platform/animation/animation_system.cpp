#include "platform/animation/animation_system.h"

#include <algorithm>
#include <map>
#include <memory>

#include "platform/animation/animator.h"
#include "platform/core/log.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

namespace ka {

namespace {

// Keyed by address only while a scene has enabled animators: an idle system is erased, so a later scene at the same
// address starts afresh.
std::map<const Scene*, std::unique_ptr<AnimationSystem>>& systems() {
    static std::map<const Scene*, std::unique_ptr<AnimationSystem>> all;
    return all;
}

}  // namespace

AnimationSystem::AnimationSystem(Scene& scene) : scene_(&scene) {
    systemKey_ = scene.addFrameSystem(FramePhase::Animation, [this] { run(); });
}

AnimationSystem* AnimationSystem::find(const Scene& scene) {
    auto it = systems().find(&scene);
    return it == systems().end() ? nullptr : it->second.get();
}

void AnimationSystem::add(Animator& animator) {
    std::unique_ptr<AnimationSystem>& slot = systems()[&animator.scene()];
    if (!slot) slot.reset(new AnimationSystem(animator.scene()));
    const Ref<Animator> r = animator.ref<Animator>();
    if (std::find(slot->animators_.begin(), slot->animators_.end(), r) == slot->animators_.end())
        slot->animators_.push_back(r);
}

void AnimationSystem::remove(Animator& animator) {
    AnimationSystem* s = find(animator.scene());
    if (!s) return;
    std::erase(s->animators_, animator.ref<Animator>());
    dropIfIdle(animator.scene());
}

// Never while running: the frame system's function is the one being called.
void AnimationSystem::dropIfIdle(const Scene& scene) {
    auto it = systems().find(&scene);
    if (it == systems().end() || it->second->running_ || !it->second->animators_.empty()) return;
    it->second->scene_->removeFrameSystem(it->second->systemKey_);
    systems().erase(it);
}

void AnimationSystem::run() {
    running_ = true;
    const Clock& clock = scene_->clock();
    // Events may enable and disable animators: walk a copy, and resolve each through this system's own scene.
    const std::vector<Ref<Animator>> list = animators_;
    for (const Ref<Animator>& r : list) {
        auto* a = static_cast<Animator*>(scene_->componentAt(r.rawIndex(), r.rawGeneration()));
        if (!a || !a->isActiveAndEnabled()) continue;
        try {
            a->advance(a->useUnscaledTime ? clock.unscaledDeltaTime : clock.deltaTime);
        } catch (const std::exception& e) {
            logException(std::string(e.what()) + " in Animator on '" + a->object().name + "'");
        }
    }
    running_ = false;
    dropIfIdle(*scene_);
}

}  // namespace ka
