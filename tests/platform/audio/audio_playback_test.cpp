/*
 * Plays generated tones through the fixture's audio system and measures what comes out: level,
 * frequency, and which ear it reaches. Each test sets up sources, runs the scene by frames of 1/60
 * s with frames() or listen(), and compares the recording with a figure worked out from amplitude,
 * gain and time. Changes made to a source, the mixer or the scene between two recordings show up
 * in the second one. Tones that sound together have different frequencies, so that one recording
 * can tell them apart.
 */
#include "platform/audio/audio_source.h"

#include "platform/scene/scene.h"
#include "tests/platform/audio/audio_fixture.h"

namespace ka::test {

namespace {
// About 0.354, the level expected of a fixture tone at volume 1 with nothing turning it down.
constexpr double toneRms = 0.5 / std::numbers::sqrt2;  // of a sine of amplitude 0.5
}

TEST_F(AudioTest, ClipPlaysAtItsLevelInBothEarsAndStopsAtItsEnd) {
    AudioSource& s = source(toneClip(440, 0.5), 1, false);
    const Heard heard = listen(60);
    EXPECT_NEAR(heard.rms(0.02, 0.48), toneRms, 0.002);
    EXPECT_NEAR(heard.rightOnly().rms(0.02, 0.48), toneRms, 0.002);
    // The clip ends at 0.5 s; starting 10 ms later keeps its last samples out of the silent
    // window.
    EXPECT_LT(heard.rms(0.51, 1.0), 1e-4);
    EXPECT_FALSE(s.isPlaying());
    frames(1);
    EXPECT_EQ(audio->voicesInUse(), 0);
}

TEST_F(AudioTest, StopSilencesAtOnce) {
    AudioSource& s = source(toneClip(440, 1));
    frames(6);
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_LT(listen(6).peak(), 1e-4);
}

TEST_F(AudioTest, VolumeFiftyIsFortyDecibelsDownAndMuteIsSilence) {
    gameMixer();
    source(toneClip(440, 1));
    ASSERT_TRUE(audioMixer().setParameter("MasterVolume", volumeToDecibels(100)));
    // The first 20 ms are left out, so that the ramp from the previous gain does not colour the
    // level.
    const double full = listen(12).rms(0.02);
    ASSERT_TRUE(audioMixer().setParameter("MasterVolume", volumeToDecibels(50)));
    const double half = listen(12).rms(0.02);
    // 50 % is -40 dB, a factor of 0.01, and 20 * log10(0.01) gives back -40.
    EXPECT_NEAR(20 * std::log10(half / full), -40, 0.1);

    // The device ramps a change of gain over a few milliseconds, so that a mute does not click.
    audioMixer().setMuted(true);
    // This frame lets the ramp run out; without it the exact comparison with 0 would catch its
    // tail.
    frames(1);
    EXPECT_EQ(listen(12).peak(), 0);
    // The volume goes to 0 before the mute is lifted. The other way round the tone could get
    // through, and the second silence would not be the volume's doing.
    ASSERT_TRUE(audioMixer().setParameter("MasterVolume", volumeToDecibels(0)));
    audioMixer().setMuted(false);
    EXPECT_EQ(listen(12).peak(), 0);
}

TEST_F(AudioTest, GameSoundsFollowTheTimeScaleAndOthersDoNot) {
    struct Case {
        bool followTimeScale;
        float timeScale;
        double heardHz;
    };
    // At half speed a followed 440 Hz tone is heard at 440 * 0.5 = 220 Hz; the third case keeps
    // 440 at the same scale.
    for (const Case& c : {Case{true, 0.5f, 220}, Case{true, 1.0f, 440}, Case{false, 0.5f, 440}}) {
        SCOPED_TRACE(c.followTimeScale ? "follows" : "does not follow");
        scene.setTimeScale(c.timeScale);
        AudioSource& s = source(toneClip(440, 1));
        s.followTimeScale = c.followTimeScale;
        EXPECT_NEAR(listen(30).crossingFrequency(), c.heardHz, 0.5);
        // The source is destroyed and a frame run, so that this tone does not sound in the next
        // case's recording.
        s.object().destroy();
        frames(1);
    }
}

TEST_F(AudioTest, PitchZeroPausesWithoutALevelAndResumesWhereItWas) {
    AudioSource& s = source(toneClip(440, 1), 1, false);
    frames(15);
    s.pitch = 0;
    // The new pitch gets a frame to take effect before the position is noted, since the later
    // comparison is exact.
    frames(1);
    const double pausedAt = s.playbackPosition();
    const Heard paused = listen(30);
    EXPECT_LT(paused.peak(), 1e-4);  // silence, not a held sample
    EXPECT_TRUE(s.isPlaying());
    EXPECT_DOUBLE_EQ(s.playbackPosition(), pausedAt);

    s.pitch = 1;
    const Heard resumed = listen(30);
    EXPECT_NEAR(resumed.rms(0.02), toneRms, 0.002);
    // 30 frames at pitch 1 are 0.5 s. The pause came at about 0.25 s, so the clip reaches 0.75 s
    // and does not run into its end at 1 s.
    EXPECT_NEAR(s.playbackPosition(), pausedAt + 0.5, 1e-6);
}

TEST_F(AudioTest, StoppedTimeHoldsGameSounds) {
    AudioSource& s = source(toneClip(440, 1));
    s.followTimeScale = true;
    scene.setTimeScale(0);
    EXPECT_LT(listen(20).peak(), 1e-4);
    EXPECT_TRUE(s.isPlaying());
    scene.setTimeScale(1);
    EXPECT_NEAR(listen(20).rms(0.02), toneRms, 0.002);
}

TEST_F(AudioTest, TheLoudestSoundsGetTheVoices) {
    useVoices(2);
    AudioSource& quiet = source(toneClip(500, 1), 0.2f);
    source(toneClip(700, 1), 0.9f);
    AudioSource& middle = source(toneClip(900, 1), 0.5f);
    source(toneClip(600, 1), std::nanf(""));  // a broken volume is silence, and takes no voice
    Heard heard = listen(30);
    EXPECT_LT(heard.amplitudeAt(500), 0.002);
    EXPECT_LT(heard.amplitudeAt(600), 0.002);
    // Volume times the tone's own amplitude of 0.5: 0.9 gives 0.45, and 0.5 gives 0.25 for the
    // other voice.
    EXPECT_NEAR(heard.amplitudeAt(700), 0.45, 0.01);
    EXPECT_NEAR(heard.amplitudeAt(900), 0.25, 0.01);

    // A louder newcomer takes the quieter voice; when it stops, the voice goes back.
    AudioSource& loud = source(toneClip(1100, 1), 1.0f);
    heard = listen(30);
    EXPECT_LT(heard.amplitudeAt(900), 0.002);
    EXPECT_NEAR(heard.amplitudeAt(1100), 0.5, 0.01);
    EXPECT_TRUE(middle.isPlaying());  // it plays on unheard

    loud.Stop();
    heard = listen(30);
    EXPECT_NEAR(heard.amplitudeAt(900), 0.25, 0.01);
    EXPECT_LT(heard.amplitudeAt(500), 0.002);
    EXPECT_TRUE(quiet.isPlaying());
}

// The formula gives a two-pole low-pass's response at the filter's 5 kHz reference, where it is measured.
TEST_F(AudioTest, TheLowpassCutsHighFrequenciesAsItsFormulaSays) {
    gameMixer();
    for (double hz : {100.0, 5000.0}) {
        // Two tones of amplitude 0.25 add up to 0.5 at most, which leaves room below full scale.
        AudioSource& s = source(toneClip(hz, 1, 0.25f));
        s.mixerGroup = audioMixer().group("Effects");
    }
    const Heard open = listen(30);
    for (float cutoff : {5000.0f, 2500.0f, 1250.0f}) {
        SCOPED_TRACE(cutoff);
        ASSERT_TRUE(audioMixer().setParameter("EffectsLowpass", cutoff));
        const Heard cut = listen(30);
        // Dividing by the unfiltered recording cancels the tone's level and leaves what the filter
        // does.
        EXPECT_NEAR(cut.amplitudeAt(5000) / open.amplitudeAt(5000), lowpassGainHf(cutoff), 0.02);
        EXPECT_NEAR(cut.amplitudeAt(100) / open.amplitudeAt(100), 1, 0.02);
    }
}

TEST_F(AudioTest, PlacedSoundsFadeWithDistanceDepthIncluded) {
    Object& ears = scene.create("Listener");
    ears.add<AudioListener>();
    ears.setPosition(glm::vec3(0, 0, -10));
    AudioSource& s = source(toneClip(440, 1));
    s.spatialBlend = 1;
    s.minDistance = 5;
    s.maxDistance = 25;
    struct Case {
        glm::vec3 at;
        double gain;  // relative to full volume straight ahead
    };
    s.object().setPosition(glm::vec3(0, 0, -5));  // 5 away: full volume
    const double near = listen(12).rms(0.02);
    // Guards the divisions below: a near-silent reference would make the ratios meaningless.
    ASSERT_GT(near, 0.1);
    // The listener is at z = -10, so these are 10, 20 and 25 away. The gain falls in a straight
    // line from 5 to 25: 1 - (10 - 5) / 20 = 0.75, 1 - (20 - 5) / 20 = 0.25, then 0. Ignoring
    // depth would give one level for all three.
    for (const Case& c : {Case{{0, 0, 0}, 0.75}, Case{{0, 0, 10}, 0.25}, Case{{0, 0, 15}, 0}}) {
        s.object().setPosition(c.at);
        EXPECT_NEAR(listen(12).rms(0.02) / near, c.gain, 0.01);
    }
    s.object().setPosition(glm::vec3(4, 0, -10));  // at the side, within the near distance
    const Heard side = listen(12);
    EXPECT_GT(side.rightOnly().rms(0.02), 10 * side.rms(0.02));

    // No longer placed, it plays on in both ears at full level.
    s.spatialBlend = 0;
    const double before = s.playbackPosition();
    const Heard unplaced = listen(12);
    EXPECT_NEAR(unplaced.rms(0.02), toneRms, 0.002);
    EXPECT_NEAR(unplaced.rightOnly().rms(0.02), toneRms, 0.002);
    // 12 frames are 0.2 s, and the one-second clip loops: from 0.9 it would be at 0.1.
    EXPECT_NEAR(s.playbackPosition(), std::fmod(before + 0.2, 1.0), 1e-6);
}

TEST_F(AudioTest, OneShotsPlayOverTheMainClipAtTheirOwnVolume) {
    AudioSource& s = source(toneClip(500, 1), 1);
    s.PlayOneShot(toneClip(800, 0.25), 0.5f);
    const Heard heard = listen(12);
    EXPECT_NEAR(heard.amplitudeAt(500), 0.5, 0.01);
    EXPECT_NEAR(heard.amplitudeAt(800), 0.25, 0.01);
    // 24 frames, or 0.4 s, have now passed, so the 0.25 s one-shot is over and the main clip is
    // the one entry left.
    frames(12);
    EXPECT_EQ(s.playing().size(), 1u);
}

}  // namespace ka::test
