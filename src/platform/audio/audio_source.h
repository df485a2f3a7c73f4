#pragma once
// Plays clips from an object: one main clip (looping or not) and any number of one-shots over it. Whether a clip still
// plays is reckoned from the clock and the pitch (the audio system advances every source once a frame, after the
// frame was heard), so the game runs the same with a sound device or without; the device's voices only mirror it.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/content/assets.h"
#include "platform/scene/component.h"

namespace ka {

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1;  // linear, 0..1
    float pitch = 1;   // playback rate; 0 pauses
    bool loop = false;
    bool playOnAwake = true;  // starts the clip whenever the source is enabled
    float spatialBlend = 0;   // 0: heard alike everywhere; 1: placed in the world, fading with distance and panned
    float minDistance = 10;   // world units, depth included: full volume within
    float maxDistance = 50;   // silence beyond; the volume falls linearly between
    std::shared_ptr<MixerGroup> mixerGroup;  // none: the master group
    bool followTimeScale = false;            // game sounds: the pitch is multiplied by the time scale

    static void describe(Describe<AudioSource>& d);
    void onEnable();
    void onDisable();

    /// Plays the main clip from its start (a take picked at random), replacing what the main clip played.
    void Play();
    /// Stops the main clip and every one-shot.
    void Stop();
    /// Plays a clip once over whatever else plays, at `volumeScale` times the source's volume.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale);
    bool isPlaying() const { return !plays_.empty(); }

    /// The playback rate now: the pitch, times the time scale for sounds that follow it.
    float rate() const;
    /// Seconds into the main clip's take, or 0 when it is not playing.
    double playbackPosition() const;

    /// One clip playing, as the audio system sees it.
    struct Playing {
        std::shared_ptr<const AudioClip> clip;
        int take = 0;
        double position = 0;  // seconds into the take
        float volumeScale = 1;
        bool main = false;  // the main clip (it follows `loop`); otherwise a one-shot
        uint64_t id = 0;    // unique for the program's life; older plays have smaller ids
    };
    const std::vector<Playing>& playing() const { return plays_; }
    bool loops(const Playing& p) const { return p.main && loop; }
    /// Moves every play on by `realSeconds` at the current rate; plays that reach their end stop.
    void advance(double realSeconds);

private:
    void begin(std::shared_ptr<const AudioClip> c, float volumeScale, bool main);
    std::vector<Playing> plays_;
};

/// The ears of the scene: sounds are placed and attenuated relative to the first enabled listener, or the main
/// camera when there is none.
class AudioListener : public Component {
public:
    static void describe(Describe<AudioListener>&) {}
    void onEnable();
    void onDisable();
};

class ComponentTypes;
/// Adds AudioSource and AudioListener to the list of factories.
void registerAudioComponents(ComponentTypes& types);

}  // namespace ka
