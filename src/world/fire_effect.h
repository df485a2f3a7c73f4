#pragma once
// The fire on a burning object: flames, embers and smoke rising from the object's own picture, and a light that
// flickers with them. Object state lights one by copying the scene's fire template onto the object, fits it to the
// object's size, shrinks it while a charred object's fire dies down, and stops it when the fire is put out; the fire
// then lets its last flames and the light die away and removes itself, so that the object may burn again.
#include <vector>

#include "platform/particles/particle_system.h"
#include "platform/render/light.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/component.h"

namespace ka {

class FireEffect : public Component {
public:
    float startWidth = 1;      // 0..1: flame size, as a share of the size authored
    float startHeight = 0.5f;  // how high the flames reach; half the width authored
    float lightBySize = 1;     // 0..1: the share of the authored light, by the size of what burns
    /// The main flame rate at which the other systems (licks of flame, embers, smoke) play as authored. A fire of
    /// a larger object lets them out faster, a smaller one slower, within minShare..maxShare of their rate.
    float fullRate = 2;
    float minShare = 0.6f;
    float maxShare = 5;
    float flicker = 0.3f;   // share of the light's intensity that flickers
    float flickerRate = 7;  // how fast, roughly in changes a second
    bool upright = true;    // flames rise straight up however the object lies

    static void describe(Describe<FireEffect>& d);
    void awake();
    void update();
    void lateUpdate();

    /// Sizes the fire for an object: the main system lets out `rate` flames a second, at most `maxParticles`, and
    /// every system emits from the object's picture.
    void fitTo(SpriteRenderer& shape, float rate, int maxParticles);
    /// Stops every system; the fire removes itself once the last particle has gone.
    void Stop();
    bool stopping() const { return stopping_; }

private:
    static constexpr float authoredHeightShare = 0.5f;  // startHeight at the authored size
    static constexpr float flickerLowest = 0.15f;       // the light never flickers below this share

    struct Authored {
        Ref<ParticleSystem> system;
        FloatRange size, speed;
        float rate = 0;
        int maxParticles = 0;
    };
    std::vector<Authored> systems_;  // the main system first
    Ref<Light> light_;
    float lightIntensity_ = 0, lightRadius_ = 0;
    float phase_ = 0;       // of the flicker, so that two fires do not flicker alike
    float lightShare_ = 1;  // of the light left while the fire dies away
    int flamesAtStop_ = 0;
    bool stopping_ = false;

    float flickerNow() const;
    int liveFlames() const;
};

}  // namespace ka
