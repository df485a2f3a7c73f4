/*
 * Loads sounds and a mixer from a temporary folder and checks the clips, the samples and the
 * reported mistakes. loadSounds fills the asset table with clips whose recipes may not be baked
 * yet; their samples come from worker threads, from a cache folder, or from the thread that first
 * asks through allTakes(). finishSoundBakes completes the bakes and hands over mistakes that show
 * up only in the finished samples. The asset tables, the cache folder, the workers and the mixer
 * are shared by the whole process, so the fixture resets them after each test.
 */
#include "platform/audio/sound_assets.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/sound_cache.h"
#include "platform/audio/sound_recipe.h"
#include "platform/audio/wav_file.h"
#include "platform/content/assets.h"
#include "platform/storage/files.h"
#include "support/temp_folder.h"

namespace ka {
namespace {

constexpr const char* kBeep = "length: 0.1\nlayers:\n  - {oscillator: sine, frequency: 440, gain: -6}\n";

// Two takes of noise and a sweep: enough samples that a bake takes a while and that any change to them shows.
constexpr const char* kWhoosh =
    "length: 0.6\nvariants:\n  - {seed: 1}\n  - {seed: 2, pitch: 1.2}\nlayers:\n"
    "  - {noise: pink, filter: {type: bandpass, cutoff: {from: 300, to: 3000}, q: 2}, envelope: {decay: 0.5}}\n"
    "  - {oscillator: saw, frequency: {from: 80, to: 40}, gain: -12, envelope: {decay: 0.4}}\n";

// Gives the reference samples, with no loader, worker or cache involved. A failed bake is recorded
// as a test failure and yields empty takes, so the caller can carry on.
ClipTakes bakedAtOnce(const char* text) {
    RecipeMistake mistake;
    const auto clip = bakeSoundRecipe(text, &mistake);
    EXPECT_TRUE(clip) << mistake.message;
    return clip ? clip->takes : ClipTakes{};
}

struct SoundAssets : ::testing::Test {
    void TearDown() override {
        // The workers stop first, so that none is still baking while the cache folder and the
        // clips are taken away.
        stopSoundBakes();
        setSoundCacheFolder({});
        assets<AudioClip>().clear();
        assets<MixerGroup>().clear();
        audioMixer().clear();
    }
    testing::TempFolder folder;
};

TEST_F(SoundAssets, ARecordingTakesThePlaceOfItsRecipe) {
    folder.write("sounds/beep.yaml", kBeep);
    folder.write("sounds/ui/tick.yaml", kBeep);
    // Three interleaved stereo frames; their averages, the expected mono samples, are 0, 0.25 and
    // 0.5.
    const std::vector<float> stereo = {0.5f, -0.5f, 0.25f, 0.25f, 1.0f, 0.0f};
    folder.write("sounds/ui/tick.wav", encodeWav16(stereo, 2, 22050));
    ContentErrors errors;
    ASSERT_TRUE(loadSounds(folder.path(), errors)) << errors.text();
    const auto beep = assets<AudioClip>().find("beep");
    ASSERT_TRUE(beep);
    EXPECT_NEAR(beep->length(), 0.1, 1e-9);
    // The name leaves out the subfolder. Both a recipe and a recording exist for it, and the rate
    // of 22050 shows that the recording won, since recipes bake at 48000.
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
    // Same name as the first beep although the folder differs, hence the "already taken" below.
    folder.write("sounds/more/beep.yaml", kBeep);
    ContentErrors errors;
    EXPECT_FALSE(loadSounds(folder.path(), errors));
    EXPECT_TRUE(assets<AudioClip>().find("beep"));
    const std::string text = errors.text();
    EXPECT_NE(text.find("sounds/broken.yaml:3:"), std::string::npos) << text;
    EXPECT_NE(text.find("sounds/junk.wav"), std::string::npos) << text;
    EXPECT_NE(text.find("already taken"), std::string::npos) << text;
}

// A recipe's samples come later than its clip; whoever asks first, a play or a worker, must get the very samples an
// immediate bake gives, and a mix that clips is still found.
TEST_F(SoundAssets, ASoundAskedForBeforeItsBakeIsDoneIsWholeAndTheSame) {
    const ClipTakes expected = bakedAtOnce(kWhoosh);
    // All twelve share one text, so one set of expected takes serves for each of them.
    for (int i = 0; i < 12; ++i) folder.write("sounds/whoosh" + std::to_string(i) + ".yaml", kWhoosh);
    // A square wave 6 dB up peaks at about 2, beyond full scale. Loading still succeeds, because
    // the peak is known only once the samples exist.
    folder.write("sounds/loud.yaml", "length: 0.1\nlayers:\n  - {oscillator: square, frequency: 100, gain: 6}\n");
    ContentErrors errors;
    ASSERT_TRUE(loadSounds(folder.path(), errors)) << errors.text();
    const auto first = assets<AudioClip>().find("whoosh0");
    ASSERT_TRUE(first);
    // Has to come before allTakes(), which bakes the clip on this very thread.
    EXPECT_FALSE(first->ready());
    EXPECT_EQ(first->allTakes(), expected) << "asked for with no worker running";

    startSoundBakes();
    // Several threads ask at once for sounds the workers may be baking: every one sees them whole.
    std::vector<std::thread> askers;
    // The threads only count what is wrong; the check itself waits until they have been joined.
    std::atomic<int> wrong{0};
    for (int t = 0; t < 4; ++t)
        askers.emplace_back([&, t] {
            for (int i = 11; i >= 0; --i) {
                // The offset starts the threads at different clips, 11, 2, 5 and 8, so they meet
                // the workers at different places in the queue.
                const auto clip = assets<AudioClip>().find("whoosh" + std::to_string((i + t * 3) % 12));
                // length(1) belongs to the second take and must agree with that take's own sample
                // count.
                if (!clip || clip->allTakes() != expected || clip->length(1) != double(expected[1].size()) / 48000)
                    ++wrong;
            }
        });
    for (auto& a : askers) a.join();
    EXPECT_EQ(wrong, 0);

    ContentErrors late;
    // The clipping mix comes to light here, after loadSounds has already reported success. Handing
    // the mistake over also empties the list, as the last check shows.
    EXPECT_FALSE(finishSoundBakes(late));
    EXPECT_NE(late.text().find("sounds/loud.yaml:1: variant 1 peaks"), std::string::npos) << late.text();
    EXPECT_EQ(assets<AudioClip>().find("loud")->takeCount(), 0) << "a clip that clips stays silent";
    EXPECT_TRUE(takeSoundMistakes().empty()) << "reported once";
}

// The cache is used only for the very recipe it was baked from, and only when whole: a stale, torn or tampered file
// is baked again and written over. A doctored file with the right key shows that a good entry is taken as it is.
TEST_F(SoundAssets, TheCacheIsTrustedOnlyForItsOwnRecipeWhole) {
    const testing::TempFolder cache;
    setSoundCacheFolder(cache.path());
    folder.write("sounds/whoosh.yaml", kWhoosh);
    const ClipTakes expected = bakedAtOnce(kWhoosh);
    const std::filesystem::path file = soundCacheFile(cache.path(), "whoosh");
    // Forgets the clips first, so that each call has to go back to the cache file or the recipe.
    // Finishing the bakes before returning means the file on disk can be inspected straight after.
    auto load = [&] {
        assets<AudioClip>().clear();
        ContentErrors errors;
        EXPECT_TRUE(loadSounds(folder.path(), errors)) << errors.text();
        EXPECT_TRUE(finishSoundBakes(errors)) << errors.text();
        return assets<AudioClip>().find("whoosh")->allTakes();
    };
    EXPECT_EQ(load(), expected);
    ASSERT_EQ(readCachedSound(file, soundCacheKey(kWhoosh), 48000), expected);

    ClipTakes doctored = expected;
    doctored[0][100] = 0.5f;
    ASSERT_TRUE(writeCachedSound(file, soundCacheKey(kWhoosh), 48000, doctored));
    EXPECT_EQ(load(), doctored) << "a whole entry for this recipe is used";

    const std::string good = *readFile(file, 1 << 26);
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string flipped = good, cut = good.substr(0, good.size() / 2);
    // One flipped bit is enough to spoil the entry. The broken bytes come from the doctored entry,
    // so a result equal to the true bake shows that the samples were made anew.
    flipped[good.size() / 2] ^= 0x10;
    const Case broken[] = {{"one sample changed", flipped}, {"cut short", cut}, {"empty", ""}, {"junk", "KASB"}};
    for (const Case& c : broken) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(writeFileAtomic(file, c.bytes));
        EXPECT_EQ(load(), expected);
        EXPECT_EQ(readCachedSound(file, soundCacheKey(kWhoosh), 48000), expected) << "written over";
        // After the last case this leaves a whole entry for the old recipe on disk, which the
        // changed recipe below must pass over because its key differs.
        ASSERT_TRUE(writeCachedSound(file, soundCacheKey(kWhoosh), 48000, doctored));
    }

