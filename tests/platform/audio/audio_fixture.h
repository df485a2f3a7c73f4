#pragma once
// A scene whose sound renders into memory, for tests: clips made in code, sources in one line, and measurements of
// what was heard (level, pitch by zero crossings, the strength of one frequency).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

namespace ka::test {

constexpr int heardRate = 48000;
constexpr float frameSeconds = 1.0f / 60;

/// One channel of what was heard.
struct Heard {
    std::vector<float> left, right;

    static Heard of(const std::vector<float>& interleaved) {
        Heard h;
        for (size_t i = 0; i + 1 < interleaved.size(); i += 2) {
            h.left.push_back(interleaved[i]);
            h.right.push_back(interleaved[i + 1]);
        }
        return h;
    }
    double peak() const {
        double p = 0;
        for (float s : left) p = std::max(p, double(std::abs(s)));
        for (float s : right) p = std::max(p, double(std::abs(s)));
        return p;
    }
    Heard rightOnly() const { return {right, {}}; }
    /// Root mean square of the left channel from `from` to `to` seconds (to the end when `to` is negative).
    double rms(double from = 0, double to = -1) const {
        const size_t a = std::min(left.size(), size_t(from * heardRate));
        const size_t b = to < 0 ? left.size() : std::min(left.size(), size_t(to * heardRate));
        double sum = 0;
        for (size_t i = a; i < b; ++i) sum += double(left[i]) * left[i];
        return b > a ? std::sqrt(sum / double(b - a)) : 0;
    }
    /// The frequency of a steady tone: rising zero crossings a second.
    double crossingFrequency() const {
        int crossings = 0;
        size_t first = 0, last = 0;
        for (size_t i = 1; i < left.size(); ++i) {
            if (left[i - 1] < 0 && left[i] >= 0) {
                if (crossings == 0) first = i;
                last = i;
                ++crossings;
            }
        }
        return crossings > 1 ? double(crossings - 1) * heardRate / double(last - first) : 0;
    }
    /// The amplitude of one frequency in the left channel (a single-bin Fourier transform).
    double amplitudeAt(double frequency) const {
        double re = 0, im = 0;
        for (size_t i = 0; i < left.size(); ++i) {
            const double phase = 2 * std::numbers::pi * frequency * double(i) / heardRate;
            re += left[i] * std::cos(phase);
            im += left[i] * std::sin(phase);
        }
        return left.empty() ? 0 : 2 * std::hypot(re, im) / double(left.size());
    }
};

inline std::shared_ptr<AudioClip> toneClip(double frequency, double seconds, float amplitude = 0.5f) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "tone";
    clip->sampleRate = heardRate;
    std::vector<float> samples(size_t(seconds * heardRate));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = amplitude * float(std::sin(2 * std::numbers::pi * frequency * double(i) / heardRate));
    clip->takes.push_back(std::move(samples));
    return clip;
}

struct AudioTest : ::testing::Test {
    static void SetUpTestSuite() {
        static bool registered = false;
        if (!registered) registerAudioComponents(componentTypes());
        registered = true;
    }
    void SetUp() override { audioMixer().clear(); }
    void TearDown() override {
        audioMixer().clear();
        audioMixer().setMuted(false);
    }

    Scene scene;
    std::unique_ptr<AudioSystem> audio = std::make_unique<AudioSystem>(scene, loopbackOptions());

    /// Starts over with a pool of `voices` voices.
    void useVoices(int voices) {
        audio.reset();
        audio = std::make_unique<AudioSystem>(scene, loopbackOptions(voices));
    }
    /// Mixer groups as the game has them, Master > Effects, with their volume and low-pass exposed.
    void gameMixer() {
        auto master = std::make_shared<MixerGroup>();
        master->name = "Master";
        auto effects = std::make_shared<MixerGroup>();
        effects->name = "Effects";
        effects->parent = master;
        audioMixer().addGroup(master);
        audioMixer().addGroup(effects);
        audioMixer().exposeParameter("MasterVolume", master, MixerControl::Volume);
        audioMixer().exposeParameter("EffectsVolume", effects, MixerControl::Volume);
        audioMixer().exposeParameter("EffectsLowpass", effects, MixerControl::Lowpass);
    }

    static AudioOptions loopbackOptions(int voices = 32) {
        AudioOptions o;
        o.output = SoundOutput::Loopback;
        o.loopbackRate = heardRate;
        o.voices = voices;
        return o;
    }

    /// A non-spatial looping source of a clip, playing.
    AudioSource& source(std::shared_ptr<AudioClip> clip, float volume = 1, bool loop = true) {
        Object& o = scene.create("Sound");
        auto& s = o.add<AudioSource>();
        s.clip = std::move(clip);
        s.volume = volume;
        s.loop = loop;
        s.Play();
        return s;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) scene.frame(frameSeconds);
    }
    Heard listen(int n) {
        audio->beginCapture();
        frames(n);
        return Heard::of(audio->endCapture());
    }
};

}  // namespace ka::test
