#pragma once
// Small helpers of particle systems that turn or dress their particles: sparks each at an angle of its own that
// does not turn with the thing that threw them, one particle that stays upright whatever its object does, and
// effects that pick one of several looks each time they appear.
#include <memory>
#include <vector>

#include "platform/particles/particle_system.h"
#include "platform/render/texture.h"
#include "platform/scene/component.h"

namespace ka {

/// Gives every particle slot of `system` a random angle from `min` to `max` when it first starts, and each frame
/// turns each live particle to its slot's angle, measured in the world: the turn of the hierarchy's root and a
/// quarter turn are taken off, so sparks keep their scatter while the gun or blade that throws them swings.
class SparkRandomize : public Component {
public:
    static constexpr float quarterTurn = 90;  // degrees

    Ref<ParticleSystem> system;
    float max = 0;
    float min = 0;

    static void describe(Describe<SparkRandomize>& d);
    void start();
    void update();

private:
    std::vector<float> rand;  // one angle per particle the system can hold
};

/// Keeps the first particle of `system` upright in the world, whichever way its object turns.
class ParticleLocalRotation : public Component {
public:
    Ref<ParticleSystem> system;

    static void describe(Describe<ParticleLocalRotation>& d);
    void update();
};

/// At creation, draws each listed particle system with one of its entry's pictures, picked at random, then starts
/// the particle system of its own object.
class ParticleRandomizer : public Component {
public:
    struct Particle {
        Ref<ParticleSystem> particleSystem;
        std::vector<std::shared_ptr<Sprite>> materials;  // the looks to pick from

        static void describe(Describe<Particle>& d) {
            d.field("particleSystem", &Particle::particleSystem).field("materials", &Particle::materials);
        }
    };

    std::vector<Particle> particles;

    static void describe(Describe<ParticleRandomizer>& d);
    void awake();
};

}  // namespace ka
