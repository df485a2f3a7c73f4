#include "items/explosives/detonator.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <vector>

#include "control/camera_movement_for_phone.h"
#include "humans/human_controller.h"
#include "humans/wear.h"
#include "interface/settings_data.h"
#include "items/explosives/detonator_triggers.h"
#include "platform/core/clock.h"
#include "platform/core/random.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/object.h"
#include "world/breakable.h"
#include "world/decal_manager.h"
#include "world/global_setting.h"
#include "world/properties.h"
#include "world/splash.h"

namespace ka {

void Detonator::describe(Describe<Detonator>& d) {
    d.field("explosionRadius", &Detonator::explosionRadius)
        .field("explosionPower", &Detonator::explosionPower)
        .field("explosionDamage", &Detonator::explosionDamage)
        .field("delay", &Detonator::delay)
        .field("temperatureAddition", &Detonator::temperatureAddition)
        .field("flash", &Detonator::flash)
        .field("detonateSound", &Detonator::detonateSound)
        .field("explosionSound", &Detonator::explosionSound)
        .field("explosionSoundEmitter", &Detonator::explosionSoundEmitter)
        .field("explosionEffect", &Detonator::explosionEffect)
        .field("explosionEffectUnderWater", &Detonator::explosionEffectUnderWater)
        .field("raysCount", &Detonator::raysCount)
        .field("anim", &Detonator::anim)
        .field("splash", &Detonator::splash)
        .field("acivated", &Detonator::acivated);
    d.method("Active", &Detonator::Active)
        .method("Detonate", &Detonator::Detonate)
        .method("DelayedDetonate", &Detonator::DelayedDetonate)
        .method("PaintCloseObjects", &Detonator::PaintCloseObjects)
        .method("exploded", &Detonator::exploded);
}

void Detonator::start() {
    if (!splash) splash = get<Splash>();
}

void Detonator::update() {
    if (detonateSound) detonateSound->pitch = scene().timeScale();
}

void Detonator::Active() {
    if (acivated) return;
    acivated = true;
    if (anim) anim->Activate();
    if (detonateSound && !detonateSound->isPlaying()) detonateSound->Play();
    if (delay <= 0)
        Detonate(object().position2());
    else
        startRoutine(Delay(delay));
    if (!detonated) object().sendMessage("Activate");
}

void Detonator::DelayedDetonate() {
    if (acivated) return;
    acivated = true;
    startRoutine(Delay(random().range(chainWaitMin, chainWaitMax)));
}

Routine Detonator::Delay(float time) {
    co_await wait::seconds(time);
    Detonate(object().position2());
}

void Detonator::Detonate(glm::vec2 explosionPos) {
    // Two impacts in one step, or an impact as the fuse runs out, would otherwise blow the same bomb up twice.
    if (detonated) return;
    detonated = true;
    acivated = true;
    const glm::vec2 p = object().position2();
    shakeCamera(p);
    if (!anim)
        if (Ref<SpriteRenderer> sprite = get<SpriteRenderer>()) sprite->color = glm::vec4(1, 1, 1, 0);
    spawnEffect(p);
    playSound(p);
    PaintCloseObjects(p);
    for (const Ref<Collider>& c : object().getAll<Collider>())
        if (c) object().removeComponent(*c);
    castRays(explosionPos);
    object().destroy();
}

void Detonator::shakeCamera(glm::vec2 p) const {
    const Ref<Camera>& camera = GlobalSetting::mainCamera;
    if (!camera) return;
    // The distance is counted in the view's half-heights, so that any blast the player sees shakes the view in full:
    // the camera looks at the ground from four units above it, and a unit-based distance would weaken every blast
    // on the ground by four before the first frame.
    const float halfHeight = std::max(camera->size, minViewHalfHeight);
    const float d = std::max(1.0f, glm::distance(p, camera->object().position2()) / halfHeight);
    // The divisor was made for a push given as a force through one physics step, which is fifty times the impulse
    // factor that `explosionPower` holds for the same push. Read so, a grenade in view jolts the view by about a
    // third of a unit for half a second, a heavy bomb by three quarters for a second and a half, and a blast four
    // views away by a quarter of that.
    const float s = std::abs(explosionPower / Clock::fixedDeltaTime * explosionDamage) / shakeDivisor / d;
    if (Ref<CameraMovementForPhone> controller = camera->object().get<CameraMovementForPhone>())
        if (controller->shakeIntensity < s) controller->shakeIntensity = s;
}

bool Detonator::underWater() const { return splash && splash->isUnderWater; }

void Detonator::spawnEffect(glm::vec2 p) const {
    const Template& effect = underWater() ? explosionEffectUnderWater : explosionEffect;
    if (effect) scene().instantiate(effect, glm::vec3(p, object().position().z), 0);
}

void Detonator::playSound(glm::vec2 p) const {
    if (!explosionSoundEmitter) return;
    const float depth = object().position().z + (underWater() ? underWaterSoundDepth : 0);
    Object& emitter = scene().instantiate(explosionSoundEmitter, glm::vec3(p, depth), 0);
    if (Ref<AudioSource> source = emitter.get<AudioSource>()) {
        source->clip = explosionSound;
        source->pitch = scene().timeScale();
        source->Play();
    }
}

void Detonator::PaintCloseObjects(glm::vec2 position) {
    PhysicsWorld* physics = PhysicsWorld::current();
    DecalManager* decals = GlobalSetting::decalManager.get();
    if (!physics || !decals) return;
    for (const Ref<Collider>& c : physics->overlapCircle(position, scorchRadius)) {
        if (!c || c->object().hasTag(ragdollTag) || &c->object() == &object()) continue;  // the bomb is about to go
        decals->AddDecal(c->objectRef(), DecalManager::blastMark, glm::vec3(c->closestPoint(position), 0),
                         glm::vec3(scorchScale), glm::vec4(0.1f, 0.1f, 0.1f, 1));
    }
}

float Detonator::falloff(glm::vec2 x, glm::vec2 explosionPos) const {
    return explosionRadius > 0 ? 1 - glm::distance(x, explosionPos) / explosionRadius : 0;
}

void Detonator::castRays(glm::vec2 explosionPos) {
    PhysicsWorld* physics = PhysicsWorld::current();
    if (!physics || raysCount <= 0 || explosionRadius <= 0) return;
    const glm::vec2 p = object().position2();
    const QueryFilter filter = QueryFilter::of(GlobalSetting::explosionLayerMask);
    for (int i = 0; i < raysCount; ++i) {
        const float a = (360.0f / float(raysCount)) * float(i) * degreesToRadians;
        const std::optional<RaycastHit> hit =
            physics->raycast(p, glm::vec2(std::cos(a), std::sin(a)), explosionRadius, filter);
        // A ray's effects can destroy what it met (a crate broken, a bomb gone): the handle says so.
        if (hit && hit->collider) affect(*hit->collider, hit->point, explosionPos);
    }
}

void Detonator::affect(const Collider& c, glm::vec2 hitPoint, glm::vec2 explosionPos) {
    const bool chainReaction = !GlobalSetting::settings || GlobalSetting::settings->ExplosionChainReaction;
    Object& target = c.object();
    if (chainReaction)
        if (Ref<Detonator> other = target.get<Detonator>(); other && other.get() != this) other->DelayedDetonate();

    Ref<Properties> properties = target.get<Properties>();
    if (!properties)
        if (Ref<Object> root = target.root()) properties = root->get<Properties>();
    if (properties) properties->temperature += temperatureAddition * falloff(target.position2(), explosionPos);

    if (Ref<Wear> wear = target.get<Wear>(); wear && wear->trgObject && wear->trgObject->get<RigidBody>()) {
        Object& part = *wear->trgObject;
        const float k = explosionDamage * falloff(part.position2(), explosionPos);
        if (k > 0) strike(part, hitPoint, explosionPos, k, k);
    }

    if (Object* parent = target.parentPtr();
        parent && parent->get<RigidBody>() && c.material() && c.material()->name == clothMaterial) {
        const float k = explosionDamage * falloff(target.position2(), explosionPos);
        if (k > 0)
            strike(*parent, hitPoint, explosionPos, k, explosionDamage * falloff(parent->position2(), explosionPos));
    }

    if (target.get<RigidBody>()) {
        const float k = explosionDamage * falloff(target.position2(), explosionPos);
        if (k > 0) strike(target, hitPoint, explosionPos, k, k);
    }
}

void Detonator::strike(Object& target, glm::vec2 hitPoint, glm::vec2 explosionPos, float k, float humanDamage) {
    const Ref<Object> alive = target.ref();
    if (flash) target.sendMessage("Flash");
    if (!alive) return;
    if (Ref<RigidBody> body = target.get<RigidBody>())
        body->addForce((target.position2() - explosionPos) * explosionPower, ForceMode::Impulse);
    // A part beyond the radius would take negative damage, which heals: it takes none.
    if (target.hasTag(ragdollTag) && humanDamage > 0)
        if (Ref<HumanController> human = target.get<HumanController>()) human->Hit(hitPoint, humanDamage);
    if (!alive) return;
    if (target.hasTag(breakableTag))
        if (Ref<Breakable> breakable = target.get<Breakable>()) breakable->Hit(k);
}

}  // namespace ka
