/*
 * Drives a jet's light and ends the jet's life. awake gathers the particle systems and the light,
 * and lateUpdate watches the main system: once it stops emitting, the rest are stopped, the light
 * fades with the remaining particles, and the object is destroyed when no system plays.
 */
#include "items/firearms/spray_jet.h"

#include <algorithm>
#include <cmath>

#include "platform/core/random.h"
#include "platform/scene/object.h"

namespace ka {

namespace {
constexpr float phaseRange = 100;  // of the flicker's start, in radians
}  // namespace

void SprayJet::describe(Describe<SprayJet>& d) {
    d.field("flicker", &SprayJet::flicker).field("flickerRate", &SprayJet::flickerRate);
    d.method("IsEmitting", &SprayJet::IsEmitting);
}

void SprayJet::awake() {
    main_ = get<ParticleSystem>();
    others_.clear();
    for (const Ref<ParticleSystem>& system : object().getAllInChildren<ParticleSystem>(true))
        if (system != main_) others_.push_back(system);
    light_ = object().getInChildren<Light>(true);
    if (light_) lightIntensity_ = light_->intensity;
    phase_ = random().range(0.0f, phaseRange);
}

int SprayJet::liveParticles() const {
    int count = main_ ? main_->particleCount() : 0;
    for (const Ref<ParticleSystem>& system : others_)
        if (system) count += system->particleCount();
    return count;
}

bool SprayJet::anyPlaying() const {
    if (main_ && main_->isPlaying()) return true;
    return std::any_of(others_.begin(), others_.end(),
                       [](const Ref<ParticleSystem>& s) { return s && s->isPlaying(); });
}

float SprayJet::flickerNow() const {
    // Two unrelated waves, so that the light never quite repeats.
    const float t = float(time().time) * flickerRate + phase_;
    // The weights add up to 1, so the wave stays within -1..1. A flicker of 0.5 then gives a share
    // between 0.5 and 1.
    const float wave = 0.6f * std::sin(t) + 0.4f * std::sin(t * 2.71f + 0.7f);
    return std::max(flickerLowest, 1.0f - flicker * (0.5f + 0.5f * wave));
}

void SprayJet::lateUpdate() {
    if (!stopping_ && (!main_ || !main_->isEmitting())) {
        stopping_ = true;
        for (const Ref<ParticleSystem>& system : others_)
            if (system) system->stop();
        // At least 1, so that the division below is defined even when the jet stops with no
        // particles out.
        particlesAtStop_ = std::max(1, liveParticles());
    }
    if (stopping_) {
        if (!anyPlaying()) {
            object().destroy();
            return;
        }
        // The share can only fall: with 40 particles at the stop and 10 left it is 0.25, and a
        // later rise in the count does not brighten the light.
        lightShare_ = std::min(lightShare_, float(liveParticles()) / float(particlesAtStop_));
    }
    if (Light* light = light_.get()) light->intensity = lightIntensity_ * flickerNow() * lightShare_;
}

}  // namespace ka
