#include "platform/audio/sound_assets.h"

#include <gtest/gtest.h>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/wav_file.h"
#include "platform/content/assets.h"
#include "support/temp_folder.h"

namespace ka {
namespace {

constexpr const char* kBeep = "length: 0.1\nlayers:\n  - {oscillator: sine, frequency: 440, gain: -6}\n";

struct SoundAssets : ::testing::Test {
    void TearDown() override {
        assets<AudioClip>().clear();
        assets<MixerGroup>().clear();
        audioMixer().clear();
    }
    testing::TempFolder folder;
};

TEST_F(SoundAssets, ARecordingTakesThePlaceOfItsRecipe) {
    folder.write("sounds/beep.yaml", kBeep);
    folder.write("sounds/ui/tick.yaml", kBeep);
    const std::vector<float> stereo = {0.5f, -0.5f, 0.25f, 0.25f, 1.0f, 0.0f};
    folder.write("sounds/ui/tick.wav", encodeWav16(stereo, 2, 22050));
    ContentErrors errors;
    ASSERT_TRUE(loadSounds(folder.path(), errors)) << errors.text();
    const auto beep = assets<AudioClip>().find("beep");
    ASSERT_TRUE(beep);
    EXPECT_NEAR(beep->length(), 0.1, 1e-9);
    const auto tick = assets<AudioClip>().find("tick");
    ASSERT_TRUE(tick);
    EXPECT_EQ(tick->sampleRate, 22050);
    ASSERT_EQ(tick->takeCount(), 1);
    ASSERT_EQ(tick->takes[0].size(), 3u);  // mixed to mono
    EXPECT_NEAR(tick->takes[0][0], 0.0f, 1e-4f);
    EXPECT_NEAR(tick->takes[0][1], 0.25f, 1e-4f);
    EXPECT_NEAR(tick->takes[0][2], 0.5f, 1e-4f);
}

TEST_F(SoundAssets, MistakesAreReportedWithTheirFileAndTheRestStillLoads) {
    folder.write("sounds/beep.yaml", kBeep);
    folder.write("sounds/broken.yaml", "length: 1\nlayers:\n  - {noise: grey}\n");
    folder.write("sounds/junk.wav", "RIFF....WAVEnothing");
    folder.write("sounds/more/beep.yaml", kBeep);
    ContentErrors errors;
    EXPECT_FALSE(loadSounds(folder.path(), errors));
    EXPECT_TRUE(assets<AudioClip>().find("beep"));
    const std::string text = errors.text();
    EXPECT_NE(text.find("sounds/broken.yaml:3:"), std::string::npos) << text;
    EXPECT_NE(text.find("sounds/junk.wav"), std::string::npos) << text;
    EXPECT_NE(text.find("already taken"), std::string::npos) << text;
}

TEST_F(SoundAssets, TheMixerIsBuiltFromItsFileAndChecked) {
    folder.write("audio/mixer.yaml",
                 "groups:\n  - {name: Master, volume: -6}\n  - {name: Effects, parent: Master, lowpass: 2500}\n"
                 "parameters:\n  - {name: EffectsVolume, group: Effects, controls: volume}\n");
    ContentErrors errors;
    ASSERT_TRUE(loadMixer(folder.path(), errors)) << errors.text();
    const auto effects = assets<MixerGroup>().find("Effects");
    ASSERT_TRUE(effects);
    ASSERT_TRUE(audioMixer().setParameter("EffectsVolume", -14));
    EXPECT_NEAR(audioMixer().gain(effects.get()), 0.1f, 1e-4f);  // -6 and -14 dB
    EXPECT_NEAR(audioMixer().gainHf(effects.get()), lowpassGainHf(2500), 1e-6f);
    EXPECT_NEAR(audioMixer().gain(nullptr), decibelsToGain(-6), 1e-6f);  // no group: through the master

    struct Case {
        const char* text;
        int line;
        const char* message;
    };
    const Case cases[] = {
        {"groups:\n  - {name: Master}\n  - {name: UI, parent: Mastr}\n", 3, "no group named 'Mastr'"},
        {"groups:\n  - {name: Master}\n  - {name: UI}\n", 3, "only the first group"},
        {"groups:\n  - {name: Master, volume: loud}\n", 2, "volume should be a number"},
        {"groups:\n  - {name: Master}\nparameters:\n  - {name: X, group: Master, controls: pan}\n", 4, "controls"},
        {"groups:\n  - {name: Master, colour: red}\n", 2, "colour"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        folder.write("audio/mixer.yaml", c.text);
        ContentErrors e;
        EXPECT_FALSE(loadMixer(folder.path(), e));
        ASSERT_FALSE(e.empty());
        EXPECT_EQ(e[0].line, c.line) << e.text();
        EXPECT_NE(e.text().find(c.message), std::string::npos) << e.text();
    }
}

TEST(MixerVolume, TheSliderIsLinearInDecibelsWithSilenceAtZero) {
    struct Case {
        float percent;
        float decibels;
    };
    for (const Case& c : {Case{100, 0}, Case{75, -20}, Case{50, -40}, Case{25, -60}, Case{150, 0}}) {
        EXPECT_FLOAT_EQ(volumeToDecibels(c.percent), c.decibels) << c.percent;
    }
    EXPECT_EQ(decibelsToGain(volumeToDecibels(0)), 0);
    EXPECT_EQ(decibelsToGain(volumeToDecibels(-5)), 0);
    EXPECT_GT(decibelsToGain(volumeToDecibels(1)), 0);
    EXPECT_NEAR(decibelsToGain(volumeToDecibels(50)), 0.01f, 1e-6f);
}

}  // namespace
}  // namespace ka
