/*
 * Moves the settings between four places: the fields of the component, the settings file, the
 * panel's controls and the audio mixer. Loading fills the fields from the file, and SetVolume
 * pushes them out to the mixer and the panel. A change in the panel travels the other way: its
 * event calls GetVolume, which copies the controls into the fields and passes the results on.
 * Saving turns the fields into a SettingsRecord, so the fields are the state that all paths share.
 * Loading has to come before any save, or default values would replace the stored ones.
 */
#include "interface/settings_data.h"

#include <algorithm>

#include "interface/change_settings_window.h"
#include "interface/change_volume.h"
#include "interface/slider_to_input_field.h"
#include "platform/audio/audio_mixer.h"
#include "platform/host/app_lifecycle.h"
#include "platform/render/light.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "world/global_setting.h"

namespace ka {

namespace {
constexpr float firstRunZoomSensitivity = 1;  // a new player's zoom is gentler than the component's default
constexpr float mutedLevel = -80;             // decibels
constexpr float fullLevel = 0;
}  // namespace

void SettingsData::describe(Describe<SettingsData>& d) {
    d.field("changeSettingsWindow", &SettingsData::changeSettingsWindow);
    d.field("UIVolumeSlider", &SettingsData::UIVolumeSlider);
    d.field("AmbientVolumeSlider", &SettingsData::AmbientVolumeSlider);
    d.field("EffectsVolumeSlider", &SettingsData::EffectsVolumeSlider);
    d.field("SlowMotionSlider", &SettingsData::SlowMotionSlider);
    d.field("UIScaleSlider", &SettingsData::UIScaleSlider);
    d.field("ZoomSensitivitySlider", &SettingsData::ZoomSensitivitySlider);
    d.field("GoreToggle", &SettingsData::GoreToggle);
    d.field("BloomToggle", &SettingsData::BloomToggle);
    d.field("VignetteToggle", &SettingsData::VignetteToggle);
    d.field("MuteToggle", &SettingsData::MuteToggle);
    d.field("ExplosionChainReactionToggle", &SettingsData::ExplosionChainReactionToggle);
    d.field("CameraShakeToggle", &SettingsData::CameraShakeToggle);
    d.field("KillCount", &SettingsData::KillCount);
    d.field("DecalsLimit", &SettingsData::DecalsLimit);
    d.field("UIVolume", &SettingsData::UIVolume);
    d.field("AmbientVolume", &SettingsData::AmbientVolume);
    d.field("EffectsVolume", &SettingsData::EffectsVolume);
    d.field("slowMotionScale", &SettingsData::slowMotionScale);
    d.field("UIScale", &SettingsData::UIScale);
    d.field("ZoomSensitivity", &SettingsData::ZoomSensitivity);
    d.field("DecalsLimitAutoRemove", &SettingsData::DecalsLimitAutoRemove);
    d.field("Gore", &SettingsData::Gore);
    d.field("Bloom", &SettingsData::Bloom);
    d.field("Vignette", &SettingsData::Vignette);
    d.field("Mute", &SettingsData::Mute);
    d.field("ExplosionChainReaction", &SettingsData::ExplosionChainReaction);
    d.field("CameraShake", &SettingsData::CameraShake);
    d.field("contextTutorial", &SettingsData::contextTutorial);
    d.field("selectTutorial", &SettingsData::selectTutorial);
    d.field("weaponTutorial", &SettingsData::weaponTutorial);
    d.field("rotationTutorial", &SettingsData::rotationTutorial);
    d.method("LoadVolume", &SettingsData::LoadVolume);
    d.method("SaveVolume", &SettingsData::SaveVolume);
    d.method("GetVolume", &SettingsData::GetVolume);
    d.method("SetVolume", &SettingsData::SetVolume);
    d.method("ResetTutorial", &SettingsData::ResetTutorial);
    d.method("AutoSave", &SettingsData::AutoSave);
    d.method("SetAudioSettings", &SettingsData::SetAudioSettings);
}

// The load comes first because the repeating save starts with a delay of 0 and writes whatever the
// fields hold.
void SettingsData::start() {
    LoadVolume();
    if (changeSettingsWindow) changeSettingsWindow->ChangeWindow(0);
    invokeRepeating("AutoSave", 0, autoSaveInterval);
    SetAudioSettings();
    // Repeats the mixer levels once more after a short wait; the call above has already sent them.
    startRoutine(settleAudio());
    // Subscribing after LoadVolume means the first filling of the panel cannot reach onChange.
    watchPanel();
    // The system may end a backgrounded app without another word, so every notice saves.
    lifecycleKey_ = addAppLifecycleHandler([this](AppEvent) { writeFile(); });
}

void SettingsData::onDestroy() {
    // Leaving the scene (or quitting): the values are already current, since every change is applied when made.
    if (lifecycleKey_) removeAppLifecycleHandler(lifecycleKey_);
    // The subscribed callbacks capture this, so they have to be removed before the component goes
    // away, like the lifecycle handler above.
    forgetPanel();
    // A component that never started has not loaded the file, and saving its defaults would
    // overwrite the player's values.
    if (started()) writeFile();
}

// Waits in real time, so the levels are sent again even while game time stands still.
Routine SettingsData::settleAudio() {
    co_await wait::realSeconds(audioSettleDelay);
    SetAudioSettings();
}

// Only the UI volume slider decides. The other controls are tested one by one where they are used,
// so a panel may lack some of them, but without this slider the whole panel is ignored.
bool SettingsData::hasPanel() const { return bool(UIVolumeSlider); }

// Copies field by field; DecalsLimit and DecalsLimitAutoRemove have no place in the record. A new
// stored setting needs a line here, one in apply(), and a field in SettingsRecord with its entry
// in describe.
SettingsRecord SettingsData::record() const {
    SettingsRecord r;
    r.UIVolume = UIVolume;
    r.AmbientVolume = AmbientVolume;
    r.EffectsVolume = EffectsVolume;
    r.slowMotionScale = slowMotionScale;
    r.UIScale = UIScale;
    r.ZoomSensitivity = ZoomSensitivity;
    r.Gore = Gore;
    r.Bloom = Bloom;
    r.Vignette = Vignette;
    r.Mute = Mute;
    r.ExplosionChainReaction = ExplosionChainReaction;
    r.CameraShake = CameraShake;
    r.ContextTutorial = contextTutorial;
    r.SelectTutorial = selectTutorial;
    r.WeaponTutorial = weaponTutorial;
    r.RotationTutorial = rotationTutorial;
    r.KillCount = KillCount;
    return r;
}

// Changes the fields only; SetVolume has to follow for the mixer and panel to show them. The
// volumes are limited here, so 140 in the file becomes 100, while the other numbers are taken as
// they come and are limited only by their sliders, if there are any.
void SettingsData::apply(const SettingsRecord& r) {
    UIVolume = std::clamp(r.UIVolume, 0.0f, maxVolume);
    AmbientVolume = std::clamp(r.AmbientVolume, 0.0f, maxVolume);
    EffectsVolume = std::clamp(r.EffectsVolume, 0.0f, maxVolume);
    slowMotionScale = r.slowMotionScale;
    UIScale = r.UIScale;
    ZoomSensitivity = r.ZoomSensitivity;
    Gore = r.Gore;
    Bloom = r.Bloom;
    Vignette = r.Vignette;
    Mute = r.Mute;
    ExplosionChainReaction = r.ExplosionChainReaction;
    CameraShake = r.CameraShake;
    contextTutorial = r.ContextTutorial;
    selectTutorial = r.SelectTutorial;
    weaponTutorial = r.WeaponTutorial;
    rotationTutorial = r.RotationTutorial;
    KillCount = r.KillCount;
}

// Goes through apply() like a loaded file. What is not set here keeps the record's zero: the
// tutorial flags are false and the kill count is 0.
void SettingsData::setFirstRunValues() {
    SettingsRecord r;
    r.UIVolume = r.AmbientVolume = r.EffectsVolume = maxVolume;
    r.slowMotionScale = 0.1f;
    r.UIScale = 0;
    r.ZoomSensitivity = firstRunZoomSensitivity;
    r.Gore = r.Bloom = r.Vignette = true;
    r.Mute = false;
    r.ExplosionChainReaction = r.CameraShake = true;
    apply(r);
}

// A missing and a broken file are treated alike. A file that parses but lacks some keys counts as
// read, so those settings become 0 or false rather than their first-run values.
void SettingsData::LoadVolume() {
    SettingsRecord r;
    if (readSettingsFile(r) == SettingsReadResult::Read)
        apply(r);
    else
        setFirstRunValues();
    SetVolume();
}

// Pushes the fields outwards, the opposite of GetVolume. The mixer part runs in any scene, the
// rest only with a panel. Mute reaches its toggle here, but the master level is left to
// SetAudioSettings.
void SettingsData::SetVolume() {
    audioMixer().setParameter("UIVolume", volumeToMixerLevel(UIVolume));
    audioMixer().setParameter("AmbientVolume", volumeToMixerLevel(AmbientVolume));
    audioMixer().setParameter("EffectsVolume", volumeToMixerLevel(EffectsVolume));
    if (!hasPanel()) return;
    // While this is set, onChange does nothing. An event in the middle of the filling would
    // otherwise run GetVolume, which would copy controls not yet filled over the fields still
    // waiting to be shown.
    applying_ = true;
    // A slider keeps its value in its range, and the setting follows it there.
    auto show = [](const Ref<Slider>& slider, float& value) {
        if (!slider) return;
        slider->setValueWithoutNotify(value);
        value = slider->value();
        // The slider was set without a change event, so the linked input field is handed the value
        // directly, after the slider has limited it.
        if (auto field = slider->object().getInChildren<SliderToInputField>()) field->Apply(value);
    };
    show(UIVolumeSlider, UIVolume);
    show(AmbientVolumeSlider, AmbientVolume);
    show(EffectsVolumeSlider, EffectsVolume);
    show(SlowMotionSlider, slowMotionScale);
    show(UIScaleSlider, UIScale);
    show(ZoomSensitivitySlider, ZoomSensitivity);
    auto set = [](const Ref<Toggle>& toggle, bool on) {
        if (toggle) toggle->setIsOnWithoutNotify(on);
    };
    set(GoreToggle, Gore);
    set(BloomToggle, Bloom);
    set(VignetteToggle, Vignette);
    set(MuteToggle, Mute);
    set(ExplosionChainReactionToggle, ExplosionChainReaction);
    set(CameraShakeToggle, CameraShake);
    applying_ = false;
}

// Pulls the panel's state into the fields, then passes it on to the post-processing volume, the
// camera and the mixer. A missing control leaves its field as it was. Without a panel only the
// mixer levels are sent, from the current fields.
void SettingsData::GetVolume() {
    if (hasPanel()) {
        auto take = [](const Ref<Slider>& slider, float& value) {
            if (slider) value = slider->value();
        };
        take(UIVolumeSlider, UIVolume);
        take(AmbientVolumeSlider, AmbientVolume);
        take(EffectsVolumeSlider, EffectsVolume);
        take(SlowMotionSlider, slowMotionScale);
        take(UIScaleSlider, UIScale);
        take(ZoomSensitivitySlider, ZoomSensitivity);
        auto read = [](const Ref<Toggle>& toggle, bool& on) {
            if (toggle) on = toggle->isOn();
        };
        read(GoreToggle, Gore);
        read(BloomToggle, Bloom);
        read(VignetteToggle, Vignette);
        read(MuteToggle, Mute);
        read(ExplosionChainReactionToggle, ExplosionChainReaction);
        read(CameraShakeToggle, CameraShake);
        // The volume and the camera are each tested, so a scene without one of them still takes
        // over the remaining settings.
        if (GlobalSetting::volume) {
            GlobalSetting::volume->bloom = Bloom;
            GlobalSetting::volume->vignette = Vignette;
        }
        if (GlobalSetting::mainCamera)
            GlobalSetting::mainCamera->object().sendMessage("SetScrollSensitivity", {Value(ZoomSensitivity)});
    }
    SetAudioSettings();
}

// Muting moves only the master level, to -80 dB. The three separate levels are sent as usual, so
// unmuting brings back the same mix without anything having to be remembered.
void SettingsData::SetAudioSettings() {
    audioMixer().setParameter("MasterVolume", Mute ? mutedLevel : fullLevel);
    audioMixer().setParameter("UIVolume", volumeToMixerLevel(UIVolume));
    audioMixer().setParameter("AmbientVolume", volumeToMixerLevel(AmbientVolume));
    audioMixer().setParameter("EffectsVolume", volumeToMixerLevel(EffectsVolume));
}

// Writes the fields as they stand, without reading the panel, which suits onDestroy and the app
// notices. A failure is logged by writeSettingsFile, and the next save tries again.
void SettingsData::writeFile() const { writeSettingsFile(record()); }

void SettingsData::SaveVolume() {
    GetVolume();
    writeFile();
}

// GetVolume, called within SaveVolume, does not touch the tutorial flags, so the cleared values
// reach the file.
void SettingsData::ResetTutorial() {
    contextTutorial = selectTutorial = weaponTutorial = rotationTutorial = false;
    SaveVolume();
}

void SettingsData::AutoSave() { SaveVolume(); }

void SettingsData::watchPanel() {
    if (!hasPanel()) return;
    // The generic parameter list lets one callback serve both sliders and toggles. The new value
    // is ignored, because GetVolume reads all the controls again.
    auto onChange = [this](auto...) {
        if (!applying_) GetVolume();
    };
    // Each control is stored as a plain Component beside its subscription key, so one list can
    // hold both kinds.
    for (const Ref<Slider>& s : {UIVolumeSlider, AmbientVolumeSlider, EffectsVolumeSlider, SlowMotionSlider,
                                 UIScaleSlider, ZoomSensitivitySlider})
        if (s) subscriptions_.emplace_back(s.as<Component>(), s->changed.subscribe(onChange));
    for (const Ref<Toggle>& t :
         {GoreToggle, BloomToggle, VignetteToggle, MuteToggle, ExplosionChainReactionToggle, CameraShakeToggle})
        if (t) subscriptions_.emplace_back(t.as<Component>(), t->changed.subscribe(onChange));
}

void SettingsData::forgetPanel() {
    // The casts find out which kind the control is, since the key belongs to that control's own
    // changed event.
    for (auto& [control, key] : subscriptions_) {
        if (auto s = control.as<Slider>()) s->changed.unsubscribe(key);
        if (auto t = control.as<Toggle>()) t->changed.unsubscribe(key);
    }
    subscriptions_.clear();
}

}  // namespace ka
