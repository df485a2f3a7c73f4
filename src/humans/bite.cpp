/*
 * Passes infection from a living, infected human to an uninfected part that enters the mouth's
 * trigger. start finds the head, and triggerEnter reads the biter's state from the controller on
 * that head's object, so without a head no bite happens.
 */
#include "humans/bite.h"

#include "humans/head.h"
#include "humans/human_controller.h"
#include "platform/particles/particle_system.h"
#include "platform/scene/object.h"
#include "world/particle_color_set.h"
#include "world/properties.h"

namespace ka {

void Bite::describe(Describe<Bite>& d) { d.field("source", &Bite::source).field("head", &Bite::head); }

void Bite::start() {
    // The human's root is the outermost object tagged "Ragdoll" above the mouth; its body parts carry the tag too.
    Object* root = nullptr;
    for (Object* o = &object(); o; o = o->parentPtr())
        if (o->hasTag(ragdollTag)) root = o;
    if (root) head = root->getInChildren<Head>();
}

void Bite::triggerEnter(Collider& other) {
    Ref<HumanController> bitten = other.object().get<HumanController>();
    Head* own = head.get();
    HumanController* biter = own ? own->object().get<HumanController>().get() : nullptr;
    // Testing the bitten part's flag first means an infected part gives no further burst or sound.
    if (!bitten || bitten->infected || !biter || !biter->infected || !(biter->health > 0)) return;

    const glm::vec3 at = object().position();
    const Ref<Properties> state = biter->properties ? biter->properties : biter->get<Properties>();
    // Exactly 0 degrees already counts as frozen; a biter without Properties does not.
    const bool frozen = state && state->temperature <= 0;
    const Template& burst = frozen ? biter->FreezedBiteEffect : biter->BiteEffect;
    // An empty effect skips only the burst; the sound and the infection still follow.
    if (burst) {
        Object& effect = scene().instantiate(burst, at, 0);
        if (auto colours = effect.get<ParticleColorSet>()) {
            colours->color = own->color;
            colours->Set();
        }
        for (const auto& system : effect.getAllInChildren<ParticleSystem>()) system->play();
    }
    if (source) source->Play();
    // InfectPx gets the mouth's position in the bitten part's own space.
    bitten->InfectPx(bitten->object().inverseTransformPoint(glm::vec2(at)));
}

}  // namespace ka
