#pragma once
// Particle effects: fire, sparks, smoke, blood, splashes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/content/assets.h"
#include "platform/particles/curves.h"
#include "platform/physics/material.h"
#include "platform/render/texture.h"
#include "platform/scene/component.h"

namespace ka {

class SpriteRenderer;
struct ParticleContact;

enum class ParticleShape { Point = 0, Circle = 1, Box = 2, Cone = 3, Edge = 4, Sprite = 5 };
enum class SimulationSpace { Local = 0, World = 1 };
enum class ParticleStopAction { None = 0, Destroy = 1, Disable = 2 };

/// A number of particles let out at once, `cycles` times, `interval` seconds apart, from `time` into each cycle.
struct ParticleBurst {
    float time = 0;
    int count = 10;
    int cycles = 1;
    float interval = 0.1f;
    static void describe(Describe<ParticleBurst>& d) {
        d.field("time", &ParticleBurst::time)
            .field("count", &ParticleBurst::count)
            .field("cycles", &ParticleBurst::cycles)
            .field("interval", &ParticleBurst::interval);
    }
};

/// One live particle. Position and velocity are in world space, or in the object's space for local simulation.
struct Particle {
    glm::vec2 position{0};
    glm::vec2 velocity{0};
    float age = 0;
    float lifetime = 1;
    float size = 1;
    float rotation = 0;  // degrees
    glm::vec4 color{1};
};

/// Lets out particles over time and in bursts from a shape, moves them under gravity and drag, lets them bounce off
/// colliders (telling the hit object), and hands them to the renderer, which draws all systems that share an atlas
/// page in the same draw calls. The cone, box, edge and sprite shapes emit along the object's up; point and circle
/// shapes outwards. Every random choice comes from the platform's generator, so a seed gives the same effect.
class ParticleSystem : public Component {
public:
    // Main
    float duration = 5;  // seconds of one cycle
    bool looping = true;
    bool playOnAwake = true;
    int maxParticles = 1000;
    bool useUnscaledTime = false;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    ParticleStopAction stopAction = ParticleStopAction::None;
    FloatRange startLifetime{5};
    FloatRange startSpeed{5};
    FloatRange startSize{1};
    FloatRange startRotation{0};  // degrees
    ColorRange startColor;
    float gravityModifier = 0;  // times the physics gravity
    float drag = 0;             // fraction of speed lost a second

    // Emission and shape
    float rateOverTime = 10;  // particles a second
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Cone;
    float radius = 1;                 // circle, and the cone's base
    float angle = 25;                 // the cone's half angle, degrees
    glm::vec2 boxSize{1, 1};          // box
    float edgeLength = 1;             // edge, along the object's right
    Ref<SpriteRenderer> shapeSprite;  // sprite shape; empty: the renderer on this object
    bool colorFromShape = false;      // sprite shape: a particle's start colour is tinted by the texel it leaves from

    // Over the particle's life (0 at birth, 1 at death)
    Curve sizeOverLifetime;      // times the start size
    Gradient colorOverLifetime;  // times the start colour
    Curve speedOverLifetime;     // times the speed

    // Collision
    bool collision = false;
    LayerMask collidesWith = kAllLayers;
    float bounce = 0.5f;         // fraction of the speed into the surface that comes back
    float lifetimeLoss = 0;      // fraction of its lifetime a particle loses at each hit
    bool passesOwnRoot = false;  // particles pass through the colliders of the hierarchy the system belongs to
    std::string contactMessage;  // also sent by name to the hit object when set

    // Drawing
    std::shared_ptr<Sprite> sprite;  // empty: a flat square
    int sortingOrder = 0;
    float additive = 0;  // 0 blends over what is behind, 1 adds light to it; above 0 no light darkens it
    float glow = 1;      // brightness; above 1 feeds bloom
    float stretch = 0;   // seconds of travel a particle is drawn long along its flight (sparks as streaks)

    static void describe(Describe<ParticleSystem>& d);
    void awake();
    void onEnable();
    void onDisable();

    void play();
    void stop();   // no more emission; live particles finish their lives
    void clear();  // removes every live particle
    void emit(int count);
    /// Emitting, or with particles still alive.
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return int(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    /// The live particles, for components that turn or tint them after the system has moved them.
    std::vector<Particle>& particles() { return particles_; }

    /// One frame of simulation; the particle system of the scene calls it after frame code.
    void simulate();
    /// A particle as drawn now: world position, size with its curve, colour with its gradient.
    glm::vec2 worldPosition(const Particle& p) const;
    glm::vec2 worldVelocity(const Particle& p) const;
    float sizeOf(const Particle& p) const;
    glm::vec4 colorOf(const Particle& p) const;
    static float lifeFraction(const Particle& p);  // 0 at birth, 1 at death
    /// Drawing order among renderers at equal sorting order and depth.
    uint64_t age() const { return age_; }

private:
    friend class ParticleWorld;
    void advanceEmission(float dt);
    void spawn(int count);
    void spawnOne();
    void emitPoint(glm::vec2& position, glm::vec2& direction, glm::vec4& texel);
    bool emitFromSprite(glm::vec2& position, glm::vec2& direction, glm::vec4& texel);
    void moveParticles(float dt, std::vector<ParticleContact>& contacts);
    bool collide(Particle& p, glm::vec2 from, glm::vec2 to, std::vector<ParticleContact>& contacts);
    void tell(const ParticleContact& contact);
    void finish();
    glm::vec2 gravity() const;

    std::vector<Particle> particles_;
    bool emitting_ = false;
    bool played_ = false;  // since the last play, so that the stop action runs once
    float cycleTime_ = 0;
    float emissionOwed_ = 0;
    std::vector<int> burstsDone_;  // cycles of each burst let out in this cycle
    int worldSlot_ = -1;
    uint64_t age_ = 0;
    // The opaque texels of the sprite shape, found again when its picture changes.
    std::shared_ptr<Texture> opaqueOf_;
    uint64_t opaqueVersion_ = 0;
    std::vector<glm::ivec2> opaque_;
};

class ComponentTypes;
/// Adds ParticleSystem to the list of factories.
void registerParticleComponents(ComponentTypes& types);

}  // namespace ka
