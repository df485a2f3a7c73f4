#pragma once
// Bombs: a `Detonator` is armed by "Active", burns its fuse for `delay` seconds of game time and explodes. The blast
// shakes the camera, leaves its effect, sound and scorch marks, and casts a fan of rays: whatever a ray meets first is
// heated, pushed, hurt, maybe blinded and, when it is a bomb itself and chain reactions are on, set off after a short
// wait. A bomb explodes once however many things ask it to.
#include <glm/glm.hpp>
#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/scene/component.h"
#include "platform/scene/routine.h"
#include "platform/scene/scene.h"

namespace ka {

class GranadeActivation;
class Splash;

class Detonator : public Component {
public:
    static constexpr float defaultDelay = 3;  // seconds of game time
    static constexpr int defaultRaysCount = 360;

    float explosionRadius = 0;  // the length of every ray; the effects fall to 0 there
    float explosionPower = 0;   // impulse factor of the push
    float explosionDamage = 0;  // at the centre
    float delay = defaultDelay;
    float temperatureAddition = 0;   // degrees Celsius at the centre
    bool flash = false;              // sends "Flash" to what the blast hurts
    Ref<AudioSource> detonateSound;  // the fuse, optional
    std::shared_ptr<AudioClip> explosionSound;
    Template explosionSoundEmitter;
    Template explosionEffect;
    Template explosionEffectUnderWater;
    int raysCount = defaultRaysCount;
    Ref<GranadeActivation> anim;  // arming visuals, optional
    Ref<Splash> splash;           // the bomb's own, taken at start: whether it lies under water
    bool acivated = false;        // armed or set off by a chain: never armed twice

    static void describe(Describe<Detonator>& d);
    void start();
    void update();

    /// Arms the bomb: the arming visuals, the fuse sound, and the fuse (or the blast at once when `delay` is 0 or
    /// less).
    void Active();
    /// The explosion at the given point. Does nothing once the bomb has exploded.
    void Detonate(glm::vec2 explosionPos);
    /// Set off by another bomb: explodes after 0.1 to 0.2 s unless already armed.
    void DelayedDetonate();
    /// Waits `time` seconds of game time, then explodes where the bomb is then.
    Routine Delay(float time);
    /// Dark scorch marks on everything within 0.2 units of the position, bodies excepted.
    void PaintCloseObjects(glm::vec2 position);

    bool exploded() const { return detonated; }

private:
    static constexpr float chainWaitMin = 0.1f, chainWaitMax = 0.2f;  // seconds
    static constexpr float shakeDivisor = 8000;
    static constexpr float minViewHalfHeight = 0.5f;    // the closest zoom's, world units
    static constexpr float underWaterSoundDepth = 100;  // world units away in depth
    static constexpr float scorchRadius = 0.2f;
    static constexpr float scorchScale = 0.3f;
    static constexpr float degreesToRadians = 0.017453292f;
    static constexpr const char* ragdollTag = "Ragdoll";
    static constexpr const char* breakableTag = "Breakable";
    static constexpr const char* clothMaterial = "Cloth";

    void shakeCamera(glm::vec2 p) const;
    void spawnEffect(glm::vec2 p) const;
    void playSound(glm::vec2 p) const;
    void castRays(glm::vec2 explosionPos);
    void affect(const Collider& c, glm::vec2 hitPoint, glm::vec2 explosionPos);
    /// Flash, push and damage of one object with a body, at the falloff of `damagePos`.
    void strike(Object& target, glm::vec2 hitPoint, glm::vec2 explosionPos, float k, float humanDamage);
    float falloff(glm::vec2 x, glm::vec2 explosionPos) const;
    bool underWater() const;

    bool detonated = false;
};

}  // namespace ka
