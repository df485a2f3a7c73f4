#include "platform/particles/particle_world.h"

#include <algorithm>
#include <map>
#include <memory>

#include "platform/particles/particle_system.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

namespace ka {

namespace {

// Keyed by address only while a scene has enabled systems: an empty entry is erased, so a later scene at the same
// address starts afresh.
std::map<const Scene*, std::unique_ptr<ParticleWorld>>& worlds() {
    static std::map<const Scene*, std::unique_ptr<ParticleWorld>> all;
    return all;
}

}  // namespace

ParticleWorld::ParticleWorld(Scene& scene) : scene_(&scene) {
    systemKey_ = scene.addFrameSystem(FramePhase::Particles, [this] { simulate(); });
}

ParticleWorld* ParticleWorld::find(const Scene& scene) {
    auto it = worlds().find(&scene);
    return it == worlds().end() ? nullptr : it->second.get();
}

void ParticleWorld::add(ParticleSystem& system) {
    if (system.worldSlot_ >= 0) return;
    std::unique_ptr<ParticleWorld>& world = worlds()[&system.scene()];
    if (!world) world.reset(new ParticleWorld(system.scene()));
    system.worldSlot_ = 1;
    world->systems_.push_back(system.ref<ParticleSystem>());
}

void ParticleWorld::remove(ParticleSystem& system) {
    if (system.worldSlot_ < 0) return;
    system.worldSlot_ = -1;
    auto it = worlds().find(&system.scene());
    if (it == worlds().end()) return;
    ParticleWorld& world = *it->second;
    const Ref<ParticleSystem> self = system.ref<ParticleSystem>();
    std::erase(world.systems_, self);  // keeps the order of the others
    if (world.systems_.empty()) {
        world.scene_->removeFrameSystem(world.systemKey_);
        worlds().erase(it);
    }
}

ParticleSystem* ParticleWorld::resolve(Ref<ParticleSystem> r) const {
    return static_cast<ParticleSystem*>(scene_->componentAt(r.rawIndex(), r.rawGeneration()));
}

void ParticleWorld::simulate() {
    // A system may disable others, or the last one, from a contact notice, and this world may go with it: walk a
    // copy and touch no member after the first call.
    Scene* scene = scene_;
    const std::vector<Ref<ParticleSystem>> list = systems_;
    for (const Ref<ParticleSystem>& ref : list) {
        auto* system = static_cast<ParticleSystem*>(scene->componentAt(ref.rawIndex(), ref.rawGeneration()));
        if (system && system->isActiveAndEnabled()) system->simulate();
    }
}

}  // namespace ka
