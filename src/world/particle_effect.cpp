/*
 * Turns a particle contact into an effect on the object that was hit. The object first hears the
 * effect's name as a message; if it survives that, its temperature follows the heat rules when it
 * has Properties, and otherwise water washes decals from its children.
 */
#include "world/particle_effect.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/collider.h"
#include "platform/scene/object.h"
#include "world/decal_manager.h"
#include "world/global_setting.h"
#include "world/properties.h"

namespace ka {

void ParticleEffect::describe(Describe<ParticleEffect>& d) {
    d.field("particles", &ParticleEffect::particles);
    d.field("effectName", &ParticleEffect::effectName);
}

void ParticleEffect::awake() { particles = get<ParticleSystem>(); }

void ParticleEffect::particleContact(ParticleContact& contact) {
    // Only the emitter's side: the same notice also reaches what was hit.
    ParticleSystem* system = contact.system.get();
    if (!system || &system->object() != &object()) return;
    Collider* collider = contact.collider.get();
    if (!collider || effectName.empty()) return;
    Object& other = collider->object();
    // Replaces the previous notice, so washWall sees this one contact.
    collisionEvents.assign(1, contact);

    other.sendMessage(effectName);
    // The message may have destroyed the object, so its state is left alone from here on.
    if (other.dying()) return;
    if (Ref<Properties> properties = other.get<Properties>()) {
        // Frost also puts out a fire, but the heat rule below still runs under the frost name, so
        // decals are not cleared by it.
        if (effectName == freezer) other.sendMessage(extinguish);
        applyHeatRule(effectName, *properties, GlobalSetting::envorimentTemperature);
    } else if (effectName == extinguish) {
        washWall(other);
    }
}

void ParticleEffect::applyHeatRule(const std::string& name, Properties& properties, float ambient) {
    float& t = properties.temperature;
    if (name == ignite) {
        t += igniteWarming;
    } else if (name == freezer) {
        if (t < coldestFrost) {
            t = coldestFrost;
        } else {
            // From 3 degrees one contact gives -2, the next -3, and so on down to the floor.
            t = std::max(t - (t >= 0 ? freezeAboveZero : freezeBelowZero), coldestFrost);
        }
    } else if (name == extinguish) {
        // Moves toward the ambient without passing it: at ambient 20, 20.5 becomes 20 and 10
        // becomes 11.
        t = t > ambient ? std::max(t - extinguishStep, ambient) : std::min(t + extinguishStep, ambient);
        properties.ClearDecals();
    }
}

void ParticleEffect::washWall(Object& other) const {
    DecalManager* manager = GlobalSetting::decalManager.get();
    for (const ParticleContact& event : collisionEvents)
        for (const Ref<Object>& child : other.children()) {
            // Children already being destroyed are skipped so that no decal is handed to the
            // manager twice.
            if (!child->hasTag(DecalManager::decalTag) || child->dying()) continue;
            if (glm::distance(child->position2(), event.point) >= washRadius) continue;
            if (manager) manager->RemoveDecal(child);
        }
}

}  // namespace ka
