/*
 * Makes a hot, burning part with blood left pop at random moments. Each step runs the cheap state
 * tests first, then a random draw, then picks one point that serves both the wound painted through
 * Pixel and the spawned effect. The components are looked up once in start; without the properties
 * or the controller step does nothing, while a missing Pixel or effect only drops its own half of
 * the pop.
 */
#include "humans/popcorn_human.h"

#include "humans/human_controller.h"
#include "humans/pixel.h"
#include "platform/core/math.h"
#include "platform/core/random.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/collider.h"
#include "platform/scene/object.h"
#include "world/properties.h"

namespace ka {

void PopcornHuman::describe(Describe<PopcornHuman>& d) {
    d.field("cornEffect", &PopcornHuman::cornEffect)
        .field("properties", &PopcornHuman::properties)
        .field("humanController", &PopcornHuman::humanController)
        .field("pixel", &PopcornHuman::pixel);
}

void PopcornHuman::start() {
    properties = get<Properties>();
    humanController = get<HumanController>();
    pixel = get<Pixel>();
}

void PopcornHuman::step() {
    const Properties* state = properties.get();
    const HumanController* part = humanController.get();
    if (!state || !part) return;
    if (!(state->temperature > popTemperature && part->blood > 0 && state->isOnFire)) return;
    Random& r = random();
    // The draw comes after the state tests, so a part that is not burning takes no numbers from
    // the random generator.
    if (r.range(0, popOdds) != popDraw) return;

    // A point on the part's outline in a random direction from its centre.
    const glm::vec2 direction = normalizedOrZero(glm::vec2(r.range(-1.0f, 1.0f), r.range(-1.0f, 1.0f)));
    // Without a collider the pop stays here, one local unit from the centre.
    glm::vec2 at = object().transformPoint(direction);
    if (Ref<Collider> collider = get<Collider>()) at = collider->closestPoint(at);

    if (pixel) pixel->DirectHit(at, popPower, popRadius, popThickness);
    if (cornEffect) {
        Object& effect = scene().instantiate(cornEffect, glm::vec3(at, object().position().z), 0);
        for (const auto& system : effect.getAllInChildren<ParticleSystem>()) system->play();
    }
}

}  // namespace ka
