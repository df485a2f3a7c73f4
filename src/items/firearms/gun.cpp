/*
 * Funnels held triggers and single messages into one shot routine. `update` fires by the `ticker`
 * cooldown, `step` lets a held button lapse, and `Active` goes by the animator's flag instead. A
 * shot tells its subscribers first, then runs the gun's own effects, and last copies the
 * projectiles and restarts the cooldown. `canShoot`, switched by water triggers, blocks every one
 * of these paths at the top of the shot.
 */
#include "items/firearms/gun.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "control/camera_movement_for_phone.h"
#include "items/firearms/firing_companions.h"
#include "items/firearms/item_thrower.h"
#include "items/firearms/projectiles.h"
#include "items/firearms/spinning_barrels.h"
#include "items/firearms/spray.h"
#include "items/firearms/spray_jet.h"
#include "platform/core/random.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/describe.h"
#include "platform/scene/object.h"
#include "world/global_setting.h"
#include "world/properties.h"

namespace ka {

void Gun::describe(Describe<Gun>& d) {
    d.field("damage", &Gun::damage)
        .field("penetration", &Gun::penetration)
        .field("recoil", &Gun::recoil)
        .field("shootingDelay", &Gun::shootingDelay)
        .field("spread", &Gun::spread)
        .field("temperatureAddition", &Gun::temperatureAddition)
        .field("activation", &Gun::activation)
        .field("bulletsPerShot", &Gun::bulletsPerShot)
        .field("isShooting", &Gun::isShooting)
        .field("throwShell", &Gun::throwShell)
        .field("toggleActivation", &Gun::toggleActivation)
        .field("bullet", &Gun::bullet)
        .field("particleSys", &Gun::particleSys)
        .field("muzzle", &Gun::muzzle)
        .field("shootingAnimator", &Gun::shootingAnimator)
        .field("shootSound", &Gun::shootSound)
        .field("bulletTrowerPos", &Gun::bulletTrowerPos)
        .field("particle", &Gun::particle)
        .field("muzzleFlashTransform", &Gun::muzzleFlashTransform)
        .field("ticker", &Gun::ticker)
        .field("canShoot", &Gun::canShoot)
        .field("isDeactivating", &Gun::isDeactivating);
    d.method("Shoot", &Gun::Shoot)
        .method("Active", &Gun::Active)
        .method("ActiveOn", &Gun::ActiveOn)
        .method("StartShooting", &Gun::StartShooting)
        .method("StopShooting", &Gun::StopShooting)
        .method("ThrowShell", &Gun::ThrowShell);
}

void Gun::update() {
    // The sound follows slow motion: at a time scale of 0.5 it plays at half pitch.
    if (shootSound) shootSound->pitch = scene().timeScale();
    // Firing comes before the countdown, so the frame of a shot already counts towards the next.
    // With a delay of 0.1 s and frames of 0.04 s the ticker goes 0.06, 0.02, -0.02, and the next
    // shot falls three frames later, after 0.12 s.
    if ((isShooting || toggleActivation || activation > 0) && ticker <= 0) Shoot();
    if (ticker > 0) ticker -= scene().clock().deltaTime;
}

void Gun::step() {
    // "ActiveOn" arrives once a step while a button is held: a whole step without it lets go.
    if (activation != 1) {
        isDeactivating = false;
        return;
    }
    // Test first, mark second: the first step after a message only sets the mark, and the next one
    // clears `activation` unless `ActiveOn` has removed the mark in between.
    if (isDeactivating) activation = 0;
    isDeactivating = true;
}

void Gun::triggerEnter(Collider& other) {
    if (other.object().hasTag(projectile::waterTag)) canShoot = false;
}

void Gun::triggerExit(Collider& other) {
    if (other.object().hasTag(projectile::waterTag)) canShoot = true;
}

void Gun::Active() {
    // `ticker` is not consulted here. With an animator, its "Shoot" flag holds back further shots
    // until something clears it; without one, each message fires.
    if (!shootingAnimator || !shootingAnimator->GetBool("Shoot")) Shoot();
}

void Gun::ActiveOn() {
    isDeactivating = false;
    activation = 1;
}

void Gun::shakeCamera() {
    CameraMovementForPhone* controller = CameraMovementForPhone::main();
    if (!controller) return;
    // The distance counts as at least 1, which avoids a division by 0 and caps the shake near the
    // camera. A recoil of -5000 seen from 10 units away gives 5000 / 100000 / 10 = 0.005.
    const float d = std::max(1.0f, glm::distance(object().position2(), controller->object().position2()));
    const float s = std::abs(recoil) * shakePerRecoil / d;
    // Shakes don't add up: a weaker shot leaves a stronger shake as it is.
    if (controller->shakeIntensity < s) controller->shakeIntensity = s;
}

void Gun::Shoot() {
    // Leaves `ticker` alone, so a trigger held under water tries again every frame and fires as
    // soon as `canShoot` returns.
    if (!canShoot) return;
    onShoot.raise();
    shakeCamera();
    const Ref<Properties> properties = get<Properties>();
    if (properties) properties->temperature += temperatureAddition;
    if (muzzle && muzzleFlashTransform)
        scene().instantiate(muzzle, muzzleFlashTransform->position(),
                            muzzleFlashTransform->angle() + (mirrored() ? 180.0f : 0.0f));
    if (shootingAnimator) shootingAnimator->SetBool("Shoot", true);
    if (shootSound && shootSound->clip) shootSound->PlayOneShot(shootSound->clip, 1);
    // A levitating gun gets no recoil, while a gun without `Properties` does.
    if (const Ref<RigidBody> body = get<RigidBody>(); body && !(properties && properties->levitate)) {
        const glm::vec2 at = bulletTrowerPos ? bulletTrowerPos->position2() : object().position2();
        // The sign of the scale turns the push round for a mirrored gun: a recoil of -200 at a
        // scale of -1 becomes +200 along `right()`. Pushing at the muzzle rather than the centre
        // can also turn the gun.
        body->addForceAtPosition(object().right() * recoil * object().lossyScale().x, at);
    }
    if (throwShell) ThrowShell();
    for (int i = 0; i < bulletsPerShot; ++i) fireProjectile();
    ticker = shootingDelay;
}

void Gun::fireProjectile() {
    if (!bullet) return;
    const glm::vec3 at = bulletTrowerPos ? bulletTrowerPos->position() : object().position();
    // Placed at depth 0 and unrotated; the direction of flight is handed over below as `angle`.
    Object& shot = scene().instantiate(bullet, glm::vec3(glm::vec2(at), 0), 0);
    if (PhysicsWorld* physics = PhysicsWorld::current()) {
        const Ref<Properties> properties = get<Properties>();
        for (const Ref<Collider>& own : shot.getAll<Collider>()) {
            // The projectile starts at the gun, so every pair of their colliders is exempted, or
            // the shot could hit the weapon that fired it. The loose child colliders listed by
            // `Properties` are exempted too.
            for (const Ref<Collider>& gunPart : object().getAll<Collider>()) physics->ignoreCollision(*own, *gunPart);
            if (properties)
                for (const Ref<Collider>& loose : properties->collidersInChildrenWithoutProperties)
                    if (loose) physics->ignoreCollision(*own, *loose);
        }
    }
    // Drawn anew for each projectile, so the pellets of one shot fan out. A mirrored gun at 30
    // degrees with a spread of 5 fires between 205 and 215.
    const float a = object().angle() + (mirrored() ? 180.0f : 0.0f) + random().range(-spread, spread);
    // The first type found takes the values; only `Bullet` receives `penetration`.
    if (const Ref<Bullet> b = shot.get<Bullet>()) {
        b->damage = damage;
        b->penetration = penetration;
        b->angle = a;
    } else if (const Ref<Laser> l = shot.get<Laser>()) {
        l->damage = damage;
        l->angle = a;
    } else if (const Ref<ProtoBullet> p = shot.get<ProtoBullet>()) {
        p->damage = damage;
        p->angle = a;
    }
}

void Gun::ThrowShell() {
    // Also reached by message, for instance from `SendShellThrow`, whatever `throwShell` says.
    if (!particleSys || !particle) return;
    scene().instantiate(particleSys, particle->position(), particle->angle() + (mirrored() ? 180.0f : 0.0f));
}

// Covers the projectiles, sprays, spinning barrels and firing companions as well as the gun.
void registerFirearmComponents(ComponentTypes& types) {
    types.add<Bullet>("Bullet");
    types.add<ProtoBullet>("ProtoBullet");
    types.add<Laser>("Laser");
    types.add<Gun>("Gun");
    types.add<ItemThrower>("ItemThrower");
    types.add<Spray>("Spray");
    types.add<SprayJet>("SprayJet");
    types.add<MuzzleFlashRandomizer>("MuzzleFlashRandomizer");
    types.add<PistolShootingAnimation>("PistolShootingAnimation");
    types.add<SendShellThrow>("SendShellThrow");
    types.add<RailgunElectricEffect>("RailgunElectricEffect");
    types.add<MinigunSpinning>("MinigunSpinning");
    types.add<MaterialSpin>("MaterialSpin");
}

}  // namespace ka
