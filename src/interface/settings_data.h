#pragma once
// The player's settings for the whole playground.
#include "interface/settings_file.h"
#include "platform/scene/object.h"

namespace ka {

class ChangeSettingsWindow;
class Slider;
class Toggle;

/// Holds the player's settings: volumes, slow-motion strength, interface scale, zoom sensitivity, gore,
/// post-processing, chain reactions, camera shake, the first-use tutorial flags and the kill counter. It reads them
/// from the settings file when the scene starts, shows them in the settings panel when the scene has one, and applies
/// a change as soon as the player makes it. It saves every 60 s of game time (so never while time is stopped), when
/// a tutorial flag changes, and when the scene ends or the app is sent to the background or quits.
///
/// Other code reads the live settings through GlobalSetting::settings.
class SettingsData : public Component {
public:
    static constexpr float autoSaveInterval = 60;    // seconds of game time
    static constexpr double audioSettleDelay = 0.1;  // real seconds before the mixer levels are sent again
    static constexpr float maxVolume = 100;

    Ref<ChangeSettingsWindow> changeSettingsWindow;
    Ref<Slider> UIVolumeSlider, AmbientVolumeSlider, EffectsVolumeSlider, SlowMotionSlider, UIScaleSlider,
        ZoomSensitivitySlider;
    Ref<Toggle> GoreToggle, BloomToggle, VignetteToggle, MuteToggle, ExplosionChainReactionToggle, CameraShakeToggle;

    int KillCount = 0;
    float DecalsLimit = 400;  // not stored
    float UIVolume = 100;
    float AmbientVolume = 100;
    float EffectsVolume = 100;
    float slowMotionScale = 0.1f;
    float UIScale = 0;
    float ZoomSensitivity = 2;
    bool DecalsLimitAutoRemove = false;
    bool Gore = true;
    bool Bloom = true;
    bool Vignette = true;
    bool Mute = false;
    bool ExplosionChainReaction = true;
    bool CameraShake = true;
    bool contextTutorial = false;
    bool selectTutorial = false;
    bool weaponTutorial = false;
    bool rotationTutorial = false;

    static void describe(Describe<SettingsData>& d);
    void start();
    void onDestroy();

    void LoadVolume();
    void SaveVolume();
    void GetVolume();
    void SetVolume();
    void ResetTutorial();
    void AutoSave();
    void SetAudioSettings();

    /// Whether the scene has the settings panel (its first slider is set).
    bool hasPanel() const;
    /// The stored part of the settings, and back.
    SettingsRecord record() const;
    void apply(const SettingsRecord& record);
    /// Sets the first-run values (no file yet, or one that could not be read).
    void setFirstRunValues();

private:
    void watchPanel();
    void forgetPanel();
    void writeFile() const;
    Routine settleAudio();

    std::vector<std::pair<Ref<Component>, int>> subscriptions_;
    int lifecycleKey_ = 0;
    bool applying_ = false;  // showing values in the panel: its change events are ours
};

}  // namespace ka
