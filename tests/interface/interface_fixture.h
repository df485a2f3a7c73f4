#pragma once
// A scene with a screen canvas, the game's components, the mixer's groups and parameters, and a data folder of its
// own, for tests of the interface services. Frames run on real time in steps of 1/60 s.
#include <gtest/gtest.h>

#include <memory>

#include "game/register.h"
#include "platform/audio/audio_mixer.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/storage/data_folder.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect.h"
#include "support/temp_folder.h"
#include "world/global_setting.h"

namespace ka::test {

struct InterfaceTest : ::testing::Test {
    static constexpr float frameSeconds = 1.0f / 60;

    static void SetUpTestSuite() { registerAllComponents(componentTypes()); }

    InterfaceTest() {
        GlobalSetting::restoreClassDefaults();
        setDataFolder(folder.path());
        AudioMixer& mixer = audioMixer();
        mixer.clear();
        auto master = std::make_shared<MixerGroup>();
        master->name = "Master";
        mixer.addGroup(master);
        mixer.exposeParameter("MasterVolume", master, MixerControl::Volume);
        for (const char* name : {"UI", "Ambient", "Effects"}) {
            auto group = std::make_shared<MixerGroup>();
            group->name = name;
            group->parent = master;
            mixer.addGroup(group);
            mixer.exposeParameter(std::string(name) + "Volume", group, MixerControl::Volume);
        }
        makeCanvas();
    }

    void makeCanvas() {
        Object& root = scene.create("Canvas");
        canvas = &root.add<Canvas>();
    }
    /// Ends the scene (every object goes, as on loading another) and starts an empty one with a canvas.
    void leaveScene() {
        scene.clear();
        makeCanvas();
    }

    ~InterfaceTest() override {
        scene.clear();
        audioMixer().clear();
        setDataFolder({});
        GlobalSetting::restoreClassDefaults();
    }

    /// A control under the canvas (or `parent`), centred on its anchor.
    Object& box(const char* name, glm::vec2 size = {100, 100}, Ref<Object> parent = {}) {
        Object& o = scene.create(name, parent ? parent : canvas->objectRef());
        o.add<Rect>().setSizeDelta(size);
        return o;
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) scene.frame(frameSeconds);
    }
    void seconds(double s) { frames(int(s / frameSeconds + 0.5)); }

    float level(const char* parameter) const { return audioMixer().parameter(parameter).value_or(999); }

    testing::TempFolder folder;
    Scene scene;
    Canvas* canvas = nullptr;
};

}  // namespace ka::test
