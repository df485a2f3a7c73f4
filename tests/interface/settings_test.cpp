/*
 * Runs the settings object against a real file in the fixture's folder and checks what it loads,
 * clamps, applies to the mixer and writes back. A test puts the file in place first, then creates
 * the settings with or without a panel of widgets, and the first frame does the loading and the
 * first save. Later saves come from the game-time timer, from suspending, from leaving the scene
 * or from resetting the tutorials, and the tests stop time to tell these apart. Mixer levels
 * follow the volumes: 100 gives 0, 50 gives -40, 25 gives -60 and 0 gives -80.
 */
#include <filesystem>
#include <fstream>

#include "interface/change_volume.h"
#include "interface/settings_data.h"
#include "interface/slider_to_input_field.h"
#include "platform/host/app_lifecycle.h"
#include "platform/storage/files.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_text.h"
#include "tests/interface/interface_fixture.h"

namespace ka {
namespace {

using test::InterfaceTest;

struct SettingsTest : InterfaceTest {
    std::filesystem::path file() const { return folder / "setting.txt"; }
    std::string fileText() const { return readFile(file(), 1 << 16).value_or("<none>"); }
    Value fileValue() const {
        Value v;
        EXPECT_TRUE(parseJson(fileText(), v, nullptr));
        return v;
    }

    // The object comes back before any frame has run, so a test can still set fields or attach
    // widgets ahead of the load. The shared GlobalSetting::settings reference is pointed at the
    // newest one.
    SettingsData& settingsObject() {
        Object& o = scene.create("Settings");
        auto& s = o.add<SettingsData>();
        GlobalSetting::settings = s.ref<SettingsData>();
        return s;
    }

    /// A slider with its number field among its children.
    Ref<Slider> slider(const char* name, float min, float max) {
        // The range set here is also the range a loaded value is clamped to. The number field is a
        // child of the slider's object, which is how tests reach its text through getInChildren.
        Object& o = box(name);
        auto& s = o.add<Slider>();
        s.setMinValue(min);
        s.setMaxValue(max);
        Object& field = box("Field", {60, 40}, o.ref());
        field.add<UiText>();
        auto& mirror = field.add<SliderToInputField>();
        mirror.inputField = field.ref();
        mirror.slider = s.ref<Slider>();
        return s.ref<Slider>();
    }
    Ref<Toggle> toggle(const char* name) { return box(name).add<Toggle>().ref<Toggle>(); }

