#pragma once
// A thruster: while on, it pushes its body along its own up axis, blows a flame out of its nozzle that shoves and
// scorches whatever is behind it (a body part is burnt), roars, and warms up.
#include "machines/mechanic.h"
#include "platform/audio/audio_source.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/collider.h"
#include "platform/physics/effectors.h"
#include "platform/physics/rigid_body.h"

namespace ka {

class Properties;

class Thruster : public Mechanic {
public:
    float force = 10;  // thrust at scale 1
    Ref<ParticleSystem> thrustEffect;
    Ref<AudioSource> audioSource;
    Ref<RigidBody> rigbody;
    Ref<Collider> forceCollider;  // the flame's trigger, enabled while running
    Ref<AreaEffector> effector;   // pushes what is in the flame
    Ref<Properties> localProperties;

    static void describe(Describe<Thruster>& d);
    void awake();
    void update();
    void step();
    void triggerStay(Collider& other);

private:
    static constexpr float effectorShare = 1.0f / 15;
    static constexpr float selfHeatPerStep = 0.1f;  // degrees
    static constexpr float heatPerStep = 0.3f;      // degrees, to what is in the flame
    float sizeFactor() const;
};

}  // namespace ka
