/*
 * Registers the fields of two data holders and, at start, gives a human its random size and turns
 * off collisions between its parts.
 */
#include "humans/human_parts.h"

#include "humans/human_controller.h"
#include "platform/core/random.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

namespace ka {

void HumanAudio::describe(Describe<HumanAudio>& d) {
    d.field("breakSounds", &HumanAudio::breakSounds).field("splatSounds", &HumanAudio::splatSounds);
}

void HumanSaveLinks::describe(Describe<HumanSaveLinks>& d) {
    d.field("spriteRenderers", &HumanSaveLinks::spriteRenderers)
        .field("humanControllers", &HumanSaveLinks::humanControllers);
}

void HumanRandomizer::start() {
    // Any other scale is kept, so a size already set is not drawn over.
    if (object().localScale() != glm::vec3(1)) return;
    const float s = random().range(smallest, largest);
    object().setLocalScale(glm::vec3(s, s, 1));
}

void RagdollCollisions::start() {
    PhysicsWorld* physics = PhysicsWorld::current();
    if (!physics) return;
    // The first collider of each object of the body, in hierarchy order.
    std::vector<Ref<Collider>> firsts;
    const Object* last = nullptr;
    for (const Ref<Collider>& c : object().getAllInChildren<Collider>(true)) {
        // Compares with the previous collider only, which suffices because colliders of one object
        // come in a row: A, A, B gives A, B.
        if (&c->object() == last) continue;
        last = &c->object();
        firsts.push_back(c);
    }
    // Starting at i + 1 visits each pair once: 4 colliders make 6 pairs.
    for (size_t i = 0; i < firsts.size(); ++i)
        for (size_t j = i + 1; j < firsts.size(); ++j) physics->ignoreCollision(*firsts[i], *firsts[j]);
}

}  // namespace ka
