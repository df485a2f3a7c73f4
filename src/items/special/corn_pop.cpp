/*
 * Bursts an effect at the object's outline while it is hot and burning, at random steps. The state
 * is read through the handle that start fetches, so without Properties no pop ever happens.
 */
#include "items/special/corn_pop.h"

#include "platform/core/random.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/collider.h"
#include "platform/scene/object.h"
#include "world/properties.h"

namespace ka {

void CornPop::describe(Describe<CornPop>& d) {
    d.field("cornEffect", &CornPop::cornEffect)
        .field("properties", &CornPop::properties)
        .field("popCounter", &CornPop::popCounter);
}

void CornPop::start() { properties = get<Properties>(); }

void CornPop::step() {
    const int draw = random().range(0, chances);
    // The comparison is strict, so exactly 100 degrees does not pop; the negated form also turns
    // away a NaN temperature.
    if (!properties || !(properties->temperature > popTemperature) || !properties->isOnFire || draw != 3 ||
        popCounter >= mostPops)
        return;
    glm::vec2 dir(random().range(-1.0f, 1.0f), random().range(-1.0f, 1.0f));
    // A (0, 0) draw has no direction to normalize, so local +x stands in.
    dir = glm::length(dir) > 0 ? glm::normalize(dir) : glm::vec2(1, 0);
    glm::vec2 at = object().transformPoint(dir);
    if (Ref<Collider> collider = get<Collider>()) at = collider->closestPoint(at);
    if (cornEffect) {
        Object& pop = scene().instantiate(cornEffect, glm::vec3(at, 0), 0);
        for (const Ref<ParticleSystem>& ps : pop.getAllInChildren<ParticleSystem>(true)) ps->play();
    }
    ++popCounter;
}

}  // namespace ka
