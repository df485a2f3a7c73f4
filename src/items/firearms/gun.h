#pragma once
// A held firearm: while the aim gesture holds `isShooting`, the context menu has switched `toggleActivation` on, or a
// pressed push button keeps sending "ActiveOn", it fires a shot every `shootingDelay` seconds of game time. A shot
// shakes the camera, heats the gun, shows a muzzle flash, plays its sound, pushes the gun back, ejects a shell and
// copies `bulletsPerShot` projectiles out of the muzzle. Under water it does nothing.
#include <glm/glm.hpp>

#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/event.h"
#include "platform/physics/collider.h"
#include "platform/scene/component.h"
#include "platform/scene/scene.h"

namespace ka {

class Gun : public Component {
public:
    float damage = 0;
    float penetration = 0;
    float recoil = 0;  // along the gun's right direction; negative pushes back
    float shootingDelay = 1;
    float spread = 0;  // degrees either way
    float temperatureAddition = 0;
    float activation = 0;  // 1 while "ActiveOn" keeps arriving
    int bulletsPerShot = 1;
    bool isShooting = false;
    bool throwShell = false;
    bool toggleActivation = false;
    Template bullet;
    Template particleSys;  // the shell
    Template muzzle;
    Ref<Animator> shootingAnimator;
    Ref<AudioSource> shootSound;
    Ref<Object> bulletTrowerPos;
    Ref<Object> particle;
    Ref<Object> muzzleFlashTransform;
    float ticker = 0;
    bool canShoot = true;
    bool isDeactivating = false;

    static void describe(Describe<Gun>& d);
    void update();
    void step();
    void triggerEnter(Collider& other);
    void triggerExit(Collider& other);

    void Shoot();
    void Active();
    void ActiveOn();
    void StartShooting() { isShooting = true; }
    void StopShooting() { isShooting = false; }
    void ThrowShell();

    int addOnShoot(std::function<void()> handler) { return onShoot.subscribe(std::move(handler)); }
    void removeOnShoot(int key) { onShoot.unsubscribe(key); }

private:
    static constexpr float shakePerRecoil = 1.0f / 100000;

    bool mirrored() const { return object().lossyScale().x < 0; }
    void shakeCamera();
    void fireProjectile();
    Event<> onShoot;
};

void registerFirearmComponents(ComponentTypes& types);

}  // namespace ka
