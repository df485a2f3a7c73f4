// The time control: eases on real time, toggles between slow motion and full speed, takes the player's slow scale,
// and the immediate switches give way to the ease on the next frame.
#include <gtest/gtest.h>

#include "control/register.h"
#include "control/slow_motion.h"
#include "control/stop_time.h"
#include "interface/register.h"
#include "interface/settings_data.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/ui/register_ui.h"
#include "world/global_setting.h"

namespace ka {
namespace {

// Runs the time control in a small scene of its own, driven by frames of fixed length, so the
// eased values can be worked out exactly.
struct SlowMotionTest : ::testing::Test {
    static void SetUpTestSuite() {
        // The component registry is shared by the whole process, so the flag keeps a repeated
        // suite from registering the types twice.
        static bool registered = false;
        if (registered) return;
        registered = true;
        registerUiComponents(componentTypes());
        registerControlComponents(componentTypes());
        registerInterfaceComponents(componentTypes());
    }
    void SetUp() override {
        // Settings are static and could be left over from another test. They are restored before
        // the scene is filled and again afterwards.
        GlobalSetting::restoreClassDefaults();
        // The store stays disabled: the time control only reads its live value, and no file is touched.
        setting = &scene.create("Settings").add<SettingsData>();
        setting->setEnabled(false);
        GlobalSetting::settings = setting->ref<SettingsData>();
        slow = &scene.create("Time").add<SlowMotion>();
        frames(1);
    }
    void TearDown() override { GlobalSetting::restoreClassDefaults(); }

    /// Runs frames of a tenth of a second of real time.
    void frames(int n) {
        for (int i = 0; i < n; ++i) scene.frame(0.1f);
    }
    float timeScale() const { return scene.timeScale(); }

    Scene scene;
    SettingsData* setting = nullptr;
    SlowMotion* slow = nullptr;
};

// The ease starts at 1 and aims for 0. After half a second u is 0.5, where the curve gives 0.75 -
// 0.25 = 0.5.
TEST_F(SlowMotionTest, PauseEasesToAStopOverOneSecondAndPlayEasesBackWhileGameTimeStandsStill) {
    slow->Pause();
    frames(5);
    EXPECT_NEAR(timeScale(), 0.5f, 1e-4f);
    frames(5);
    EXPECT_EQ(timeScale(), 0.0f);

    const double stoppedAt = scene.clock().time;
    slow->Play();
    frames(1);
    // At u = 0.1 the curve gives 0.03 - 0.002 = 0.028. The ease must run on real time, since game
    // time stands still at scale 0 and could not start it.
    EXPECT_NEAR(timeScale(), 0.028f, 1e-3f) << "3u^2 - 2u^3 at u = 0.1";
    frames(9);
    EXPECT_EQ(timeScale(), 1.0f);
    // The ten eased scales add up to about 5.5, times 0.1 s makes 0.55 s of game time. At full
    // speed it would have been a whole second.
    EXPECT_LT(scene.clock().time - stoppedAt, 0.6) << "game time ran only as fast as the ease let it";
}

TEST_F(SlowMotionTest, ToggleSlowGoesToTheSlowScaleAndBackAndFromAPauseToTheSlowScale) {
    slow->ToggleSlow();
    frames(10);
    EXPECT_FLOAT_EQ(timeScale(), 0.1f);
    slow->ToggleSlow();
    frames(10);
    EXPECT_EQ(timeScale(), 1.0f);

    slow->Pause();
    frames(10);
    // From a pause the target is 0, which is not the slow scale, so the toggle goes to slow motion
    // and not to full speed.
    slow->ToggleSlow();
    frames(10);
    EXPECT_FLOAT_EQ(timeScale(), 0.1f);
}

// The toggle compares the current target with the slow scale. Once the setting moves to 0.3, the
// old target of 0.1 no longer counts as slow, so the next toggle eases to 0.3 instead of 1.
TEST_F(SlowMotionTest, AChangedSlowSettingKeepsTheTargetUntilTheNextToggleGoesToTheNewScale) {
    slow->ToggleSlow();
    frames(10);
    setting->slowMotionScale = 0.3f;
    frames(5);
    EXPECT_FLOAT_EQ(slow->slowMotionScale, 0.3f);
    EXPECT_FLOAT_EQ(slow->target, 0.1f);
    EXPECT_FLOAT_EQ(timeScale(), 0.1f);

    slow->ToggleSlow();
    frames(10);
    EXPECT_FLOAT_EQ(timeScale(), 0.3f) << "the target 0.1 is no longer the slow scale";
}

// Fast reaches 2 from full speed, but during a pause the target stays 0 and only the start time is
// renewed.
TEST_F(SlowMotionTest, FastDuringAPauseOnlyRestartsTheEase) {
    slow->Fast();
    frames(10);
    EXPECT_FLOAT_EQ(timeScale(), 2.0f);

    slow->Pause();
    frames(10);
    // These extra frames put distance between the start of the pause and the call to Fast, so a
    // renewed start time is clearly different from the old one.
    frames(3);
    slow->Fast();
    EXPECT_EQ(slow->target, 0.0f);
    EXPECT_NEAR(slow->timeStartedLerping, float(scene.clock().unscaledTime), 1e-4f);
    frames(10);
    EXPECT_EQ(timeScale(), 0.0f);
}

// Each case begins from full speed, reached by Play and a full second of frames, so the order of
// the cases does not matter.
TEST_F(SlowMotionTest, ToggleAndSetScaleEaseToTheirTargets) {
    struct Case {
        const char* what;
        void (*act)(SlowMotion&);
        float expected;
    } cases[] = {
        {"Toggle from full speed", [](SlowMotion& s) { s.Toggle(); }, 0},
        {"Toggle twice", [](SlowMotion& s) { s.Toggle(), s.Toggle(); }, 1},
        {"setScale", [](SlowMotion& s) { s.setScale(0.5f); }, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        slow->Play();
        frames(10);
        c.act(*slow);
        frames(10);
        EXPECT_FLOAT_EQ(timeScale(), c.expected);
    }
}

// StopTime writes the scale directly and leaves the ease's target alone. The next frame writes
// that target back, 1 after normal play and 0 after a pause.
TEST_F(SlowMotionTest, StoppingTimeAtOnceGivesWayToTheEaseOnTheNextFrame) {
    StopTime& stop = scene.create("Stop").add<StopTime>();
    stop.StopTimeF();
    EXPECT_EQ(timeScale(), 0.0f);
    frames(1);
    EXPECT_EQ(timeScale(), 1.0f) << "the finished ease puts back its target";

    slow->Pause();
    frames(10);
    stop.StartTime();
    EXPECT_EQ(timeScale(), 1.0f);
    frames(1);
    EXPECT_EQ(timeScale(), 0.0f);
}

}  // namespace
}  // namespace ka
