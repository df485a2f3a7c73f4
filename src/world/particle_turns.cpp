/*
 * Adjusts particles after the system has produced them, or its sprite before it plays. The two
 * rotation helpers overwrite particle rotations every frame, because the object's angle may have
 * changed since the last one.
 */
#include "world/particle_turns.h"

#include "platform/core/random.h"
#include "platform/scene/object.h"

namespace ka {

void SparkRandomize::describe(Describe<SparkRandomize>& d) {
    d.field("system", &SparkRandomize::system);
    d.field("max", &SparkRandomize::max);
    d.field("min", &SparkRandomize::min);
}

void SparkRandomize::start() {
    rand.clear();
    if (!system) return;
    // A negative limit counts as zero, since the cast to size_t would turn it into a huge size.
    rand.resize(size_t(std::max(system->maxParticles, 0)));
    for (float& angle : rand) angle = random().range(min, max);
}

void SparkRandomize::update() {
    ParticleSystem* s = system.get();
    if (!s) return;
    const Ref<Object> root = object().root();
    const float rootTurn = root ? root->angle() : object().angle();
    std::vector<Particle>& live = s->particles();
    // Angles belong to list positions. A slot angle of 30 under a root turned by 10 gives 30 - 10
    // - 90 = -70; particles beyond the stored angles keep their rotation.
    for (size_t i = 0; i < live.size() && i < rand.size(); ++i) live[i].rotation = rand[i] - rootTurn - quarterTurn;
}

void ParticleLocalRotation::describe(Describe<ParticleLocalRotation>& d) {
    d.field("system", &ParticleLocalRotation::system);
}

void ParticleLocalRotation::update() {
    ParticleSystem* s = system.get();
    if (!s || s->particles().empty()) return;
    s->particles().front().rotation = -object().angle();
}

void ParticleRandomizer::describe(Describe<ParticleRandomizer>& d) {
    d.field("particles", &ParticleRandomizer::particles);
}

void ParticleRandomizer::awake() {
    for (const Particle& entry : particles) {
        ParticleSystem* s = entry.particleSystem.get();
        if (!s || entry.materials.empty()) continue;
        // The index relies on the integer range leaving out its upper end: three pictures need 0,
        // 1 or 2.
        s->sprite = entry.materials[size_t(random().range(0, int(entry.materials.size())))];
    }
    // Played last, after the sprites have been chosen.
    if (const Ref<ParticleSystem> own = get<ParticleSystem>()) own->play();
}

}  // namespace ka
