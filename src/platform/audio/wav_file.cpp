/*
 * Converts between the bytes of a WAV file and float samples, all in memory. decodeWav walks the
 * chunks, checks the format fields once the walk is over, then turns the data chunk into
 * interleaved floats through decodeSample. mixToMono averages the channels of such a sound, and
 * encodeWav16 goes the other way, writing a 44-byte header and 16-bit samples. Numbers are put
 * together and taken apart byte by byte in little-endian order, so the result does not depend on
 * the machine's own byte order.
 */
#include "platform/audio/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ka {

namespace {

constexpr uint16_t formatPcm = 1;
constexpr uint16_t formatFloat = 3;
constexpr uint16_t formatExtensible = 0xfffe;
constexpr int maxChannels = 8;
constexpr size_t riffHeaderBytes = 12;
constexpr size_t chunkHeaderBytes = 8;
constexpr size_t fmtMinimumBytes = 16;
// In the extensible format the real format code is the first two bytes of the sub-format field at
// this offset.
constexpr size_t extensibleSubFormatOffset = 24;

uint32_t le32(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return uint32_t(u[0]) | uint32_t(u[1]) << 8 | uint32_t(u[2]) << 16 | uint32_t(u[3]) << 24;
}
uint16_t le16(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return uint16_t(u[0] | u[1] << 8);
}

float decodeSample(const char* p, int bits, bool isFloat) {
    if (isFloat) {
        float f;
        const uint32_t raw = le32(p);
        std::memcpy(&f, &raw, sizeof f);
        // NaN and infinities become silence, so one bad sample cannot spread through later mixing
        // or filters.
        return std::isfinite(f) ? std::clamp(f, -1.0f, 1.0f) : 0.0f;
    }
    switch (bits) {
        case 8:
            // 8-bit samples are unsigned with silence at 128: 0 gives -1, 128 gives 0 and 255
            // gives 127/128.
            return (float(uint8_t(*p)) - 128.0f) / 128.0f;
        case 16:
            return float(int16_t(le16(p))) / 32768.0f;
        case 24: {
            const int32_t v = int32_t(le32(p) << 8) >> 8;  // three bytes; the fourth is discarded by the shift
            return float(v) / 8388608.0f;
        }
        default:
            return float(int32_t(le32(p))) / 2147483648.0f;
    }
}

void put16(std::string& out, uint16_t v) {
    out.push_back(char(v & 0xff));
    out.push_back(char(v >> 8));
}
void put32(std::string& out, uint32_t v) {
    put16(out, uint16_t(v & 0xffff));
    put16(out, uint16_t(v >> 16));
}

}  // namespace

std::optional<WavSound> decodeWav(std::string_view bytes, std::string* error) {
    auto fail = [&](const char* why) -> std::optional<WavSound> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (bytes.size() < riffHeaderBytes || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
        return fail("not a WAV file");
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    std::string_view data;
    bool haveFormat = false, haveData = false;
    // The condition keeps a whole chunk header readable; fewer than eight bytes left over at the
    // end are ignored.
    for (size_t at = riffHeaderBytes; at + chunkHeaderBytes <= bytes.size();) {
        const std::string_view id = bytes.substr(at, 4);
        const size_t size = le32(bytes.data() + at + 4);
        const size_t body = at + chunkHeaderBytes;
        // Since body is at most bytes.size() here, the subtraction cannot wrap.
        if (size > bytes.size() - body) return fail("a chunk runs past the end of the file");
        if (id == "fmt ") {
            if (size < fmtMinimumBytes) return fail("the format chunk is too short");
            const char* f = bytes.data() + body;
            format = le16(f);
            channels = le16(f + 2);
            rate = le32(f + 4);
            bits = le16(f + 14);
            if (format == formatExtensible) {
                if (size < extensibleSubFormatOffset + 2) return fail("the format chunk is too short");
                format = le16(f + extensibleSubFormatOffset);
            }
            haveFormat = true;
        } else if (id == "data") {
            // Just a view into the input. Decoding waits until the loop ends, so the format chunk
            // may also come after the data; if a chunk type repeats, the last one counts.
            data = bytes.substr(body, size);
            haveData = true;
        }
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    if (!haveFormat || !haveData) return fail("no format or no data chunk");
    const bool isFloat = format == formatFloat;
    if (format != formatPcm && !isFloat) return fail("only PCM and float samples are supported");
    if (isFloat ? bits != 32 : (bits != 8 && bits != 16 && bits != 24 && bits != 32))
        return fail("unsupported sample size");
    if (channels < 1 || channels > maxChannels) return fail("unsupported channel count");
    if (rate < 1 || rate > uint32_t(maxWavSampleRate)) return fail("unsupported sample rate");
    // The checks above leave whole bytes per sample and at least one channel, so frameBytes is not
    // zero. For 16-bit stereo it is 4, and a data chunk of 10 bytes gives 2 frames, the last 2
    // bytes being dropped.
    const size_t frameBytes = size_t(channels) * (bits / 8);
    const size_t frames = data.size() / frameBytes;
    if (frames > maxWavFrames) return fail("too long");
    if (frames == 0) return fail("no samples");

    WavSound sound;
    sound.sampleRate = int(rate);
    sound.channels = channels;
    sound.samples.resize(frames * channels);
    for (size_t i = 0; i < sound.samples.size(); ++i)
        sound.samples[i] = decodeSample(data.data() + i * (bits / 8), bits, isFloat);
    return sound;
}

std::vector<float> mixToMono(const WavSound& sound) {
    // A channel count of zero is treated as one, which avoids dividing by zero; samples that do
    // not fill a last frame are dropped.
    const size_t channels = size_t(std::max(1, sound.channels));
    std::vector<float> mono(sound.samples.size() / channels);
    for (size_t i = 0; i < mono.size(); ++i) {
        float sum = 0;
        for (size_t c = 0; c < channels; ++c) sum += sound.samples[i * channels + c];
        mono[i] = sum / float(channels);
    }
    return mono;
}

std::string encodeWav16(const std::vector<float>& interleaved, int channels, int sampleRate) {
    constexpr uint16_t bits = 16;
    constexpr float fullScale = 32767.0f;
    const uint32_t dataBytes = uint32_t(interleaved.size() * sizeof(int16_t));
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // Counts what follows this field: 4 bytes of "WAVE", 24 of format chunk and 8 of data chunk
    // header, then the samples.
    put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, formatPcm);
    put16(out, uint16_t(channels));
    put32(out, uint32_t(sampleRate));
    // Bytes per second, then bytes per frame: 48000 Hz stereo gives 192000 and 4.
    put32(out, uint32_t(sampleRate * channels * bits / 8));
    put16(out, uint16_t(channels * bits / 8));
    put16(out, bits);
    out += "data";
    put32(out, dataBytes);
    for (float s : interleaved) {
        const float clipped = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
        // Scaling by 32767 keeps +1 within int16_t; -1 becomes -32767 and 0.5 rounds to 16384.
        put16(out, uint16_t(int16_t(std::lround(clipped * fullScale))));
    }
    return out;
}

}  // namespace ka