    /// Settings with the whole panel.
    SettingsData& withPanel() {
        // Widgets are attached before the first frame, because loading takes the clamping ranges
        // from the sliders and shows the loaded values in them.
        SettingsData& s = settingsObject();
        s.UIVolumeSlider = slider("UI", 0, 100);
        s.AmbientVolumeSlider = slider("Ambient", 0, 100);
        s.EffectsVolumeSlider = slider("Effects", 0, 100);
        s.SlowMotionSlider = slider("Slow", 0.01f, 1);
        s.UIScaleSlider = slider("Scale", -50, 50);
        s.ZoomSensitivitySlider = slider("Zoom", 0.1f, 5);
        s.GoreToggle = toggle("Gore");
        s.BloomToggle = toggle("Bloom");
        s.VignetteToggle = toggle("Vignette");
        s.MuteToggle = toggle("Mute");
        s.ExplosionChainReactionToggle = toggle("Chain");
        s.CameraShakeToggle = toggle("Shake");
        return s;
    }
};

TEST_F(SettingsTest, WithoutAFileTheFirstSaveWritesTheFirstRunValuesAsSeventeenKeysInOrder) {
    settingsObject();
    frames(1);
    ASSERT_TRUE(std::filesystem::exists(file()));
    const std::string text = fileText();
    EXPECT_EQ(text.find('\n'), std::string::npos) << "one line";
    const Value v = fileValue();
    std::vector<std::string> keys;
    for (const auto& [key, value] : v.members()) keys.push_back(key);
    // Comparing whole vectors pins the order of the keys as well as their names, so adding,
    // renaming or moving a key fails here.
    EXPECT_EQ(keys, (std::vector<std::string>{"UIVolume", "AmbientVolume", "EffectsVolume", "slowMotionScale",
                                              "UIScale", "ZoomSensitivity", "Gore", "Bloom", "Vignette", "Mute",
                                              "ExplosionChainReaction", "CameraShake", "ContextTutorial",
                                              "SelectTutorial", "WeaponTutorial", "RotationTutorial", "KillCount"}));
    EXPECT_EQ(v.find("ZoomSensitivity")->asFloat(), 1);
    EXPECT_EQ(v.find("UIVolume")->asFloat(), 100);
    EXPECT_EQ(v.find("EffectsVolume")->asFloat(), 100);
    EXPECT_EQ(v.find("slowMotionScale")->asFloat(), 0.1f) << "reads back as the same 32-bit value";
    EXPECT_TRUE(v.find("Gore")->asBool());
    // The count has to be written as an integer; a number with a fraction part would be another
    // kind of Value.
    EXPECT_TRUE(v.find("KillCount")->isInt());
    EXPECT_EQ(v.find("KillCount")->asInt(), 0);
    EXPECT_EQ(level("MasterVolume"), 0);
    EXPECT_EQ(level("UIVolume"), 0);
}

// There is no panel here, so nothing clamps the values and the file's numbers arrive unchanged.
// UIVolume is absent, reads 0 and so gives level -80, not the first-run 100. An unknown key is
// passed over without making the file count as broken.
TEST_F(SettingsTest, AMissingKeyReadsZeroAndValuesComeBackAsWritten) {
    folder.write("setting.txt",
                 R"({"AmbientVolume":50,"EffectsVolume":25,"slowMotionScale":0.3,"Mute":true,"WeaponTutorial":true,)"
                 R"("KillCount":12,"Unknown":"ignored"})");
    SettingsData& s = settingsObject();
    frames(1);
    EXPECT_EQ(s.UIVolume, 0);
    EXPECT_EQ(s.AmbientVolume, 50);
    EXPECT_EQ(s.slowMotionScale, 0.3f);
    EXPECT_FALSE(s.Gore) << "a missing bool reads false";
    EXPECT_TRUE(s.weaponTutorial);
    EXPECT_EQ(s.KillCount, 12);
    EXPECT_EQ(level("UIVolume"), -80);
    EXPECT_EQ(level("AmbientVolume"), -40);
    EXPECT_EQ(level("EffectsVolume"), -60);
    EXPECT_EQ(level("MasterVolume"), -80) << "mute silences the master and leaves the groups";
}

TEST_F(SettingsTest, AFileThatDoesNotParseIsKeptAsideAndTheFirstRunValuesApply) {
    // In turn: text cut off in the middle, valid JSON that is no object, a value of the wrong
    // type, and an empty file.
    const char* cases[] = {"{\"UIVolume\":", "[1,2]", "{\"UIVolume\":\"loud\"}", ""};
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        folder.write("setting.txt", text);
        SettingsData& s = settingsObject();
        // A value that is neither the file's nor the first-run one, so the 100 below proves that
        // the load replaced it.
        s.UIVolume = 7;
        frames(1);
        EXPECT_EQ(s.UIVolume, 100);
        EXPECT_EQ(s.ZoomSensitivity, 1);
        // All cases share one folder, so a later broken file has to take the place of the one set
        // aside before it.
        EXPECT_EQ(readFile(folder / "setting.txt.broken", 1 << 16).value_or("<none>"), text);
        EXPECT_EQ(fileValue().find("UIVolume")->asFloat(), 100) << "the new file is written beside it";
        // Leaving the scene saves the settings, so it has to happen before the next pass writes
        // its broken text, or that text would be overwritten.
        leaveScene();
    }
}

// Each value lies outside the range withPanel() gives its slider: 250 becomes 100, -5 becomes 0, 9
// becomes 1 and 0 becomes 0.1. The field, the slider, its number text and the file all have to
// show the clamped value.
TEST_F(SettingsTest, ValuesOutsideASlidersRangeAreClampedToIt) {
    folder.write("setting.txt", R"({"UIVolume":250,"AmbientVolume":-5,"slowMotionScale":9,"ZoomSensitivity":0})");
    SettingsData& s = withPanel();
    frames(1);
    EXPECT_EQ(s.UIVolume, 100);
    EXPECT_EQ(s.AmbientVolume, 0);
    EXPECT_EQ(s.slowMotionScale, 1);
    EXPECT_FLOAT_EQ(s.ZoomSensitivity, 0.1f);
    EXPECT_EQ(s.SlowMotionSlider->value(), 1);
    EXPECT_EQ(s.UIVolumeSlider->object().getInChildren<UiText>()->text, "100");
    EXPECT_EQ(fileValue().find("UIVolume")->asFloat(), 100);
}

TEST_F(SettingsTest, TheAutomaticSaveWaitsWhileTimeIsStopped) {
    settingsObject();
    frames(1);
    ASSERT_TRUE(std::filesystem::exists(file()));
    // With the first save's file removed, the file's return is the sign of another save.
    std::filesystem::remove(file());
    scene.setTimeScale(0);
    seconds(90);
    EXPECT_FALSE(std::filesystem::exists(file()));
    scene.setTimeScale(1);
    // The 90 stopped seconds count for nothing: 59 s of running time is still short of the 60 s
    // interval, and 59 + 2 = 61 s is past it.
    seconds(59);
    EXPECT_FALSE(std::filesystem::exists(file())) << "60 s of game time after the first save";
    seconds(2);
    EXPECT_TRUE(std::filesystem::exists(file()));
}

TEST_F(SettingsTest, AChangeAppliesAtOnceAndIsSavedOnLeavingAndOnSuspending) {
    SettingsData& s = withPanel();
    frames(2);
    s.UIVolumeSlider->setValue(25);
    s.MuteToggle->setIsOn(true);
    s.BloomToggle->setIsOn(false);
    EXPECT_EQ(s.UIVolume, 25);
    EXPECT_EQ(level("UIVolume"), -60);
    EXPECT_EQ(level("MasterVolume"), -80);
    EXPECT_EQ(s.UIVolumeSlider->object().getInChildren<UiText>()->text, "25");

    scene.setTimeScale(0);  // paused: no automatic save will come
    s.EffectsVolumeSlider->setValue(40);
    // The save has to be finished when this call returns, since the file is read on the next line
    // without a frame in between.
    raiseAppLifecycle(AppEvent{});  // going to the background
    EXPECT_EQ(fileValue().find("EffectsVolume")->asFloat(), 40);

    // Changed after the save on suspending, so a 3 in the file can only have been written by
    // leaving the scene.
    s.ZoomSensitivitySlider->setValue(3);
    leaveScene();
    const Value v = fileValue();
    EXPECT_EQ(v.find("UIVolume")->asFloat(), 25);
    EXPECT_EQ(v.find("ZoomSensitivity")->asFloat(), 3);
    EXPECT_TRUE(v.find("Mute")->asBool());
    EXPECT_FALSE(v.find("Bloom")->asBool());

    raiseAppLifecycle(AppEvent{});  // going to the background  // the old settings no longer listen
    // A new panel's widgets know nothing of the earlier changes, so the values they show below
    // must have come from the file.
    SettingsData& again = withPanel();
    frames(1);
    EXPECT_EQ(again.UIVolumeSlider->value(), 25);
    EXPECT_TRUE(again.MuteToggle->isOn());
    EXPECT_FALSE(again.BloomToggle->isOn());
}

TEST_F(SettingsTest, ResettingTheTutorialsSavesAtOnceAndAVolumeSliderSetsItsGroup) {
    folder.write("setting.txt", R"({"ContextTutorial":true,"SelectTutorial":true,"RotationTutorial":true})");
    SettingsData& s = settingsObject();
    frames(1);
    // Time stands still, which leaves ResetTutorial() itself as the one thing that can write the
    // file here.
    scene.setTimeScale(0);
    s.ResetTutorial();
    const Value v = fileValue();
    for (const char* key : {"ContextTutorial", "SelectTutorial", "WeaponTutorial", "RotationTutorial"})
        EXPECT_FALSE(v.find(key)->asBool()) << key;

    ChangeVolume& change = box("Volume").add<ChangeVolume>();
    // The group is named without its ending: "Ambient" sets the mixer parameter "AmbientVolume",
    // and 25 gives -60 just as it does through the settings.
    change.group = "Ambient";
    change.ChangeGroupVolume(25);
    EXPECT_EQ(level("AmbientVolume"), -60);
}

}  // namespace
}  // namespace ka
