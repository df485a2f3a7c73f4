/*
 * Turns physics contacts into sounds in two steps: the rules choose a pack number and a volume,
 * then the component plays a random clip from that pack. Knocks and bullet hits are one-shots on
 * the first source, while the second loops a scrape, its loop flag doubling as the record that a
 * scrape is running. update keeps the pitch in step with time and stores the spin that
 * contactBegin compares against. Without a sound bank, a pack or a clip the object stays silent.
 */
#include "world/impact_sound.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/scene/object.h"
#include "world/global_setting.h"
#include "world/material_codes.h"
#include "world/sound_controller.h"

namespace ka {

namespace impact_sound {

namespace {
struct MetalTag {
    const char* tag;
    int pack;
};
// Searched in order, so an object with several of these tags takes the first pack that matches.
constexpr MetalTag metalTags[] = {{"Mechanic", 1}, {"Weapon", 2}, {"MelleeWeapon", 3}};
constexpr int otherMetalPack = 6;
}  // namespace

// Speed 4 gives 0.2; the cap of 0.3 is reached at speed 6.
float volumeAt(float speed) { return std::clamp(speed / speedForLoudest, 0.0f, loudestVolume); }

int letterPack(const Collider& collider) {
    const char letter = soundLetter(collider.material().get());
    return letter == '\0' ? -1 : soundPackOf(letter);
}

int impactPack(const Collider& collider) {
    if (!collider.material()) return -1;
    if (materialCode(collider.material()) != MaterialCode::Metal) return letterPack(collider);
    for (const MetalTag& m : metalTags)
        if (collider.object().hasTag(m.tag)) return m.pack;
    return otherMetalPack;
}

bool audible(float relativeSpeed, float spinChange) {
    // Either is enough. A slow contact at speed 0.5 with a spin change of 150 sounds, but only at
    // volume 0.025, since volume goes by speed alone.
    return relativeSpeed > quietestImpact || std::fabs(spinChange) > suddenSpinChange;
}

}  // namespace impact_sound

namespace {
constexpr const char* bulletTag = "Bullet";
constexpr const char* fleshMaterial = "Flesh";  // body parts sound through their own rules

const SoundPack* packAt(int index) {
    const SoundController* bank = SoundController::current.get();
    return bank ? bank->packAt(index) : nullptr;
}
}  // namespace

void HitSoundController::describe(Describe<HitSoundController>&) {}

Ref<AudioSource> HitSoundController::makeSource() {
    AudioSource& s = object().add<AudioSource>();
    s.playOnAwake = false;
    s.spatialBlend = 1;
    s.minDistance = impact_sound::hearingDistance;
    if (const SoundController* bank = SoundController::current.get()) s.mixerGroup = bank->group;
    return s.ref<AudioSource>();
}

void HitSoundController::start() {
    // Audio sources already on the object are removed, so another component must not count on
    // keeping one there.
    for (const auto& old : object().getAll<AudioSource>()) object().removeComponent(*old);
    mainCamera = GlobalSetting::mainCamera;
    source = makeSource();
    frictionSource = makeSource();
    rigidBody = get<RigidBody>();
}

void HitSoundController::update() {
    const float pitch = scene().timeScale();
    if (source) source->pitch = pitch;
    if (frictionSource) frictionSource->pitch = pitch;
    if (!rigidBody) return;
    const float spin = rigidBody->angularVelocity();
    // The opposite of sliding(), tested here as well so that a scrape ends even when no contact
    // callback arrives to stop it.
    if (glm::length(rigidBody->velocity()) <= impact_sound::slidingSpeed ||
        std::fabs(spin) >= impact_sound::rollingSpin)
        stopFriction();
    // Stored last, so a later contactBegin sees the spin gained since this update.
    lastAngularVelocity = spin;
}

void HitSoundController::contactBegin(const Contact& contact) {
    if (!rigidBody || !contact.collider) return;
    const Collider& own = *contact.collider;
    // Bullets come before the speed and material tests: they sound at any speed, and by the sound
    // letter even on metal.
    if (contact.otherCollider && contact.otherCollider->object().hasTag(bulletTag)) {
        bulletImpact(impact_sound::letterPack(own));
        return;
    }
    const float speed = glm::length(contact.relativeVelocity);
    if (!impact_sound::audible(speed, rigidBody->angularVelocity() - lastAngularVelocity)) return;
    const auto& otherMaterial = contact.otherCollider ? contact.otherCollider->material() : nullptr;
    if (!otherMaterial || otherMaterial->name == fleshMaterial || !own.material()) return;
    impact(impact_sound::impactPack(own), impact_sound::volumeAt(speed));
}

void HitSoundController::contactStay(const Contact& contact) {
    if (!rigidBody || !contact.collider) return;
    // Fixed surroundings need no test, as sliding() has already shown that this body moves.
    // Against another body the two must move relative to each other, so a crate carried along on a
    // moving one does not scrape.
    const bool movesAgainstOther = !contact.otherRigidbody || glm::length(contact.relativeVelocity) > 0;
    if (sliding() && movesAgainstOther && contact.collider->material())
        friction(impact_sound::letterPack(*contact.collider), glm::length(rigidBody->velocity()));
    else
        stopFriction();
}

// Stops the scrape even if another contact goes on; the next contactStay then starts it again.
void HitSoundController::contactEnd(const Contact&) { stopFriction(); }

// Callers must have checked rigidBody first.
bool HitSoundController::sliding() const {
    return glm::length(rigidBody->velocity()) > impact_sound::slidingSpeed &&
           std::fabs(rigidBody->angularVelocity()) < impact_sound::rollingSpin;
}

void HitSoundController::impact(int pack, float volume) {
    const SoundPack* p = packAt(pack);
    if (!p || !source) return;
    if (auto clip = randomClip(p->softImpact)) {
        source->volume = 1;
        source->PlayOneShot(std::move(clip), volume);
    }
}

void HitSoundController::bulletImpact(int pack) {
    const SoundPack* p = packAt(pack);
    if (!p || !source) return;
    if (auto clip = randomClip(p->bulletImpact)) {
        source->volume = 1;
        source->PlayOneShot(std::move(clip), impact_sound::loudestVolume);
    }
}

void HitSoundController::friction(int pack, float power) {
    const SoundPack* p = packAt(pack);
    if (!p || !frictionSource) return;
    // The volume follows the speed on each call, but a clip is chosen only when a scrape begins,
    // so it is not restarted at every contact step.
    frictionSource->volume = impact_sound::volumeAt(power);
    if (frictionSource->loop) return;
    auto clip = randomClip(p->friction);
    if (!clip) return;
    frictionSource->clip = std::move(clip);
    frictionSource->loop = true;
    frictionSource->Play();
}

void HitSoundController::stopFriction() {
    // Makes repeated calls harmless, as update and the contact handlers all call this without
    // knowing whether a scrape is running.
    if (!frictionSource || !frictionSource->loop) return;
    frictionSource->loop = false;
    frictionSource->Stop();
}

}  // namespace ka
