/*
 * Scales a fire's particle systems and light from values recorded in awake(), so repeated changes
 * do not build on each other. fitTo() sets the rates and emission shape and does nothing before
 * awake() has filled the records, while update() applies size, reach and light. After Stop(),
 * update() also dims the light with the remaining particles and destroys the object when no system
 * is playing.
 */
#include "world/fire_effect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/random.h"
#include "platform/scene/object.h"

namespace ka {

namespace {
constexpr float phaseRange = 100;  // of the flicker's start, in radians
}  // namespace

void FireEffect::describe(Describe<FireEffect>& d) {
    d.field("startWidth", &FireEffect::startWidth)
        .field("startHeight", &FireEffect::startHeight)
        .field("lightBySize", &FireEffect::lightBySize)
        .field("fullRate", &FireEffect::fullRate)
        .field("minShare", &FireEffect::minShare)
        .field("maxShare", &FireEffect::maxShare)
        .field("flicker", &FireEffect::flicker)
        .field("flickerRate", &FireEffect::flickerRate)
        .field("upright", &FireEffect::upright)
        .method("Stop", &FireEffect::Stop);
}

void FireEffect::awake() {
    // The template's own system is the main flame; the systems below it follow its rate.
    systems_.clear();
    // Order matters: fitTo() treats the first entry as the main flame and scales the rest.
    for (const auto& system : object().getAllInChildren<ParticleSystem>(true))
        systems_.push_back({system, system->startSize, system->startSpeed, system->rateOverTime, system->maxParticles});
    light_ = object().getInChildren<Light>(true);
    if (light_) {
        lightIntensity_ = light_->intensity;
        lightRadius_ = light_->radius;
    }
    phase_ = random().range(0.0f, phaseRange);
}

void FireEffect::fitTo(SpriteRenderer& shape, float rate, int maxParticles) {
    if (systems_.empty()) return;
    // With the default fullRate of 2, a rate of 4 gives share 2, a rate of 1 gives 0.5 raised to
    // 0.6, and a rate of 20 gives 10 cut to 5. The tiny floor prevents division by zero.
    const float share = std::clamp(rate / std::max(fullRate, 1e-6f), minShare, maxShare);
    for (size_t i = 0; i < systems_.size(); ++i) {
        Authored& a = systems_[i];
        ParticleSystem* system = a.system.get();
        if (!system) continue;
        system->shape = ParticleShape::Sprite;
        system->shapeSprite = shape.ref<SpriteRenderer>();
        if (i == 0) {
            system->rateOverTime = rate;
            system->maxParticles = maxParticles;
            // Only the main system's record takes the fitted values. The others keep their
            // authored ones, so a second fit scales from those again.
            a.rate = rate;
            a.maxParticles = maxParticles;
        } else {
            system->rateOverTime = a.rate * share;
            // Rounded up, and at least 1, so a small share cannot leave a system without
            // particles: 4 at share 0.6 gives 3.
            system->maxParticles = std::max(1, int(std::ceil(float(a.maxParticles) * share)));
        }
    }
}

void FireEffect::Stop() {
    if (stopping_) return;
    stopping_ = true;
    for (const Authored& a : systems_)
        if (ParticleSystem* system = a.system.get()) system->stop();
    // At least 1, because update() divides by it.
    flamesAtStop_ = std::max(1, liveFlames());
}

int FireEffect::liveFlames() const {
    int count = 0;
    for (const Authored& a : systems_)
        if (const ParticleSystem* system = a.system.get()) count += system->particleCount();
    return count;
}

float FireEffect::flickerNow() const {
    // Three unrelated waves: never quite repeating, never still.
    const float t = float(time().time) * flickerRate + phase_;
    const float wave = 0.5f * std::sin(t) + 0.3f * std::sin(t * 2.37f + 1.3f) + 0.2f * std::sin(t * 5.11f + 4.1f);
    // The wave weights add up to 1, so the wave stays within -1..1 and the bracket within 0..1. A
    // flicker of 0.3 therefore moves the light between 0.7 and 1.
    return std::max(flickerLowest, 1.0f - flicker * (0.5f + 0.5f * wave));
}

void FireEffect::update() {
    const float width = std::clamp(startWidth, 0.0f, 1.0f);
    // A startHeight of 0.5 gives the authored speed, 0.25 half of it and 1 double.
    const float reach = std::max(0.0f, startHeight) / authoredHeightShare;
    for (const Authored& a : systems_) {
        ParticleSystem* system = a.system.get();
        if (!system) continue;
        system->startSize = {a.size.min * width, a.size.max * width};
        system->startSpeed = {a.speed.min * reach, a.speed.max * reach};
    }
    if (stopping_) {
        bool playing = false;
        for (const Authored& a : systems_)
            if (const ParticleSystem* system = a.system.get(); system && system->isPlaying()) playing = true;
        if (!playing) {
            object().destroy();
            return;
        }
        // The minimum lets the light only dim: 10 particles left of 40 give 0.25, and a later rise
        // in the count does not brighten it.
        lightShare_ = std::min(lightShare_, float(liveFlames()) / float(flamesAtStop_));
    }
    if (Light* light = light_.get()) {
        light->intensity = lightIntensity_ * flickerNow() * lightShare_ * std::clamp(lightBySize, 0.0f, 1.0f);
        light->radius = lightRadius_ * (0.6f + 0.4f * width);
    }
}

void FireEffect::lateUpdate() {
    if (upright && object().angle() != 0) object().setAngle(0);
}

}  // namespace ka
