/*
 * While on, each step turns the activation input into a push along the object's up axis and hands
 * a share of it to the flame's effector. Sound, particles and the flame's collider are switched by
 * the same step. Contacts in triggerStay count only once step has enabled that collider, and they
 * then burn and heat what they touch.
 */
#include "machines/thruster.h"

#include <cmath>

#include "humans/human_controller.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "world/properties.h"

namespace ka {

void Thruster::describe(Describe<Thruster>& d) {
    describeMechanic(d);
    d.field("force", &Thruster::force)
        .field("thrustEffect", &Thruster::thrustEffect)
        .field("audioSource", &Thruster::audioSource)
        .field("rigbody", &Thruster::rigbody)
        .field("forceCollider", &Thruster::forceCollider)
        .field("effector", &Thruster::effector)
        .field("localProperties", &Thruster::localProperties);
}

void Thruster::awake() {
    if (!localProperties) localProperties = get<Properties>();
    if (!rigbody) rigbody = get<RigidBody>();
}

// The face area of the object, so a 2 by 3 scale gives six times the thrust. The absolute value
// keeps a mirrored object, with one negative scale, from thrusting backwards.
float Thruster::sizeFactor() const {
    const glm::vec3 s = object().localScale();
    return std::abs(s.x * s.y);
}

void Thruster::update() {
    if (audioSource) audioSource->pitch = scene().timeScale();
}

void Thruster::step() {
    if (!on()) {
        if (audioSource && audioSource->isPlaying()) audioSource->Stop();
        if (thrustEffect && thrustEffect->isEmitting()) thrustEffect->stop();
        if (forceCollider) forceCollider->setEnabled(false);
        return;
    }
    const float thrust = activationInput * force * sizeFactor();
    if (rigbody) rigbody->addForce(object().up() * thrust);
    // With input 1, force 10 and size factor 1.5 the body gets 15 and the effector 1.
    if (effector) effector->forceMagnitude = thrust * effectorShare;
    if (thrustEffect && !thrustEffect->isEmitting()) thrustEffect->play();
    if (audioSource && !audioSource->isPlaying()) audioSource->Play();
    if (forceCollider) forceCollider->setEnabled(true);
    if (localProperties) localProperties->temperature += selfHeatPerStep;
}

void Thruster::triggerStay(Collider& other) {
    // Only the flame is a trigger here; the thruster's own body meeting a trigger (water) is not the flame.
    if (other.isTrigger() || !forceCollider || !forceCollider->enabled() || !on()) return;
    Object& target = other.object();
    if (const Ref<HumanController> part = target.get<HumanController>()) {
        part->Burn();
        return;
    }
    const Ref<Properties> properties = target.getInParent<Properties>();
    // The thruster's own Properties are skipped here, since step already warms them.
    if (!properties || properties == localProperties || !properties->canBurn) return;
    properties->Burn();
    properties->temperature += heatPerStep;
}

}  // namespace ka
