// The particle system's fields, playing and emission. Motion and collision are in particle_motion.cpp.
#include "platform/particles/particle_system.h"

#include <cmath>

#include "platform/core/math.h"
#include "platform/core/random.h"
#include "platform/particles/particle_contact.h"
#include "platform/particles/particle_world.h"
#include "platform/render/draw_registry.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

namespace ka {

namespace {

constexpr float shortestCycle = 0.01f;      // seconds; a cycle of zero length would loop for ever within one frame
constexpr uint8_t opaqueAlpha = 128;        // texels at least this opaque can emit
constexpr float cycleEndTolerance = 1e-5f;  // seconds: fifty frames of 0.02 s make one second, not a hair less

glm::vec2 randomDirection(Random& r) { return rotateDeg({1, 0}, r.range(0.0f, 360.0f)); }

}  // namespace

void ParticleSystem::describe(Describe<ParticleSystem>& d) {
    d.field("duration", &ParticleSystem::duration)
        .field("looping", &ParticleSystem::looping)
        .field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .field("useUnscaledTime", &ParticleSystem::useUnscaledTime)
        .field("simulationSpace", &ParticleSystem::simulationSpace)
        .field("stopAction", &ParticleSystem::stopAction)
        .field("startLifetime", &ParticleSystem::startLifetime)
        .field("startSpeed", &ParticleSystem::startSpeed)
        .field("startSize", &ParticleSystem::startSize)
        .field("startRotation", &ParticleSystem::startRotation)
        .field("startColor", &ParticleSystem::startColor)
        .field("gravityModifier", &ParticleSystem::gravityModifier)
        .field("drag", &ParticleSystem::drag)
        .field("rateOverTime", &ParticleSystem::rateOverTime)
        .field("bursts", &ParticleSystem::bursts)
        .field("shape", &ParticleSystem::shape)
        .field("radius", &ParticleSystem::radius)
        .field("angle", &ParticleSystem::angle)
        .field("boxSize", &ParticleSystem::boxSize)
        .field("edgeLength", &ParticleSystem::edgeLength)
        .field("shapeSprite", &ParticleSystem::shapeSprite)
        .field("colorFromShape", &ParticleSystem::colorFromShape)
        .field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
        .field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
        .field("speedOverLifetime", &ParticleSystem::speedOverLifetime)
        .field("collision", &ParticleSystem::collision)
        .field("collidesWith", &ParticleSystem::collidesWith)
        .field("bounce", &ParticleSystem::bounce)
        .field("lifetimeLoss", &ParticleSystem::lifetimeLoss)
        .field("contactMessage", &ParticleSystem::contactMessage)
        .field("sprite", &ParticleSystem::sprite)
        .field("sortingOrder", &ParticleSystem::sortingOrder)
        .field("additive", &ParticleSystem::additive)
        .field("glow", &ParticleSystem::glow)
        .field("stretch", &ParticleSystem::stretch)
        .method("Play", &ParticleSystem::play)
        .method("Stop", &ParticleSystem::stop)
        .method("Clear", &ParticleSystem::clear)
        .method("Emit", &ParticleSystem::emit);
}

void ParticleSystem::awake() {
    if (playOnAwake) play();
}

void ParticleSystem::onEnable() {
    // Zero stands for no age yet, so a system that is disabled and enabled again keeps the one it
    // first got.
    if (age_ == 0) age_ = DrawRegistry::nextAge();
    ParticleWorld::add(*this);
}

void ParticleSystem::onDisable() { ParticleWorld::remove(*this); }

void ParticleSystem::play() {
    // Playing again while still emitting changes nothing; the cycle is not restarted. After
    // stop(), play() begins a new cycle and leaves the living particles alone.
    if (emitting_) return;
    emitting_ = true;
    // Arms finish(), which carries out the stop action once for each play.
    played_ = true;
    cycleTime_ = 0;
    emissionOwed_ = 0;
    burstsDone_.assign(bursts.size(), 0);
}

// Ends emission only. Living particles go on moving until their lifetime runs out.
void ParticleSystem::stop() { emitting_ = false; }

void ParticleSystem::clear() { particles_.clear(); }

// Works without play() and leaves played_ alone, so a system fed only through emit() does not
// trigger its stop action.
void ParticleSystem::emit(int count) { spawn(count); }

void ParticleSystem::simulate() {
    const Clock& clock = time();
    const float dt = useUnscaledTime ? clock.unscaledDeltaTime : clock.deltaTime;
    // With no time passing, particles neither move nor spawn, but finish() below still runs.
    if (dt > 0) {
        std::vector<ParticleContact> contacts;
        // Motion comes before emission, so particles emitted by this call stay at their emission
        // point until the next step.
        moveParticles(dt, contacts);
        if (emitting_) advanceEmission(dt);
        // Told after the particles are settled, so that a handler may clear or stop this system safely.
        for (const ParticleContact& contact : contacts) tell(contact);
    }
    // Comes last because it may destroy or deactivate the object this system sits on.
    finish();
}

// Cuts dt at the ends of cycles, so a long frame can finish one cycle and start the next. With a
// duration of 1 s and cycleTime_ at 0.9, a dt of 0.3 is handled as slices of 0.1 and 0.2.
void ParticleSystem::advanceEmission(float dt) {
    const float cycle = std::max(duration, shortestCycle);
    // The burst list may have changed since play(). This keeps the counters the same length, and
    // added bursts start at zero.
    burstsDone_.resize(bursts.size(), 0);
    float remaining = dt;
    while (emitting_ && remaining > 0) {
        const float slice = std::min(remaining, std::max(cycle - cycleTime_, 0.0f));
        // The fraction of a particle is carried over. A rate of 30 at 0.02 s owes 0.6, so the
        // first frame emits none; the second owes 1.2, emits one and keeps 0.2.
        emissionOwed_ += std::max(rateOverTime, 0.0f) * slice;
        const int due = int(emissionOwed_);
        emissionOwed_ -= float(due);
        spawn(due);

        const float until = cycleTime_ + slice;
        for (size_t i = 0; i < bursts.size(); ++i) {
            const ParticleBurst& burst = bursts[i];
            // A burst at 0.1 with interval 0.2 and 3 cycles fires at about 0.1, 0.3 and 0.5. The
            // counter lets one long slice catch up on several firings without repeating any. The
            // end is inclusive, so a burst due just as the cycle ends fires before the counters
            // are reset.
            while (burstsDone_[i] < burst.cycles && burst.time + float(burstsDone_[i]) * burst.interval <= until) {
                spawn(burst.count);
                ++burstsDone_[i];
            }
        }
        cycleTime_ = until;
        remaining -= slice;
        // Bursts timed past the end of the cycle are lost here, since time and counters start
        // again. emissionOwed_ is kept, so looping does not lose a part-earned particle. Without
        // looping, clearing emitting_ also ends the while loop and drops the remaining time.
        if (cycleTime_ >= cycle - cycleEndTolerance) {
            cycleTime_ = 0;
            burstsDone_.assign(bursts.size(), 0);
            if (!looping) emitting_ = false;
        }
    }
}

// What does not fit is dropped, not saved for later: with maxParticles 100 and 95 alive, a count
// of 20 adds 5. A count of zero or less adds nothing.
void ParticleSystem::spawn(int count) {
    for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) spawnOne();
}

