#pragma once
// WAV files: reading replacement sounds (8, 16, 24 or 32-bit PCM and 32-bit float, any channel count, mixed to mono)
// and writing what the game heard as 16-bit PCM.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ka {

struct WavSound {
    int sampleRate = 0;
    int channels = 0;
    std::vector<float> samples;  // interleaved, -1..1
};

constexpr int maxWavSampleRate = 384000;
constexpr size_t maxWavFrames = size_t(1) << 26;  // about 23 minutes at 48 kHz

/// Decodes a WAV file's bytes. Hostile input is refused with a reason, never trusted.
std::optional<WavSound> decodeWav(std::string_view bytes, std::string* error);
/// The channels of a sound averaged into one.
std::vector<float> mixToMono(const WavSound& sound);
/// 16-bit PCM WAV bytes of interleaved samples; samples beyond -1..1 are clipped.
std::string encodeWav16(const std::vector<float>& interleaved, int channels, int sampleRate);

}  // namespace ka
