// The playground's settings panel acts as it is used: a switch takes effect when flipped, a volume slider sets its
// group's level as it moves, and closing the panel keeps what it shows in the settings file.
#include <gtest/gtest.h>

#include "interface/change_volume.h"
#include "interface/settings_data.h"
#include "platform/audio/audio_mixer.h"
#include "platform/render/light.h"
#include "platform/storage/data_folder.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "support/driven_game.h"
#include "world/global_setting.h"

namespace ka {
namespace {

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
    for (const Row& row : rows) {
        ASSERT_TRUE(row.slider) << row.parameter;
        row.slider->setValue(40);
        const auto level = audioMixer().parameter(row.parameter);
        ASSERT_TRUE(level) << row.parameter;
        EXPECT_FLOAT_EQ(*level, volumeToMixerLevel(40)) << row.parameter;
    }
    EXPECT_FLOAT_EQ(*audioMixer().parameter("UIVolume"), volumeToMixerLevel(40)) << "each slider moves its own group";

    settings->SlowMotionSlider->setValue(0.5f);
    game.tap("Settings Button");
    game.step(30);
    game.tap("Close");
    EXPECT_FLOAT_EQ(settings->slowMotionScale, 0.5f) << "closing the panel takes what it shows";
}

}  // namespace
}  // namespace ka
