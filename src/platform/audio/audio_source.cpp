/*
 * Keeps the list of clips a source is playing and moves their positions on with time. Enabling
 * enters the source in its scene's registry, where the audio system finds it; Play and PlayOneShot
 * both append through begin, and advance drops the plays that have ended. Disabling empties the
 * list, so nothing resumes when the source is enabled again.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_registry.h"
#include "platform/core/random.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

namespace ka {

namespace {
// Shared by all sources, so ids order plays across scenes as well. It starts at 1 because the
// audio system marks a free voice with 0.
uint64_t nextPlayId = 1;
}  // namespace

void AudioSource::describe(Describe<AudioSource>& d) {
    d.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("spatialBlend", &AudioSource::spatialBlend)
        .field("minDistance", &AudioSource::minDistance)
        .field("maxDistance", &AudioSource::maxDistance)
        .field("mixerGroup", &AudioSource::mixerGroup)
        .field("followTimeScale", &AudioSource::followTimeScale)
        .method("Play", &AudioSource::Play)
        .method("Stop", &AudioSource::Stop)
        .method("PlayOneShot", &AudioSource::PlayOneShot);
}

void AudioSource::onEnable() {
    AudioRegistry::add(*this);
    if (playOnAwake && clip) Play();
}

void AudioSource::onDisable() {
    plays_.clear();
    AudioRegistry::remove(*this);
}

float AudioSource::rate() const {
    // A negative, infinite or NaN pitch counts as 0, which holds the plays where they are.
    const float p = std::isfinite(pitch) ? std::max(pitch, 0.0f) : 0.0f;
    return followTimeScale ? p * scene().timeScale() : p;
}

double AudioSource::playbackPosition() const {
    for (const Playing& p : plays_)
        if (p.main) return p.position;
    return 0;
}

void AudioSource::begin(std::shared_ptr<const AudioClip> c, float volumeScale, bool main) {
    if (!c || c->takeCount() == 0 || !isActiveAndEnabled()) return;
    Playing p;
    // A single take draws no random number, so such plays leave the random sequence as it was.
    p.take = c->takeCount() > 1 ? random().range(0, c->takeCount() - 1) : 0;
    p.clip = std::move(c);
    p.volumeScale = volumeScale;
    p.main = main;
    p.id = nextPlayId++;
    plays_.push_back(std::move(p));
}

void AudioSource::Play() {
    // The old main play goes even when begin then refuses the clip, so Play without a clip
    // silences the main clip and leaves the one-shots.
    std::erase_if(plays_, [](const Playing& p) { return p.main; });
    begin(clip, 1, true);
}

void AudioSource::Stop() { plays_.clear(); }

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    // A negative or non-finite scale plays in silence: the one-shot still counts as playing until
    // its take ends.
    begin(std::move(oneShot), std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 0.0f, false);
}

void AudioSource::advance(double realSeconds) {
    const double heard = realSeconds * rate();
    std::erase_if(plays_, [&](Playing& p) {
        p.position += heard;
        const double length = p.clip->length(p.take);
        if (p.position < length) return false;
        // A loop keeps its overshoot: a 2 s take at 1.9 moved on by 0.3 reaches 2.2 and goes on
        // from 0.2. A take of no length ends even when looping, since fmod by 0 would give NaN.
        if (!loops(p) || length <= 0) return true;
        p.position = std::fmod(p.position, length);
        return false;
    });
}

void AudioListener::onEnable() { AudioRegistry::add(*this); }
void AudioListener::onDisable() { AudioRegistry::remove(*this); }

void registerAudioComponents(ComponentTypes& types) {
    types.add<AudioSource>("AudioSource");
    types.add<AudioListener>("AudioListener");
}

}  // namespace ka
