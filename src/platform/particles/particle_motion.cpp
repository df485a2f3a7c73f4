// The particle system's motion: ageing, gravity, drag, the speed curve, and bounces off colliders.
#include <algorithm>

#include "platform/core/math.h"
#include "platform/particles/particle_contact.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

namespace ka {

namespace {

constexpr glm::vec2 gravityWithoutPhysics{0, -9.81f};
constexpr float surfaceSkin = 0.002f;  // world units a bounced particle is kept off the surface
constexpr float shortestMove = 1e-6f;  // world units; a particle at rest casts no ray

}  // namespace

glm::vec2 ParticleSystem::gravity() const {
    const PhysicsWorld* physics = PhysicsWorld::current();
    return physics ? physics->gravity() : gravityWithoutPhysics;
}

void ParticleSystem::moveParticles(float dt, std::vector<ParticleContact>& contacts) {
    if (particles_.empty()) return;
    const bool local = simulationSpace == SimulationSpace::Local;
    // Already multiplied by dt, so it is a change of velocity and is added below as it is.
    glm::vec2 pull = gravity() * gravityModifier * dt;
    // Local particles keep their velocity in the object's space. Turning the pull into that space
    // keeps them falling along world gravity when the object is rotated.
    if (local) pull = object().inverseTransformVector(pull);
    // Clamped so that strong drag stops a particle instead of reversing it: drag 3 with dt 0.5
    // would otherwise give -0.5.
    const float kept = std::max(0.0f, 1.0f - drag * dt);

    for (Particle& p : particles_) {
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity = (p.velocity + pull) * kept;
        // The speed curve scales this step and not the stored velocity, so its factor does not
        // build up from frame to frame.
        const glm::vec2 to = p.position + p.velocity * (speedOverLifetime.evaluate(lifeFraction(p)) * dt);
        // On a hit, collide has set the position itself, and the rest of the step is dropped.
        if (!collision || !collide(p, p.position, to, contacts)) p.position = to;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

bool ParticleSystem::collide(Particle& p, glm::vec2 from, glm::vec2 to, std::vector<ParticleContact>& contacts) {
    PhysicsWorld* physics = PhysicsWorld::current();
    if (!physics) return false;
    const bool local = simulationSpace == SimulationSpace::Local;
    const glm::vec2 worldFrom = local ? object().transformPoint(from) : from;
    const glm::vec2 worldTo = local ? object().transformPoint(to) : to;
    const glm::vec2 path = worldTo - worldFrom;
    const float distance = glm::length(path);
    // Also keeps the divisions by distance below away from zero.
    if (distance < shortestMove) return false;
    std::optional<RaycastHit> hit;
    if (passesOwnRoot) {
        // The first hit outside the hierarchy the system belongs to (blood runs off the body it comes from).
        const Ref<Object> root = object().root();
        for (const RaycastHit& h :
             physics->raycastAll(worldFrom, path / distance, distance, QueryFilter::of(collidesWith, false))) {
            const Collider* c = h.collider.get();
            // The loop ends at the first hit it accepts, so it counts on raycastAll giving the
            // nearest first.
            if (c && root && (&c->object() == root.get() || c->object().isDescendantOf(*root))) continue;
            hit = h;
            break;
        }
    } else {
        hit = physics->raycast(worldFrom, path / distance, distance, QueryFilter::of(collidesWith, false));
    }
    if (!hit) return false;

    const glm::vec2 velocity = local ? object().transformVector(p.velocity) : p.velocity;
    glm::vec2 bounced = velocity;
    const float into = glm::dot(velocity, hit->normal);
    // A negative `into` means moving towards the surface. Velocity (3, -4) on normal (0, 1) with
    // bounce 0.5 has into = -4 and leaves as (3, 2). A particle already moving away keeps its
    // velocity.
    if (into < 0) bounced -= (1.0f + bounce) * into * hit->normal;
    const glm::vec2 rest = hit->point + hit->normal * surfaceSkin;
    p.position = local ? object().inverseTransformPoint(rest) : rest;
    p.velocity = local ? object().inverseTransformVector(bounced) : bounced;
    // A loss of 0.25 ages a particle with a 4 s lifetime by 1 s. If that uses up its life,
    // moveParticles removes it in the same step, but the contact is still told.
    p.age += lifetimeLoss * p.lifetime;
    contacts.push_back({ref<ParticleSystem>(), hit->collider, hit->point, hit->normal, velocity});
    return true;
}

// Tells the hit object, then its body's object if that is another one, then the emitter, each at
// most once per contact. The collider is looked up again here because a handler for an earlier
// contact may have destroyed it. contactMessage goes to the hit side and not separately to the
// emitter.
void ParticleSystem::tell(const ParticleContact& contact) {
    Collider* collider = contact.collider.get();
    if (!collider) return;
    Object* hit = &collider->object();
    Object* body = nullptr;
    if (Ref<RigidBody> owner = collider->attachedRigidbody(); owner && &owner->object() != hit) body = &owner->object();
    for (Object* o : {hit, body}) {
        if (!o) continue;
        scene().dispatch(*o, Entry::ParticleContact, &contact);
        if (!contactMessage.empty()) o->sendMessage(contactMessage);
    }
    // The emitter hears it too, so that an effect can act on what its particles reach.
    Object* emitter = &object();
    if (emitter != hit && emitter != body) scene().dispatch(*emitter, Entry::ParticleContact, &contact);
}

}  // namespace ka
