/*
 * Swaps the fixture's AudioSystem for one opened on a device name that does not exist, then checks
 * that sources still end on time, that a pitch of 0 still holds one, and that a single warning is
 * logged.
 */
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "tests/platform/audio/audio_fixture.h"

namespace ka::test {

TEST_F(AudioTest, WithoutADeviceTheGameRunsTheSameAndSaysSoOnce) {
    // The old system goes before the capture starts, so that nothing it logs on the way out is
    // counted.
    audio.reset();
    LogCapture log;
    AudioOptions options;
    options.output = SoundOutput::Device;
    options.deviceName = "no such sound device";
    audio = std::make_unique<AudioSystem>(scene, options);
    EXPECT_FALSE(audio->hasDevice());

    AudioSource& s = source(toneClip(440, 0.5), 1, false);
    AudioSource& paused = source(toneClip(440, 0.5), 1, false);
    paused.pitch = 0;
    frames(29);
    EXPECT_TRUE(s.isPlaying());
    frames(2);
    EXPECT_FALSE(s.isPlaying());  // reckoned from the clock: 0.5 s is 30 frames
    EXPECT_TRUE(paused.isPlaying());
    EXPECT_EQ(audio->voicesInUse(), 0);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
    EXPECT_TRUE(log.contains("silence"));
}

}  // namespace ka::test
