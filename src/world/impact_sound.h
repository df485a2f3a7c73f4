#pragma once
// Makes an object sound by what it is made of: a knock when it hits something, a bullet hit when a projectile
// strikes it, and a looping scrape while it slides (not while it rolls). Each sounding object owns two audio sources,
// made once when it starts; every sound after that is a clip swap and a play on them. All of it follows game time:
// the pitch is the time scale, so slow motion sounds deeper and stopped time is silent.
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/component.h"

namespace ka {

/// The rules that turn a contact into a sound, apart from the component so that they can be checked on their own.
namespace impact_sound {

constexpr float loudestVolume = 0.3f;    // linear: impacts, scrapes and bullet hits never play louder
constexpr float speedForLoudest = 20;    // a speed is divided by this for the volume
constexpr float quietestImpact = 1;      // relative speed at or below which an impact is silent
constexpr float suddenSpinChange = 100;  // degrees a second between frames: a jolt that sounds however slow
constexpr float slidingSpeed = 0.3f;     // at or below this an object is at rest and does not scrape
constexpr float rollingSpin = 15;        // degrees a second: at or above this an object rolls instead of sliding
constexpr float hearingDistance = 10;    // world units at full volume

/// Volume of a knock or a scrape at a speed: speed / 20, at most 0.3.
float volumeAt(float speed);
/// The pack of a collider's sound letter; -1 without a physics material.
int letterPack(const Collider& collider);
/// The pack of an impact: metal goes by the object's tag ("Mechanic" 1, "Weapon" 2, "MelleeWeapon" 3, else 6), the
/// rest by its sound letter; -1 without a physics material.
int impactPack(const Collider& collider);
/// Whether a contact makes an impact sound at all, from its relative speed and the body's change of spin.
bool audible(float relativeSpeed, float spinChange);

}  // namespace impact_sound

class HitSoundController : public Component {
public:
    static void describe(Describe<HitSoundController>& d);
    void start();
    void update();
    void contactBegin(const Contact& contact);
    void contactStay(const Contact& contact);
    void contactEnd(const Contact& contact);

    const AudioSource* impactSource() const { return source.get(); }
    const AudioSource* slideSource() const { return frictionSource.get(); }

private:
    void impact(int pack, float volume);
    void bulletImpact(int pack);
    void friction(int pack, float power);
    void stopFriction();
    bool sliding() const;
    Ref<AudioSource> makeSource();

    Ref<AudioSource> source;
    Ref<AudioSource> frictionSource;
    Ref<RigidBody> rigidBody;
    Ref<Camera> mainCamera;
    float lastAngularVelocity = 0;  // degrees a second, in the previous frame
};

}  // namespace ka
