// The heart monitor: the beat speed and colour it shows for a head's integrity, the heart over the chest of whoever
// stands in front of it, a beep and a blip for each beat, and the flat-line tone once when a human it saw alive dies.
#include <gtest/gtest.h>

#include "humans/heart_monitor.h"
#include "humans/human_fixture.h"
#include "platform/audio/audio_source.h"

namespace ka::test {
namespace {

TEST(HeartMonitorCondition, BeatsSlowAndGreenWhenUnhurtFastAt400AndSlowsToAStopWhileTurningRed) {
    struct Case {
        float integrity, speed;
    } cases[] = {{1500, 2}, {800, 2}, {600, 4.5f}, {400, 7}, {200, 3.5f}, {0, 0}};
    // From 800 down to 400 the speed climbs from 2 to 7, so 600, halfway, gives 4.5. Below 400 it
    // falls in proportion to the integrity: 200 is half of 400 and gives 3.5, and 0 gives 0.
    for (const Case& c : cases) EXPECT_FLOAT_EQ(HeartMonitor::speedFor(c.integrity), c.speed) << c.integrity;

    const glm::vec4 unhurt = HeartMonitor::colorFor(1500), green = HeartMonitor::colorFor(1000);
    EXPECT_EQ(unhurt, green);
    EXPECT_GT(green.g, 0.79f);
    EXPECT_LT(green.r, 0.1f);
    const glm::vec4 dying = HeartMonitor::colorFor(50);
    EXPECT_GT(dying.r, 0.79f);
    EXPECT_LT(dying.g, 0.1f);
    // At zero the colour is opaque black, not the red that the values just above it approach.
    EXPECT_EQ(HeartMonitor::colorFor(0), glm::vec4(0, 0, 0, 1));
}

struct HeartMonitorTest : HumanTest {
    // Builds the device by hand: a screen collider that finds whoever stands in front, a heart and
    // two tones as children, and a line for the trace. The references are set before the first
    // frame runs the monitor.
    HeartMonitor& monitorAt(glm::vec2 at) {
        Object& device = scene.create("Heart Monitor");
        device.setPosition(glm::vec3(at, 0));
        BoxCollider& screen = device.add<BoxCollider>();
        screen.setSize({0.3f, 0.32f});
        device.add<Properties>();
        Object& heart = scene.create("Heart", device.ref());
        SpriteRenderer& heartLook = heart.add<SpriteRenderer>();
        heartLook.sprite = picture({9, 8});
        heartLook.material = std::make_shared<Material>();
        HeartMonitor& m = device.add<HeartMonitor>();
        m.monitor = screen.ref<Collider>();
        m.heart = heart.ref();
        m.heartSprite = heartLook.ref<SpriteRenderer>();
        m.lineRenderer = device.add<LineRenderer>().ref<LineRenderer>();
        auto clip = std::make_shared<AudioClip>();
        clip->takes = {std::vector<float>(48000, 0.0f)};
        // Both tones have a silent clip and do not play on awake, so one that is playing was
        // started by the monitor.
        for (Ref<AudioSource>* source : {&m.audioSource, &m.deadAudioSource}) {
            AudioSource& s = scene.create("Tone", device.ref()).add<AudioSource>();
            s.playOnAwake = false;
            s.clip = clip;
            *source = s.ref<AudioSource>();
        }
        return m;
    }
};

TEST_F(HeartMonitorTest, ShowsTheConditionOfTheHumanInFrontBeepsEachBeatAndFlatLinesOnceAtDeath) {
    Object& man = human();
    Object& chest = part(man, "UpperBody");
    // Slightly to the left of the chest but still in front of it. A heart left at the monitor's
    // centre would be 0.04 off and fail the position check below.
    HeartMonitor& m = monitorAt(chest.position2() - glm::vec2(0.04f, 0));
    frames(2);
    ASSERT_EQ(m.upperBody.get(), &chest);
    EXPECT_EQ(m.heartSprite->color.a, 1);
    EXPECT_NEAR(m.heart->position().x, chest.position().x, 1e-5f);
    EXPECT_NEAR(m.heart->position().y, chest.position().y, 1e-5f);
    Head& head = *controller(man, "Head").headScript;
    // The expected values are worked out from the head's present integrity, so the test does not
    // depend on what the fixture starts with.
    EXPECT_FLOAT_EQ(m.heartMaterial->getFloat(heart_key::speed), HeartMonitor::speedFor(head.integrity));
    EXPECT_EQ(m.heartMaterial->getColor(heart_key::color), HeartMonitor::colorFor(head.integrity));
    ASSERT_EQ(m.lineRenderer->points.size(), size_t(HeartMonitor::tracePoints));

    // Five seconds at speed 2: sin(2t - 3) crosses zero about 0.64 times a second.
    int beeps = 0;
    bool blipped = false;
    for (int i = 0; i < 250; ++i) {
        frames(1);
        // Stopped as soon as it is counted, otherwise one beep would be counted again on each
        // following frame. About 0.64 beats a second over five seconds is 3.2, hence three or
        // four.
        if (m.audioSource->isPlaying()) ++beeps, m.audioSource->Stop();
        // A point above -0.07 counts as a blip. The result is gathered over all the frames, since
        // a blip need not be on the trace at the last one.
        for (const glm::vec2& p : m.pulseLine) blipped |= p.y > -0.11f + 0.04f;
    }
    EXPECT_GE(beeps, 3);
    EXPECT_LE(beeps, 4);
    EXPECT_TRUE(blipped);
    EXPECT_FALSE(m.deadAudioSource->isPlaying());

    // By now the monitor has watched this human alive for 250 frames, which is what entitles the
    // death to a flat line.
    controller(man, "Head").health = 0;
    frames(1);
    EXPECT_TRUE(m.deadAudioSource->isPlaying());
    // Silenced so that a second start during the next 30 frames would be noticed.
    m.deadAudioSource->Stop();
    frames(30);
    EXPECT_FALSE(m.deadAudioSource->isPlaying()) << "the flat line starts once";

    man.setPosition(glm::vec2(6, 0));
    // Once the human is gone the monitor must forget the chest and hide the heart by making it
    // fully transparent.
    frames(2);
    EXPECT_FALSE(m.upperBody);
    EXPECT_EQ(m.heartSprite->color.a, 0);
}

TEST_F(HeartMonitorTest, AHumanDeadBeforeItCameInFrontGetsNoFlatLine) {
    Object& man = human();
    // Dead before the monitor exists, so the monitor never sees this human alive.
    controller(man, "Head").health = 0;
    HeartMonitor& m = monitorAt(part(man, "UpperBody").position2() - glm::vec2(0.04f, 0));
    frames(20);
    // Shows that the body was noticed; without this the silence could just mean that nobody was
    // found.
    EXPECT_TRUE(m.upperBody);
    EXPECT_FALSE(m.deadAudioSource->isPlaying());
}

}  // namespace
}  // namespace ka::test
