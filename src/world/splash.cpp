/*
 * Turns contact with water into splashes: entering or leaving a water collider records the state
 * and then tries a splash step. The step needs a spent cooldown, a rigid body and enough speed; it
 * then plays the sound, throws the effect and restarts the cooldown that update counts down. The
 * effect's particle systems are set up from speed and sprite width before they are played.
 */
#include "world/splash.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/content/assets.h"
#include "platform/core/random.h"
#include "platform/particles/particle_system.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "world/global_setting.h"
#include "world/properties.h"

namespace ka {

namespace {
constexpr float degreesPerRadian = 57.29578f;
constexpr float straightAngle = 180;
constexpr float rightAngle = 90;
}  // namespace

void Splash::describe(Describe<Splash>& d) {
    d.field("water", &Splash::water);
    d.field("isUnderWater", &Splash::isUnderWater);
    d.field("effect", &Splash::effect);
    d.field("scale", &Splash::scale);
}

void Splash::start() {
    ticker = 0;
    spriteRenderer = get<SpriteRenderer>();
    if (auto properties = get<Properties>(); properties && !properties->enabled()) properties->setEnabled(true);
}

void Splash::update() {
    if (ticker > 0) ticker -= time().deltaTime;
}

void Splash::triggerEnter(Collider& other) {
    if (!other.object().hasTag(waterTag)) return;
    water = other.objectRef();
    // The state is set before the step's checks, so isUnderWater is right even when no splash
    // shows.
    isUnderWater = true;
    splashStep();
}

void Splash::triggerExit(Collider& other) {
    if (!other.object().hasTag(waterTag)) return;
    isUnderWater = false;
    splashStep();
}

void Splash::onDestroy() {
    if (lastSplashEffect && !lastSplashEffect->dying()) lastSplashEffect->destroy();
}

void Splash::splashStep() {
    if (ticker > 0 || !effect) return;
    Ref<RigidBody> body = get<RigidBody>();
    if (!body) return;
    const glm::vec2 v = body->velocity();
    const float speed = glm::length(v);
    if (speed <= slowestSplash) return;
    playSplashSound(speed);
    throwSplash(v);
    ticker = splashDelay;
}

void Splash::playSplashSound(float speed) {
    const auto& names = GlobalSetting::splashSounds;
    if (names.empty()) return;
    auto clip = assets<AudioClip>().find(names[size_t(random().range(0, int(names.size())))]);
    // Volume grows with speed up to one half: a speed of 20 gives 20 / 100 = 0.2, and from 50 up
    // it stays at 0.5.
    PlaySound(clip, std::clamp(speed / speedForFullVolume, 0.0f, loudestSplash));
}

void Splash::PlaySound(std::shared_ptr<AudioClip> clip, float volume) {
    if (!GlobalSetting::soundEmmiter || !clip) return;
    Object& emitter = scene().instantiate(GlobalSetting::soundEmmiter, object().position(), 0, objectRef());
    if (auto source = emitter.get<AudioSource>()) {
        source->clip = std::move(clip);
        source->volume = volume;
        source->Play();
    }
}

// For v = (3, -3) atan2 gives 135 degrees, folded to 180 - 135 = 45; for (-3, -3) it gives -135,
// folded to -45.
float Splash::tiltOf(glm::vec2 v) {
    // The angle of the motion from straight up, folded so that falling and rising both lean the way they move.
    float u = std::atan2(v.x, v.y) * degreesPerRadian;
    if (u > rightAngle) u = straightAngle - u;
    if (u < -rightAngle) u = -(u + straightAngle);
    return std::clamp(u, -steepestTilt, steepestTilt);
}

// Returns the sprite's pixel extent along the object's right axis and puts the pixel density
// factor in k: 100 pixels a unit give 2500 / 100 / 100 = 0.25. Without a sprite it returns 0, and
// the clamps in throwSplash then settle on the fewest and smallest particles.
float Splash::spriteWidthPixels(float& k) const {
    k = 1;
    if (!spriteRenderer || !spriteRenderer->sprite) return 0;
    const Sprite& sprite = *spriteRenderer->sprite;
    k = referencePixelArea / sprite.pixelsPerUnit / sprite.pixelsPerUnit;
    const glm::vec2 right = object().right();
    return glm::length(glm::vec2(right.x * float(sprite.rect.z), right.y * float(sprite.rect.w)));
}

void Splash::throwSplash(glm::vec2 v) {
    if (!GlobalSetting::splashEffect) return;
    const glm::vec3 at(object().position().x, GlobalSetting::waterLevel, object().position().z);
    const float tilt = tiltOf(v);
    // Particles leave along the effect's up, so turning it by the tilt leans the shape; the foam stays level.
    Object& splash = scene().instantiate(GlobalSetting::splashEffect, at, -tilt);
    splash.setLocalScale({scale, scale, 1});
    if (lastSplashEffect && !lastSplashEffect->dying()) lastSplashEffect->destroy();
    lastSplashEffect = splash.ref();

    float k = 1;
    const float m = spriteWidthPixels(k);
    const float width = k * m;
    // Only vertical speed drives the drops: v.y = -30 at scale 1 starts them between 30 / 15 = 2
    // and 30 / 10 = 3.
    const float slowSpeed = std::clamp(std::fabs(v.y) * scale / slowSpeedDivisor, 0.0f, fastestSpeed);
    const float fastSpeed = std::clamp(std::fabs(v.y) * scale / fastSpeedDivisor, 0.0f, fastestSpeed);
    // Whole-number division: a width of 23.8 is cut to 23 and gives 23 / 5 = 4 particles; from 35
    // up it is 7.
    const int count = std::clamp(int(std::trunc(width)) / pixelsPerParticle, fewestParticles, mostParticles);
    const float size = std::clamp(width / sizeDivisor * scale, smallestSize, largestSize);

    if (auto drops = splash.get<ParticleSystem>()) {
        drops->radius = width / radiusDivisor * scale;
        drops->startSpeed = FloatRange(slowSpeed, fastSpeed);
        drops->maxParticles = count;
        drops->startSize = size;
    }
    if (Ref<Object> foamObject = splash.child(0)) {
        // The parent was turned by -tilt, so a local angle of +tilt cancels it.
        foamObject->setLocalAngle(tilt);
        if (auto foam = foamObject->get<ParticleSystem>()) foam->startSize = foamWidening * size;
    }
    if (Ref<Object> sprayObject = splash.child(1))
        if (auto spray = sprayObject->get<ParticleSystem>()) {
            spray->radius = width / radiusDivisor * scale;
            spray->startSpeed = FloatRange(slowSpeed / secondSystemSlowdown, fastSpeed / secondSystemSlowdown);
            spray->maxParticles = count;
            spray->startSize = std::clamp(width / secondSizeDivisor * scale, smallestSize, largestSize);
        }
    // Played last, so the systems start with the values set above.
    for (const auto& system : splash.getAllInChildren<ParticleSystem>()) system->play();
}

}  // namespace ka
