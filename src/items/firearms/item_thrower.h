#pragma once
// A launcher of object copies: while firing it throws a copy of `obj` out of `objThrower` with a force, at most once
// per `shootingDelay` seconds of game time, or, with a delay of 0, whenever its shot animation says "Shot". The copy
// never meets the launcher.
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/component.h"
#include "platform/scene/scene.h"

namespace ka {

class Properties;

class ItemThrower : public Component {
public:
    Ref<Animator> shootingAnimator;
    Template obj;
    Ref<Object> objThrower;  // launch point and direction
    Ref<AudioSource> shootSound;
    float rotationAddition = 90;  // degrees added to the launch point's angle
    float force = 100;
    float shootingDelay = 1;
    float shootingSpread = 0;  // degrees either way
    bool isShooting = false;
    bool toggleActivation = false;
    float ticker = 0;
    Ref<Properties> properties;

    static void describe(Describe<ItemThrower>& d);
    void start();
    void update();

    /// One launch, unless a shot animation is still running; a thrower without a delay starts its animation, whose
    /// "Shot" launches.
    void Active();
    /// Starts the shot animation, whose "Shot" launches.
    void Activate();
    /// The launch itself.
    void Shot();
};

}  // namespace ka
