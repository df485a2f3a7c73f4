#pragma once
// Small parts of a weapon template that animate its firing: a flash that shows one of its pictures for a moment at
// each shot, the relays of a shot animation's events ("Shot", "ThrowShell") to the weapon, and the railgun's
// discharge, a copy of an effect at the muzzle at every shot.
#include <memory>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/render/texture.h"
#include "platform/scene/component.h"
#include "platform/scene/scene.h"

namespace ka {

class Gun;

class MuzzleFlashRandomizer : public Component {
public:
    std::vector<std::shared_ptr<Sprite>> muzzleFlash;
    float duration = 0.1f;
    float ticker = 0;

    static void describe(Describe<MuzzleFlashRandomizer>& d);
    void update();
    /// Shows one of the pictures, chosen at random, for `duration` seconds of game time.
    void Shot();
};

class PistolShootingAnimation : public Component {
public:
    Ref<Animator> animator;
    Ref<Object> mainObj;  // the weapon

    static void describe(Describe<PistolShootingAnimation>& d);
    void StartAnimation();
    /// The animation's shot: "Shot" to the weapon.
    void Shoot();
    /// The end of the animation, which lets the weapon fire again.
    void StopAnimation();
};

class SendShellThrow : public Component {
public:
    Ref<Object> main;  // the gun

    static void describe(Describe<SendShellThrow>& d);
    void ThrowShell();
};

class RailgunElectricEffect : public Component {
public:
    Template electricEffect;
    Ref<Gun> gun;

    static void describe(Describe<RailgunElectricEffect>& d);
    void start();
    void onDestroy();

private:
    void discharge();
    int subscription = 0;
};

}  // namespace ka