    // A stale entry: the recipe changed (or the synthesiser did, which changes every key the same way).
    const std::string louder = std::string(kWhoosh) + "gain: -1\n";
    folder.write("sounds/whoosh.yaml", louder);
    EXPECT_EQ(load(), bakedAtOnce(louder.c_str()));
    EXPECT_NE(soundCacheKey(louder), soundCacheKey(kWhoosh));
}

// Quitting while workers bake: the bakes under way finish, no file is left half written, and what was not begun is
// baked when it is asked for.
TEST_F(SoundAssets, StoppingTheWorkersLosesNothingAndLeavesNoPartFiles) {
    const testing::TempFolder cache;
    setSoundCacheFolder(cache.path());
    for (int i = 0; i < 16; ++i) folder.write("sounds/whoosh" + std::to_string(i) + ".yaml", kWhoosh);
    ContentErrors errors;
    ASSERT_TRUE(loadSounds(folder.path(), errors)) << errors.text();
    startSoundBakes();
    // Gives the workers time to begin some bakes but hardly all. How many get done does not
    // matter: the checks below hold for any number of files, including none.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    stopSoundBakes();
    for (const auto& f : listFiles(cache.path())) {
        EXPECT_EQ(f.extension(), ".baked") << f;
        // The recipes are identical, so a single key fits whichever files were written.
        EXPECT_TRUE(readCachedSound(f, soundCacheKey(kWhoosh), 48000)) << f;
    }
    const ClipTakes expected = bakedAtOnce(kWhoosh);
    // Clips that were baked and clips that were left over must both give the full samples.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(assets<AudioClip>().find("whoosh" + std::to_string(i))->allTakes(), expected) << i;
}

TEST_F(SoundAssets, TheMixerIsBuiltFromItsFileAndChecked) {
    folder.write("audio/mixer.yaml",
                 "groups:\n  - {name: Master, volume: -6}\n  - {name: Effects, parent: Master, lowpass: 2500}\n"
                 "parameters:\n  - {name: EffectsVolume, group: Effects, controls: volume}\n");
    ContentErrors errors;
    ASSERT_TRUE(loadMixer(folder.path(), errors)) << errors.text();
    const auto effects = assets<MixerGroup>().find("Effects");
    ASSERT_TRUE(effects);
    // Decibels add up along the parents: -6 from Master and -14 here make -20 dB, a factor of 0.1.
    ASSERT_TRUE(audioMixer().setParameter("EffectsVolume", -14));
    EXPECT_NEAR(audioMixer().gain(effects.get()), 0.1f, 1e-4f);  // -6 and -14 dB
    EXPECT_NEAR(audioMixer().gainHf(effects.get()), lowpassGainHf(2500), 1e-6f);
    EXPECT_NEAR(audioMixer().gain(nullptr), decibelsToGain(-6), 1e-6f);  // no group: through the master

    struct Case {
        const char* text;
        int line;
        const char* message;
    };
    // Each text holds one mistake, and its line is counted from 1.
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
        // A fresh list for each case, so that e[0] is this text's own mistake.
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
    // These points lie on (percent - 100) * 0.8: 75 gives -20 and 25 gives -60. Above 100 the
    // result stays at 0 dB, so 150 does not amplify.
    for (const Case& c : {Case{100, 0}, Case{75, -20}, Case{50, -40}, Case{25, -60}, Case{150, 0}}) {
        EXPECT_FLOAT_EQ(volumeToDecibels(c.percent), c.decibels) << c.percent;
    }
    // The straight line would end at -80 dB, a gain of 0.0001 and still not silence, so 0 and
    // below have to give exactly 0. At 1 % the line gives -79.2 dB, which must stay above it.
    EXPECT_EQ(decibelsToGain(volumeToDecibels(0)), 0);
    EXPECT_EQ(decibelsToGain(volumeToDecibels(-5)), 0);
    EXPECT_GT(decibelsToGain(volumeToDecibels(1)), 0);
    EXPECT_NEAR(decibelsToGain(volumeToDecibels(50)), 0.01f, 1e-6f);
}

}  // namespace
}  // namespace ka
