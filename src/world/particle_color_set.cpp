/*
 * Writes one colour's red, green and blue into both ends of each listed system's start colour
 * range.
 */
#include "world/particle_color_set.h"

#include "platform/scene/object.h"

namespace ka {

void ParticleColorSet::describe(Describe<ParticleColorSet>& d) {
    d.field("particleSystems", &ParticleColorSet::particleSystems);
    d.field("color", &ParticleColorSet::color);
    d.method("Set", &ParticleColorSet::Set);
}

void ParticleColorSet::Set() {
    const glm::vec3 rgb(color);
    for (const Ref<ParticleSystem>& ref : particleSystems) {
        ParticleSystem* system = ref.get();
        if (!system) continue;
        // Each end keeps its own alpha: a range from 0.2 to 1 stays so, and color.a plays no part.
        system->startColor.min = glm::vec4(rgb, system->startColor.min.a);
        system->startColor.max = glm::vec4(rgb, system->startColor.max.a);
    }
}

}  // namespace ka
