/*
 * Encodes samples to 16-bit WAV bytes and decodes them again, then damages one header field at a
 * time and expects a refusal with a message.
 */
#include "platform/audio/wav_file.h"

#include <gtest/gtest.h>

namespace ka {
namespace {

TEST(WavFile, SixteenBitRoundTripClipsWhatIsTooLoud) {
    const std::vector<float> samples = {0.0f, 0.5f, -0.5f, 1.5f, -2.0f, 0.25f};
    const std::string bytes = encodeWav16(samples, 2, 44100);
    // A 44-byte header and two bytes a sample: 44 + 6 * 2 = 56.
    EXPECT_EQ(bytes.size(), 44u + samples.size() * 2);
    std::string error;
    const auto back = decodeWav(bytes, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->sampleRate, 44100);
    EXPECT_EQ(back->channels, 2);
    const std::vector<float> expected = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 0.25f};
    ASSERT_EQ(back->samples.size(), expected.size());
    // The tolerance leaves room for rounding to 16 bits, where one step is about 0.00003.
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(back->samples[i], expected[i], 1e-4f) << i;
}

TEST(WavFile, HostileFilesAreRefused) {
    std::string good = encodeWav16({0.1f, 0.2f}, 1, 8000);
    // Overwrites bytes in place and keeps the length, so the patched field is the one difference
    // from a file that decodes.
    auto patched = [&](size_t at, std::string_view with) {
        std::string b = good;
        b.replace(at, with.size(), with);
        return b;
    };
    // The patches give their length explicitly, because a string built from a plain literal would
    // stop at its first zero byte.
    const std::string cases[] = {
        "",
        "RIFF",
        good.substr(0, 40),                       // the data chunk runs past the end
        patched(20, std::string("\x02\x00", 2)),  // an unknown sample format
        patched(22, std::string("\x00\x00", 2)),  // no channels
        patched(24, std::string("\0\0\0\0", 4)),  // a rate of 0
        patched(34, std::string("\x0c\x00", 2)),  // 12-bit samples
        patched(40, std::string("\0\0\0\0", 4)),  // no samples
    };
    for (const std::string& bytes : cases) {
        std::string error;
        EXPECT_FALSE(decodeWav(bytes, &error));
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace ka
