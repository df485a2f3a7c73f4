#include "platform/audio/synthesis.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ka::synth {

namespace {

constexpr float twoPi = 2 * std::numbers::pi_v<float>;
constexpr float exponentialSteepness = 5;       // how sharply an exponential segment falls: to e^-5 before its end
constexpr int redesignInterval = 16;            // samples between filter coefficient updates while the cut-off moves
constexpr float lowestCutoff = 10;              // Hz
constexpr float highestCutoffFraction = 0.45f;  // of the sample rate

// 1 at u = 0 to 0 at u = 1, linear or exponential.
float fall(float u, bool exponential) {
    u = std::clamp(u, 0.0f, 1.0f);
    if (!exponential) return 1 - u;
    const float end = std::exp(-exponentialSteepness);
    return (std::exp(-exponentialSteepness * u) - end) / (1 - end);
}

// The correction that takes the corner off a jump of 2 at phase 0 (the PolyBLEP residual).
double blep(double phase, double step) {
    if (phase < step) {
        const double t = phase / step;
        return t + t - t * t - 1;
    }
    if (phase > 1 - step) {
        const double t = (phase - 1) / step;
        return t * t + t + t + 1;
    }
    return 0;
}

}  // namespace

float Sweep::at(float seconds) const {
    if (from == to || seconds >= time) return to;
    const float u = std::max(seconds, 0.0f) / time;
    if (from > 0 && to > 0) return from * std::pow(to / from, u);
    return from + (to - from) * u;
}

Noise::Noise(NoiseColour colour, uint32_t seed) : colour_(colour), state_(0x9e3779b97f4a7c15ull ^ seed) {
    for (int i = 0; i < 4; ++i) white();  // the first few draws of a fresh state are alike across seeds
}

float Noise::white() {
    // xorshift64*
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    const uint64_t r = state_ * 0x2545f4914f6cdd1dull;
    return float(r >> 40) / float(1u << 23) - 1.0f;
}

float Noise::next() {
    const float w = white();
    switch (colour_) {
        case NoiseColour::White:
            return w;
        case NoiseColour::Pink: {
            // Paul Kellet's weighted sum of first-order filters, within 0.05 dB of -3 dB an octave.
            float* b = pink_;
            b[0] = 0.99886f * b[0] + w * 0.0555179f;
            b[1] = 0.99332f * b[1] + w * 0.0750759f;
            b[2] = 0.96900f * b[2] + w * 0.1538520f;
            b[3] = 0.86650f * b[3] + w * 0.3104856f;
            b[4] = 0.55000f * b[4] + w * 0.5329522f;
            b[5] = -0.7616f * b[5] - w * 0.0168980f;
            const float pink = b[0] + b[1] + b[2] + b[3] + b[4] + b[5] + b[6] + w * 0.5362f;
            b[6] = w * 0.115926f;
            return pink * 0.11f;
        }
        case NoiseColour::Brown:
            // Integrated white noise with a slight leak, so that it wanders but never drifts away.
            brown_ = (brown_ + 0.02f * w) / 1.02f;
            return brown_ * 3.5f;
    }
    return w;
}

float Oscillator::next(float frequency) {
    const double step = std::clamp(double(frequency) / sampleRate_, 0.0, 0.5);
    const double p = phase_;
    phase_ += step;
    if (phase_ >= 1) phase_ -= 1;
    switch (waveform_) {
        case Waveform::Sine:
            return std::sin(twoPi * float(p));
        case Waveform::Triangle:
            return float(1 - 4 * std::abs(std::fmod(p + 0.25, 1.0) - 0.5));  // from 0, rising
        case Waveform::Saw:
            return step > 0 ? float(2 * p - 1 - blep(p, step)) : float(2 * p - 1);
        case Waveform::Square: {
            double v = p < 0.5 ? 1 : -1;
            if (step > 0) v += blep(p, step) - blep(std::fmod(p + 0.5, 1.0), step);
            return float(v);
        }
    }
    return 0;
}

void Filter::design(float cutoff) {
    // Robert Bristow-Johnson's cookbook biquads; the band pass has 0 dB at its centre.
    cutoff = std::clamp(cutoff, lowestCutoff, highestCutoffFraction * sampleRate_);
    const float w = twoPi * cutoff / sampleRate_;
    const float cw = std::cos(w), alpha = std::sin(w) / (2 * std::max(q_, 0.1f));
    const float a0 = 1 + alpha;
    switch (kind_) {
        case FilterKind::LowPass:
            b0_ = (1 - cw) / 2, b1_ = 1 - cw, b2_ = (1 - cw) / 2;
            break;
        case FilterKind::HighPass:
            b0_ = (1 + cw) / 2, b1_ = -(1 + cw), b2_ = (1 + cw) / 2;
            break;
        case FilterKind::BandPass:
            b0_ = alpha, b1_ = 0, b2_ = -alpha;
            break;
    }
    b0_ /= a0, b1_ /= a0, b2_ /= a0;
    a1_ = -2 * cw / a0;
    a2_ = (1 - alpha) / a0;
    designedCutoff_ = cutoff;
}

float Filter::next(float input, float cutoff) {
    if (designedCutoff_ < 0 || (cutoff != designedCutoff_ && ++sinceDesign_ >= redesignInterval)) {
        design(cutoff);
        sinceDesign_ = 0;
    }
    const float y = b0_ * input + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_, x1_ = input;
    y2_ = y1_, y1_ = y;
    return y;
}

float Envelope::at(float t, float duration) const {
    if (t < 0 || t >= duration) return 0;
    float level;
    if (t < attack) {
        level = t / attack;
    } else if (t < attack + hold) {
        level = 1;
    } else if (t < attack + hold + decay) {
        level = sustain + (1 - sustain) * fall((t - attack - hold) / decay, exponential);
    } else {
        level = sustain;
    }
    const float releaseStart = duration - release;
    if (release > 0 && t > releaseStart) level *= fall((t - releaseStart) / release, exponential);
    return level;
}

}  // namespace ka::synth
