/*
 * Bakes recipes written as text and examines the samples: their number, peaks in chosen time
 * windows, and the step where a loop joins. The bake() helper turns a failed recipe into a test
 * failure that shows its line and message, while the last test calls bakeSoundRecipe directly
 * because there the failure is what it wants. Times become sample positions at 48000 samples a
 * second.
 */
#include "platform/audio/sound_recipe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace ka {
namespace {

constexpr const char* kKnock = R"(length: 0.2
variants:
  - {seed: 1}
  - {seed: 2, pitch: 1.1}
layers:
  - oscillator: saw
    frequency: {from: 300, to: 200}
    filter: {type: lowpass, cutoff: 2000}
    envelope: {decay: 0.15, exponential: true}
    gain: -12
  - noise: pink
    envelope: {decay: 0.05}
    gain: -12
)";

// A failed bake returns a clip without takes, so a caller's takes.at(0) throws and does not read
// past the end.
AudioClip bake(const std::string& text) {
    RecipeMistake mistake;
    auto clip = bakeSoundRecipe(text, &mistake);
    EXPECT_TRUE(clip) << mistake.line << ": " << mistake.message;
    return clip ? *clip : AudioClip{};
}

// The largest absolute sample, and 0 for an empty range.
float peak(const std::vector<float>& s) {
    float p = 0;
    for (float v : s) p = std::max(p, std::abs(v));
    return p;
}

TEST(SoundRecipe, BakesTheSameTakesEveryTimeAndTheyDiffer) {
    const AudioClip a = bake(kKnock), b = bake(kKnock);
    ASSERT_EQ(a.takeCount(), 2);
    EXPECT_EQ(a.sampleRate, 48000);
    // 0.2 s * 48000 = 9600.
    EXPECT_EQ(a.takes[0].size(), 9600u);
    EXPECT_EQ(a.takes, b.takes);
    EXPECT_NE(a.takes[0], a.takes[1]);
    for (const auto& take : a.takes) {
        EXPECT_GT(peak(take), 0.05f);
        // Exactly zero, not merely small: a one-shot starts from and ends in silence.
        EXPECT_EQ(take.front(), 0.0f);  // no click at either end
        EXPECT_EQ(take.back(), 0.0f);
    }
}

// A sine of 50 Hz over exactly 50 cycles, looped: the join must be no bigger a step than the wave takes elsewhere.
TEST(SoundRecipe, ALoopJoinsItselfSmoothly) {
    // The sine meets itself by its own period, but the brown noise does not; that layer is what
    // puts the join to the test. The loop setting leaves the length at one second.
    const AudioClip clip = bake(
        "length: 1\nloop: 0.25\nlayers:\n  - {oscillator: sine, frequency: 50, gain: -6}\n"
        "  - {noise: brown, gain: -20}\n");
    const std::vector<float>& s = clip.takes.at(0);
    ASSERT_EQ(s.size(), 48000u);
    float largestStep = 0;
    for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    // Stepping from the last sample to the first is what a looping player does, so that step is
    // held to the largest one inside the clip.
    EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
    EXPECT_GT(std::abs(s.front()), 0.0f);  // it does not fade to silence at the join
}

TEST(SoundRecipe, EnvelopesAndSweepsShapeTheSound) {
    // A 1 kHz tone held at half level after its decay; a high-pass sweep that ends above it silences the end.
    const AudioClip held = bake(
        "length: 0.5\nlayers:\n  - oscillator: sine\n    frequency: 1000\n"
        "    envelope: {attack: 0.01, decay: 0.1, sustain: 0.5, release: 0.1}\n    gain: -6\n");
    const std::vector<float>& s = held.takes.at(0);
    // Takes seconds: 0.2 to 0.3 covers samples 9600 to 14400.
    auto window = [&](double from, double to) {
        return peak(std::vector<float>(s.begin() + long(from * 48000), s.begin() + long(to * 48000)));
    };
    EXPECT_NEAR(window(0.0, 0.05), 0.5f, 0.01f);
    // -6 dB is about 0.5, and a sustain of 0.5 halves that to 0.25. The window lies after attack
    // and decay end at 0.11 s and before the release begins at 0.4 s.
    EXPECT_NEAR(window(0.2, 0.3), 0.25f, 0.01f);
    EXPECT_LT(window(0.498, 0.5), 0.01f);  // the release ends in silence

    const AudioClip swept = bake(
        "length: 0.5\nlayers:\n  - oscillator: sine\n    frequency: 1000\n    gain: -6\n"
        "    filter: {type: highpass, cutoff: {from: 100, to: 8000, time: 0.25}}\n");
    const std::vector<float>& w = swept.takes.at(0);
    // Samples 2400 to 4800 are 0.05 to 0.1 s, while the sweep is still low enough to let 1 kHz
    // through. Sample 19200 is 0.4 s, well after the cutoff arrived at 8 kHz at 0.25 s.
    EXPECT_GT(peak({w.begin() + 2400, w.begin() + 4800}), 0.4f);
    EXPECT_LT(peak({w.begin() + 19200, w.end()}), 0.02f);
}

TEST(SoundRecipe, MistakesNameTheirLine) {
    struct Case {
        const char* text;
        int line;
        const char* message;  // a part of it
    };
    const Case cases[] = {
        {"length: 1\nlayers:\n  - {noise: grey}\n", 3, "noise should be one of white, pink, brown"},
        {"length: 1\nlayers:\n  - {oscillator: sine}\n", 3, "frequency"},
        {"length: 1\nlayers:\n  - {noise: white, oscillator: sine, frequency: 3}\n", 3, "either 'noise' or"},
        {"length: 1\nlayers:\n  - noise: white\n    filter: {type: notch, cutoff: 100}\n", 4, "lowpass"},
        {"length: 1\nlayers:\n  - noise: white\n    envelope: {atack: 0.1}\n", 4, "atack"},
        {"length: 1\nlayers:\n  - {oscillator: square, frequency: 100, gain: 12}\n", 1, "would clip"},
        {"length: 1\nlayers: []\n", 2, "layers"},
        {"layers:\n  - {noise: white}\n", 1, "length"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RecipeMistake mistake;
        EXPECT_FALSE(bakeSoundRecipe(c.text, &mistake));
        EXPECT_EQ(mistake.line, c.line);
        EXPECT_NE(mistake.message.find(c.message), std::string::npos) << mistake.message;
    }
}

}  // namespace
}  // namespace ka
