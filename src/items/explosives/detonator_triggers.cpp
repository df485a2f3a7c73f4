#include "items/explosives/detonator_triggers.h"

#include <glm/geometric.hpp>

#include "items/explosives/detonator.h"
#include "platform/scene/object.h"
#include "world/properties.h"

namespace ka {

void DetonateOnImpact::describe(Describe<DetonateOnImpact>& d) {
    d.field("detonator", &DetonateOnImpact::detonator).field("detonateForce", &DetonateOnImpact::detonateForce);
}

void DetonateOnImpact::contactBegin(const Contact& contact) {
    if (detonator && glm::length(contact.relativeVelocity) > detonateForce) detonator->Detonate(object().position2());
}

void DetonateOnFire::describe(Describe<DetonateOnFire>& d) { d.field("detonator", &DetonateOnFire::detonator); }

void DetonateOnFire::start() { properties = get<Properties>(); }

void DetonateOnFire::update() {
    // Arming twice does nothing, and a bomb set off by a chain keeps its short wait.
    if (detonator && properties && properties->isOnFire && !detonator->acivated) detonator->Active();
}

void LandMineDetonate::describe(Describe<LandMineDetonate>&) {}

void LandMineDetonate::triggerEnter(Collider& other) {
    if (!other.object().hasTag(waterTag)) object().sendMessageRequired("Active");
}

void GranadeActivation::describe(Describe<GranadeActivation>& d) {
    d.field("mainGranade", &GranadeActivation::mainGranade).field("particles", &GranadeActivation::particles);
    d.method("Activate", &GranadeActivation::Activate);
}

void GranadeActivation::Activate() {
    // "Activate" reaches it twice when the detonator arms it: once directly and once as the message.
    if (activated) return;
    activated = true;
    if (Ref<SpriteRenderer> renderer = get<SpriteRenderer>(); renderer && mainGranade) renderer->sprite = mainGranade;
    for (const Ref<ParticleSystem>& system : particles)
        if (system) system->play();
}

}  // namespace ka
