#pragma once
// The turning parts of a gun drawn with the barrel look (`barrelShaderName`): each draws with its own copy of the
// spin material, scrolled by the vector "_Offset" and glowing with the gun's own heat ("_Intensivity" of the gun's
// object material).
//
// `MinigunSpinning` spins a barrel cluster at full speed while the aim gesture fires the gun, with a loop sound, then
// lets it run down with a wind-down sound until it rests with a barrel in line. `MaterialSpin` turns a revolver's
// cylinder on by one chamber at each `Spin` of its shot animation.
#include <memory>

#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/render/material.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/scene.h"

namespace ka {

class Gun;
class ItemThrower;

namespace barrel_key {
constexpr const char* offset = "_Offset";  // vector: y is how far the picture has turned, in barrels
}

class MinigunSpinning : public Component {
public:
    Ref<Gun> gunScript;
    std::shared_ptr<Material> spinMaterial;
    Ref<Object> main;  // the gun, whose heat the barrels show
    Ref<AudioSource> loopSource;
    Ref<AudioSource> stopSource;
    std::shared_ptr<Material> thisMaterial;
    Ref<SpriteRenderer> spriteRenderer;
    float spinSpeed = 0;  // barrels a second
    bool isShoting = false;

    static constexpr float fullSpeed = 30;
    static constexpr float slowing = 20;         // barrels a second, each second
    static constexpr float restingSpeed = 0.1f;  // below it the barrels stop at the next barrel edge
    /// The least turn of a running-down cluster, which carries barrels that ran down between two edges on to the next.
    static constexpr float settleSpeed = 1;

    static void describe(Describe<MinigunSpinning>& d);
    void start();
    void update();

    float offset() const;

private:
    void setOffset(float y);
};

class MaterialSpin : public Component {
public:
    Ref<Gun> gun;
    Ref<ItemThrower> thrower;
    std::shared_ptr<Material> spinMaterial;
    Ref<Object> main;
    Ref<Animator> animator;
    float rotationAddition = 0;  // in barrels (chambers) per `Spin`
    float lerpTime = 0.3f;
    std::shared_ptr<Material> thisMaterial;
    Ref<SpriteRenderer> spriteRenderer;
    float thisRotation = 0;
    float startLerp = 0;
    float endLerp = 0;
    float timeStartedLerping = 0;

    static void describe(Describe<MaterialSpin>& d);
    void start();
    void step();
    /// Animation event: turns on by `rotationAddition` over `lerpTime` seconds of game time.
    void Spin();
    /// Animation event: the shot animation is over.
    void StopAnimation();
};

}  // namespace ka
