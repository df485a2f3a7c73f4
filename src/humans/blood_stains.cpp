#include "humans/blood_stains.h"

#include "platform/particles/particle_system.h"
#include "platform/physics/collider.h"
#include "platform/scene/object.h"
#include "world/decal_manager.h"
#include "world/global_setting.h"

namespace ka {

void BloodStains::describe(Describe<BloodStains>& d) {
    d.field("scale", &BloodStains::scale).field("alpha", &BloodStains::alpha).field("interval", &BloodStains::interval);
}

void BloodStains::particleContact(ParticleContact& contact) {
    // This object hears its own drops; the objects they hit hear them too, and are not ours to paint from.
    const ParticleSystem* drops = contact.system.get();
    if (!drops || &drops->object() != &object()) return;
    DecalManager* decals = GlobalSetting::decalManager.get();
    const Collider* hit = contact.collider.get();
    if (!decals || !hit || hit->object().hasTag(ragdollTag)) return;
    const double now = scene().clock().time;
    if (now - lastStain_ < interval) return;
    lastStain_ = now;
    const glm::vec4 colour(glm::vec3(drops->startColor.max), alpha);
    decals->AddDecal(hit->objectRef(), DecalManager::paintAndBlood, glm::vec3(contact.point, 0), glm::vec3(scale),
                     colour);
}

}  // namespace ka
