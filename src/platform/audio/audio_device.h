#pragma once
// The sound device: an OpenAL context with a fixed pool of voices, each able to play one take of a clip with its own
// gain, pitch, direction and low-pass. Either the machine's default output, or a loopback device that renders into
// memory when asked (for tests and for recording what the game sounds like). Only this file and its source know
// OpenAL.
//
// A sound that is not placed in the world plays as a stereo pair of its samples, at full level in both ears. A placed
// one plays mono and OpenAL pans it: its pan law puts a sound straight ahead 4.5 dB down in each ear of a stereo
// output, and at full level in the near ear at the side.
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace ka {

/// What a voice does for a frame.
struct VoiceSettings {
    float gain = 1;                 // linear
    float pitch = 1;                // playback rate; 0 pauses
    float gainHf = 1;               // low-pass gain above 5 kHz; 1 is no filter
    glm::vec3 direction{0, 0, -1};  // toward the sound from the listener, in the listener's frame (-z ahead)
    bool loop = false;
    bool spatial = false;  // panned by direction; otherwise the same in both ears at full level
};

class AudioDevice {
public:
    /// The default output (or the one named), or nullptr, with `why` saying why not, when there is none.
    static std::unique_ptr<AudioDevice> openOutput(const char* deviceName, int voices, std::string* why);
    /// A device that plays into memory, stereo at `sampleRate`, only while render() is called.
    static std::unique_ptr<AudioDevice> openLoopback(int sampleRate, int voices, std::string* why);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    int voiceCount() const { return int(voices_.size()); }
    bool isLoopback() const { return loopback_; }
    int sampleRate() const { return sampleRate_; }
    bool hasLowpass() const { return efx_; }

    /// Starts a take of a clip on a voice `offset` seconds in, replacing whatever it played.
    void start(int voice, const std::shared_ptr<const AudioClip>& clip, int take, double offset,
               const VoiceSettings& settings);
    void update(int voice, const VoiceSettings& settings);
    void stop(int voice);

    /// Loopback only: mixes the next `frames` sample frames, interleaved left and right.
    std::vector<float> render(int frames);

private:
    struct Voice {
        unsigned source = 0;
        unsigned filter = 0;
        bool paused = false;
        float gainHf = -1;  // as last given to the filter
        bool spatial = false;
        std::shared_ptr<const AudioClip> clip;
        int take = 0;
    };
    AudioDevice() = default;
    bool initialise(void* device, bool loopback, int sampleRate, int voices, std::string* why);
    void makeCurrent() const;
    unsigned bufferOf(const std::shared_ptr<const AudioClip>& clip, int take, bool spatial);
    void bind(Voice& v, const std::shared_ptr<const AudioClip>& clip, int take, double offset, const VoiceSettings& s);
    void apply(Voice& v, const VoiceSettings& settings);

    void* device_ = nullptr;   // ALCdevice
    void* context_ = nullptr;  // ALCcontext
    bool loopback_ = false;
    bool efx_ = false;
    int sampleRate_ = 0;
    std::vector<Voice> voices_;
    struct Buffer {
        unsigned id = 0;
        std::shared_ptr<const AudioClip> clip;  // kept so that the key's address stays its own
    };
    std::map<std::tuple<const AudioClip*, int, bool>, Buffer> buffers_;  // clip, take, spatial
};

}  // namespace ka
