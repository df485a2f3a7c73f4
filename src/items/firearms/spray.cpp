/*
 * Runs a particle jet and its sounds from two flags, isShooting and toggleActivation. Each update
 * compares them with isShootingLate to catch the start and end of spraying, then spawns,
 * refreshes, swaps or stops the jet held in thisEffect. SpawnEffect picks the template by water
 * state and replaces that reference.
 */
#include "items/firearms/spray.h"

#include "platform/particles/particle_system.h"
#include "platform/scene/describe.h"
#include "platform/scene/object.h"
#include "world/particle_effect.h"
#include "world/splash.h"

namespace ka {

void Spray::describe(Describe<Spray>& d) {
    d.field("sprayEffect", &Spray::sprayEffect)
        .field("underWaterSprayEffect", &Spray::underWaterSprayEffect)
        .field("sprayTransform", &Spray::sprayTransform)
        .field("loopSource", &Spray::loopSource)
        .field("startSource", &Spray::startSource)
        .field("stopSource", &Spray::stopSource)
        .field("splash", &Spray::splash)
        .field("isShooting", &Spray::isShooting)
        .field("toggleActivation", &Spray::toggleActivation)
        .field("effectName", &Spray::effectName)
        .field("thisEffect", &Spray::thisEffect)
        .field("lastWaterCondition", &Spray::lastWaterCondition)
        .field("isShootingLate", &Spray::isShootingLate);
    d.method("SpawnEffect", &Spray::SpawnEffect);
}

bool Spray::underWater() const { return splash && splash->isUnderWater; }

void Spray::update() {
    for (const Ref<AudioSource>& source : {loopSource, startSource, stopSource})
        if (source) source->pitch = scene().timeScale();
    const bool live = thisEffect && !thisEffect->destroyed();
    if (isShooting || toggleActivation) {
        // True only on the first update of a spray, so the loop is started once and the start clip
        // is not layered on itself.
        if (!isShootingLate) {
            isShootingLate = true;
            if (loopSource) loopSource->Play();
            if (startSource && startSource->clip) startSource->PlayOneShot(startSource->clip, 1);
        }
        // A stopped jet still counts as live until it is destroyed, so a new one has to wait for
        // that.
        if (!live) {
            SpawnEffect();
        } else {
            if (const Ref<ParticleEffect> effect = thisEffect->get<ParticleEffect>()) effect->effectName = effectName;
            // Compares with the water state stored at the end of the previous update, so this must
            // run before lastWaterCondition is rewritten below.
            if (splash && underWater() != lastWaterCondition) {
                thisEffect->destroy();
                SpawnEffect();
            }
        }
    } else {
        if (isShootingLate) {
            isShootingLate = false;
            if (loopSource) loopSource->Stop();
            if (stopSource && stopSource->clip) stopSource->PlayOneShot(stopSource->clip, 1);
        }
        if (live)
            if (const Ref<ParticleSystem> jet = thisEffect->get<ParticleSystem>()) jet->stop();
    }
    if (splash) lastWaterCondition = underWater();
}

void Spray::SpawnEffect() {
    const bool inAir = (splash && !underWater()) || !underWaterSprayEffect;
    const Template& jet = inAir ? sprayEffect : underWaterSprayEffect;
    if (!jet) return;
    const Object& at = sprayTransform ? *sprayTransform : object();
    Object& copy = scene().instantiate(jet, at.position(), at.angle());
    copy.setParent(object().ref(), true);
    // Copying the world scale into the local one makes the parent's scale count: a jet of world
    // scale 1 under a spray scaled by 2 shows at 2.
    copy.setLocalScale(copy.lossyScale());
    thisEffect = copy.ref();
}

}  // namespace ka