void ParticleSystem::spawnOne() {
    Random& r = random();
    glm::vec2 position(0), direction(0, 1);  // in world space
    glm::vec4 texel(1);
    emitPoint(position, direction, texel);

    Particle p;
    // Each pick may take a number from the shared random source, so changing their order changes
    // which property gets which number. A lifetime of zero is allowed; such a particle is removed
    // at the next step.
    p.lifetime = std::max(startLifetime.pick(r), 0.0f);
    p.size = startSize.pick(r);
    p.rotation = startRotation.pick(r);
    p.color = startColor.pick(r) * texel;
    p.position = position;
    p.velocity = direction * startSpeed.pick(r);
    // emitPoint answers in world space. Local particles are stored relative to the object and
    // follow it, while world particles stay behind when it moves.
    if (simulationSpace == SimulationSpace::Local) {
        p.position = object().inverseTransformPoint(p.position);
        p.velocity = object().inverseTransformVector(p.velocity);
    }
    particles_.push_back(p);
}

// Shapes are laid out in the object's own space and transformed at the end. `along` starts as up,
// which Box and Edge keep. A Sprite shape that yields no point falls back to the object's origin,
// also pointing up.
void ParticleSystem::emitPoint(glm::vec2& position, glm::vec2& direction, glm::vec4& texel) {
    Random& r = random();
    glm::vec2 local(0), along(0, 1);
    switch (shape) {
        case ParticleShape::Point:
            along = randomDirection(r);
            break;
        case ParticleShape::Circle: {
            const glm::vec2 outward = randomDirection(r);
            // Area grows with the square of the distance, so without the root particles would
            // crowd the centre. A draw of 0.25 gives half the radius, and a quarter of the disc's
            // area lies within that.
            local = outward * (radius * std::sqrt(r.value()));  // even over the disc
            along = outward;
            break;
        }
        case ParticleShape::Box:
            local = {r.range(-0.5f, 0.5f) * boxSize.x, r.range(-0.5f, 0.5f) * boxSize.y};
            break;
        case ParticleShape::Cone:
            local = {r.range(-radius, radius), 0};
            along = rotateDeg({0, 1}, r.range(-angle, angle));
            break;
        case ParticleShape::Edge:
            local = {r.range(-0.5f, 0.5f) * edgeLength, 0};
            break;
        case ParticleShape::Sprite:
            // Returns at once because position and direction are already in world space and must
            // not be transformed again.
            if (emitFromSprite(position, direction, texel)) return;
            break;
    }
    position = object().transformPoint(local);
    // Normalized after the transform, so the object's scale does not change the start speed.
    direction = normalizedOrZero(object().transformVector(along));
}

