// The playground's settings panel acts as it is used: a switch takes effect when flipped, a volume slider sets its
// group's level as it moves, and closing the panel keeps what it shows in the settings file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interface/change_volume.h"
#include "interface/screen_canvas.h"
#include "interface/settings_data.h"
#include "interface/tutorial.h"
#include "platform/audio/audio_mixer.h"
#include "platform/render/light.h"
#include "platform/storage/data_folder.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "support/driven_game.h"
#include "world/global_setting.h"

namespace ka {
namespace {

// Each check follows its setter with no frame stepped in between, so the effect has to come from
// the widget's own change notice and not from a later update.
TEST(SettingsPanelEffect, SwitchesAndVolumeSlidersActAtOnceEvenWithTimeStopped) {
    testing::DrivenGame game;
    ASSERT_TRUE(game.loaded());
    game.run(R"({"do":"scene","name":"Playground"})");
    game.step(10);
    game.engine().scene().setTimeScale(0);  // no autosave comes to the rescue
    game.step(5);

    const Ref<SettingsData> settings = game.engine().scene().findFirst<SettingsData>();
    ASSERT_TRUE(settings);
    const Ref<PostProcessVolume> volume = GlobalSetting::volume;
    ASSERT_TRUE(volume) << "the playground's bloom and vignette switches need a volume to act on";
    EXPECT_TRUE(volume->bloom);
    EXPECT_TRUE(volume->vignette);

    settings->BloomToggle->setIsOn(false);
    EXPECT_FALSE(volume->bloom);
    EXPECT_TRUE(volume->vignette);
    settings->VignetteToggle->setIsOn(false);
    EXPECT_FALSE(volume->vignette);
    settings->BloomToggle->setIsOn(true);
    EXPECT_TRUE(volume->bloom);

    settings->CameraShakeToggle->setIsOn(false);
    EXPECT_FALSE(settings->CameraShake);

    struct Row {
        Ref<Slider> slider;
        const char* parameter;
    } rows[] = {{settings->UIVolumeSlider, "UIVolume"},
                {settings->AmbientVolumeSlider, "AmbientVolume"},
                {settings->EffectsVolumeSlider, "EffectsVolume"}};
    // The level is read back from the mixer right after the slider moves, still with time stopped.
    // A parameter the mixer doesn't know gives an empty result, which the assertion catches before
    // it is dereferenced.
    for (const Row& row : rows) {
        ASSERT_TRUE(row.slider) << row.parameter;
        row.slider->setValue(40);
        const auto level = audioMixer().parameter(row.parameter);
        ASSERT_TRUE(level) << row.parameter;
        EXPECT_FLOAT_EQ(*level, volumeToMixerLevel(40)) << row.parameter;
    }
    EXPECT_FLOAT_EQ(*audioMixer().parameter("UIVolume"), volumeToMixerLevel(40)) << "each slider moves its own group";

    // The slider is moved before the panel is opened, so 0.5 has to last through both the opening
    // and the closing.
    settings->SlowMotionSlider->setValue(0.5f);
    game.tap("Settings Button");
    game.step(30);
    game.tap("Close");
    EXPECT_FLOAT_EQ(settings->slowMotionScale, 0.5f) << "closing the panel takes what it shows";
}

// Gives a copy of the first control whose text matches exactly, or an empty Value when there is
// none. Callers therefore ask the result for its "rect" to learn whether the control is on screen.
Value controlWithText(testing::DrivenGame& game, const std::string& text) {
    for (const Value& c : game.controls())
        if (c.find("text") && c.find("text")->asString() == text) return c;
    return Value();
}

// The control must have a "rect", read as x, y, width and height; the finger goes to its middle. A
// rect of [100, 40, 60, 20] is touched at [130, 50].
void tapAt(testing::DrivenGame& game, const Value& control) {
    const Value& r = *control.find("rect");
    const std::string at = "[" + std::to_string(r[0].asFloat() + r[2].asFloat() / 2) + "," +
                           std::to_string(r[1].asFloat() + r[3].asFloat() / 2) + "]";
    game.run(R"({"do":"touch","finger":0,"phase":"down","at":)" + at + "}");
    // The finger stays down for two steps, so the press and the release reach the game in
    // different frames.
    game.step(2);
    game.run(R"({"do":"touch","finger":0,"phase":"up","at":)" + at + "}");
    game.step(1);
}

TEST(SettingsPanelEffect, TheGesturesCardOpensFromTheGamePageInPlaceOfThePanelAndCloses) {
    testing::DrivenGame game;
    ASSERT_TRUE(game.loaded());
    game.run(R"({"do":"scene","name":"Playground"})");
    game.step(20);
    game.tap("Settings Button");
    game.step(40);
    game.tap("Tab 2");
    game.step(10);
    const Value show = controlWithText(game, "Show the gestures");
    ASSERT_TRUE(show.find("rect")) << "on the Game page";
    tapAt(game, show);
    // The card comes up and the panel goes away over several frames, so both are looked at only
    // after these steps.
    game.step(40);

    Scene& scene = game.engine().scene();
    const std::vector<Ref<Tutorial>> cards = scene.findAll<Tutorial>();
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0]->object().parent(), screenCanvas(scene)) << "on the screen canvas";
    // The same lookup found the button before the tap, so an empty result now means that the
    // panel's control has left the list.
    EXPECT_FALSE(controlWithText(game, "Show the gestures").find("rect")) << "the panel made way";

    tapAt(game, controlWithText(game, "Got it"));
    game.step(40);
    EXPECT_TRUE(scene.findAll<Tutorial>().empty()) << "closing shrinks it away";
}

}  // namespace
}  // namespace ka
