#pragma once
// Sound for one scene: once a frame, after drawing, every clip the scene's audio sources say is playing is weighed by
// how loud it is heard (volume, mixer group, distance from the listener), the loudest get the device's voices, and
// the voices are set to match. A quieter sound loses its voice to a louder one and gets it back, at the right place,
// when one is free. Then every source's plays move on by the frame's time. Without a device all this runs just the
// same, in silence.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_device.h"

namespace ka {

class Scene;

enum class SoundOutput {
    Device,    // the machine's default output
    Loopback,  // rendered into memory in step with the frames (tests, recording)
    None,      // silence
};

struct AudioOptions {
    SoundOutput output = SoundOutput::Device;
    int voices = 32;
    int loopbackRate = 48000;  // samples a second
    std::string deviceName;    // empty: the default output
};

class AudioSystem {
public:
    AudioSystem(Scene& scene, AudioOptions options);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    bool hasDevice() const { return device_ != nullptr; }
    int voicesInUse() const;
    /// The loopback's rate, or 0 when nothing renders to memory.
    int sampleRate() const { return device_ && device_->isLoopback() ? device_->sampleRate() : 0; }

    /// Loopback only: keeps what the following frames render, interleaved left and right, until endCapture.
    void beginCapture();
    std::vector<float> endCapture();

    /// The frame's work; the scene calls it in its audio phase.
    void frame();

private:
    struct Wanted;
    std::vector<Wanted> gather() const;
    void assign(const std::vector<Wanted>& heard);
    void renderLoopback();

    Scene& scene_;
    int systemKey_ = 0;
    std::unique_ptr<AudioDevice> device_;
    std::vector<uint64_t> voicePlay_;  // the play id each voice plays, 0 when free
    double owedFrames_ = 0;
    bool capturing_ = false;
    std::vector<float> captured_;
};

}  // namespace ka