bool ParticleSystem::emitFromSprite(glm::vec2& position, glm::vec2& direction, glm::vec4& texel) {
    // An assigned shapeSprite wins; otherwise the renderer is looked up through this component.
    SpriteRenderer* renderer = shapeSprite ? shapeSprite.get() : get<SpriteRenderer>().get();
    if (!renderer || !renderer->sprite || !renderer->sprite->texture) return false;
    const Sprite& picture = *renderer->sprite;
    if (opaqueOf_ != picture.texture || opaqueVersion_ != picture.texture->version()) {
        opaqueOf_ = picture.texture;
        opaqueVersion_ = picture.texture->version();
        opaque_.clear();
        const Image& image = picture.texture->image();
        for (int y = picture.rect.y; y < picture.rect.y + picture.rect.w; ++y)
            for (int x = picture.rect.x; x < picture.rect.x + picture.rect.z; ++x)
                if (image.contains(x, y) && image.at(x, y).a >= opaqueAlpha)
                    opaque_.push_back({x - picture.rect.x, y - picture.rect.y});
    }
    if (opaque_.empty()) return false;
    Random& r = random();
    // Counts on the integer range leaving out its upper bound, which would be one past the last
    // entry.
    const glm::ivec2 at = opaque_[size_t(r.range(0, int(opaque_.size())))];
    if (colorFromShape) {
        const Rgba8 c = picture.texture->image().at(at.x + picture.rect.x, at.y + picture.rect.y);
        // Bytes become 0..1. spawnOne multiplies this into the start colour, so the texel's alpha
        // carries over as well.
        texel = glm::vec4(c.r, c.g, c.b, c.a) / 255.0f;
    }
    // The random part spreads points over the whole texel instead of lining them up on a grid. At
    // 16 pixels per unit, texel (4, 2) with draws of 0.5 lies (4.5, 2.5) / 16 = (0.28125, 0.15625)
    // from the bottom left.
    glm::vec2 local = picture.bottomLeft() + (glm::vec2(at) + glm::vec2(r.value(), r.value())) / picture.pixelsPerUnit;
    // Mirrored before the transform, so the flip is about the renderer object's own origin.
    if (renderer->flipX) local.x = -local.x;
    if (renderer->flipY) local.y = -local.y;
    position = renderer->object().transformPoint(local);
    // The position follows the renderer's object but the direction is this object's up, so turning
    // the emitter steers particles that leave another object's sprite.
    direction = normalizedOrZero(object().transformVector({0, 1}));
    return true;
}

// Runs on every simulate() and acts once the system is no longer playing. played_ is cleared
// before the action, so it is not repeated until play() sets it again.
void ParticleSystem::finish() {
    if (!played_ || isPlaying()) return;
    played_ = false;
    if (stopAction == ParticleStopAction::Destroy) object().destroy();
    if (stopAction == ParticleStopAction::Disable) object().setActive(false);
}

// Local particles are converted on each call, so the answer changes as the object moves even if
// the particle does not.
glm::vec2 ParticleSystem::worldPosition(const Particle& p) const {
    return simulationSpace == SimulationSpace::Local ? object().transformPoint(p.position) : p.position;
}

glm::vec2 ParticleSystem::worldVelocity(const Particle& p) const {
    return simulationSpace == SimulationSpace::Local ? object().transformVector(p.velocity) : p.velocity;
}

float ParticleSystem::sizeOf(const Particle& p) const { return p.size * sizeOverLifetime.evaluate(lifeFraction(p)); }

// The curve multiplies the colour fixed at birth, which already includes the texel, and the stored
// colour is left unchanged.
glm::vec4 ParticleSystem::colorOf(const Particle& p) const {
    return p.color * colorOverLifetime.evaluate(lifeFraction(p));
}

// An age of 1 s in a 4 s lifetime gives 0.25. A lifetime of zero counts as the end of life, which
// avoids dividing by zero.
float ParticleSystem::lifeFraction(const Particle& p) { return p.lifetime > 0 ? clamp01(p.age / p.lifetime) : 1.0f; }

void registerParticleComponents(ComponentTypes& types) { types.add<ParticleSystem>("ParticleSystem"); }

}  // namespace ka
