#pragma once
// What a component hears when a particle hits one of its object's colliders.
#include <glm/vec2.hpp>

#include "platform/scene/ref.h"

namespace ka {

class ParticleSystem;
class Collider;

/// Given to `particleContact(ParticleContact&)` of every component on the hit collider's object, on its body's
/// object, and on the emitting system's object (which tells the two sides apart by `system`). The particle has
/// already bounced: `velocity` is what it had before the hit.
struct ParticleContact {
    Ref<ParticleSystem> system;
    Ref<Collider> collider;
    glm::vec2 point{0};     // world units
    glm::vec2 normal{0};    // out of the collider
    glm::vec2 velocity{0};  // world units a second
};

}  // namespace ka
