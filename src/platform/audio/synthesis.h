#pragma once
// The building blocks that sound recipes are made of: noise, oscillators, filters and envelopes, each producing or
// shaping one sample at a time at a fixed sample rate. They are deterministic: one seed gives one sound everywhere.
#include <cstdint>

namespace ka::synth {

/// A value that glides from `from` to `to` over `time` seconds and then holds, along an exponential curve (so that a
/// pitch or cut-off sweep moves evenly in octaves), or a constant when both ends agree.
struct Sweep {
    float from = 0, to = 0;
    float time = 0;  // seconds; 0 jumps straight to `to`

    float at(float seconds) const;
};

enum class NoiseColour { White, Pink, Brown };

class Noise {
public:
    Noise(NoiseColour colour, uint32_t seed);
    float next();  // about -1..1

private:
    float white();
    NoiseColour colour_;
    uint64_t state_;
    float pink_[7] = {};
    float brown_ = 0;
};

enum class Waveform { Sine, Square, Saw, Triangle };

/// An oscillator whose square and saw are smoothed at their jumps so that high notes do not alias.
class Oscillator {
public:
    Oscillator(Waveform waveform, int sampleRate) : waveform_(waveform), sampleRate_(float(sampleRate)) {}
    float next(float frequency);

private:
    Waveform waveform_;
    float sampleRate_;
    double phase_ = 0;  // 0..1
};

enum class FilterKind { LowPass, HighPass, BandPass };

/// A two-pole filter (low, high or band pass) whose cut-off may move; coefficients follow it every few samples.
class Filter {
public:
    Filter(FilterKind kind, float q, int sampleRate) : kind_(kind), q_(q), sampleRate_(float(sampleRate)) {}
    float next(float input, float cutoff);

private:
    void design(float cutoff);
    FilterKind kind_;
    float q_;
    float sampleRate_;
    float designedCutoff_ = -1;
    int sinceDesign_ = 0;
    float b0_ = 0, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

/// Attack, hold, decay to a sustain level, and a release that ends exactly at the end of the sound. Exponential
/// segments fall quickly and then slowly, as struck things do, yet still reach their target.
struct Envelope {
    float attack = 0.002f;  // seconds
    float hold = 0;
    float decay = 0;
    float sustain = 1;  // level after the decay, 0..1
    float release = 0;
    bool exponential = false;

    /// The level `t` seconds into a sound that lasts `duration` seconds.
    float at(float t, float duration) const;
};

}  // namespace ka::synth
