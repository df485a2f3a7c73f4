#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/component.h"

namespace ka {

class ParticleSystem;

/// Throws a splash, with a splash sound, when the object enters or leaves water fast enough. The splash rises at the
/// scene's water height and is sized by the object's speed and by its picture's width along its own axis, and it
/// leans with the way the object moved. It also tells others whether the object is in water.
class Splash : public Component {
public:
    static constexpr const char* waterTag = "Water";

    Ref<Object> water;  // the last water area entered
    bool isUnderWater = false;
    bool effect = true;  // whether this object splashes at all
    float scale = 1;     // size factor of its splashes

    static void describe(Describe<Splash>& d);
    void start();
    void update();
    void triggerEnter(Collider& other);
    void triggerExit(Collider& other);
    void onDestroy();

    /// Plays a clip once from a copy of the scene's sound emitter below this object, at a volume of 0 to 1.
    void PlaySound(std::shared_ptr<AudioClip> clip, float volume);

private:
    static constexpr float slowestSplash = 0.5f;       // world units a second
    static constexpr float loudestSplash = 0.5f;       // volume
    static constexpr float speedForFullVolume = 100;   // volume = speed / this
    static constexpr float referencePixelArea = 2500;  // k = this / ppu / ppu: 1 at 50 pixels a unit
    static constexpr float steepestTilt = 70;          // degrees from upright
    static constexpr float slowSpeedDivisor = 15;      // start speeds are |v.y| x scale / 15 ...
    static constexpr float fastSpeedDivisor = 10;      // ... to |v.y| x scale / 10
    static constexpr float fastestSpeed = 25;          // world units a second
    static constexpr float secondSystemSlowdown = 1.3f;
    static constexpr float radiusDivisor = 80;     // emission radius = k x width / 80 x scale
    static constexpr float sizeDivisor = 40;       // start size = k x width / 40 x scale
    static constexpr float secondSizeDivisor = 7;  // the second child's start size = k x width / 7 x scale
    static constexpr float smallestSize = 0.2f, largestSize = 2000;
    static constexpr int pixelsPerParticle = 5;
    static constexpr int fewestParticles = 2, mostParticles = 7;
    static constexpr float foamWidening = 2;  // the first child's size, in start sizes: a wide, flat sheet

    void splashStep();
    void playSplashSound(float speed);
    void throwSplash(glm::vec2 v);
    float spriteWidthPixels(float& k) const;
    static float tiltOf(glm::vec2 v);

    Ref<SpriteRenderer> spriteRenderer;
    float splashDelay = 0.1f;  // seconds between two splashes
    float ticker = 0;          // seconds left before the next splash may show
    Ref<Object> lastSplashEffect;
};

}  // namespace ka
