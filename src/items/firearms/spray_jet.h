#pragma once
// The jet a spray lets out: flame, frost or foam, with whatever rides along below it (smoke, mist, a light). The spray
// stops only the jet's own particle system when spraying ends; the jet then stops the systems below it, lets its light
// die away with its last particles and removes itself once every particle is gone, so that spraying again makes a
// fresh jet instead of finding a stopped one.
#include <vector>

#include "platform/particles/particle_system.h"
#include "platform/render/light.h"
#include "platform/scene/component.h"

namespace ka {

class SprayJet : public Component {
public:
    float flicker = 0;      // share of the light's intensity that flickers
    float flickerRate = 9;  // how fast, roughly in changes a second

    static void describe(Describe<SprayJet>& d);
    void awake();
    void lateUpdate();

    /// Still letting out particles: the spray has not stopped it.
    bool IsEmitting() const { return main_ && main_->isEmitting(); }

private:
    static constexpr float flickerLowest = 0.2f;  // the light never flickers below this share

    Ref<ParticleSystem> main_;
    std::vector<Ref<ParticleSystem>> others_;
    Ref<Light> light_;
    float lightIntensity_ = 0;
    float phase_ = 0;
    float lightShare_ = 1;
    int particlesAtStop_ = 0;
    bool stopping_ = false;

    int liveParticles() const;
    bool anyPlaying() const;
    float flickerNow() const;
};

}  // namespace ka
