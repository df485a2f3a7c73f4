#pragma once
// The builder scene as the game loads it, on the whole content, with a data folder of the test's own, a 1280 x 720
// screen and fingers fed through the process's touches one frame at a time. A test fails on any error or exception
// logged while it ran.
#include <gtest/gtest.h>

#include <vector>

#include "game/register.h"
#include "mods/builder/builder_scene.h"
#include "mods/builder/collider_list.h"
#include "mods/builder/mod_menu_global_settings.h"
#include "platform/content/content_loader.h"
#include "platform/content/scene_loader.h"
#include "platform/core/log.h"
#include "platform/host/asset_stages.h"
#include "platform/input/touch_input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/object.h"
#include "platform/storage/data_folder.h"
#include "platform/ui/rect.h"
#include "support/temp_folder.h"
#include "world/global_setting.h"

namespace ka::test {

struct BuilderTest : ::testing::Test {
    static constexpr float frameSeconds = 1.0f / 60;
    static constexpr glm::ivec2 screen{1280, 720};

    static void SetUpTestSuite() {
        registerAllComponents(componentTypes());
        addEngineAssetStages();
    }
    void SetUp() override {
        setDataFolder(data.path());
        Camera::screenSize = screen;
        touchInput().reset();
        ContentErrors errors;
        ASSERT_TRUE(loadContent(scene, errors)) << errors.text();
        ASSERT_TRUE(loadScene(scene, "ModBuilder", errors)) << errors.text();
        frames(2);
    }
    void TearDown() override {
        scene.clear();
        touchInput().reset();
        ModMenuGlobalSettings::restoreClassDefaults();
        GlobalSetting::restoreClassDefaults();
        setDataFolder({});
        for (const auto& line : log.lines())
            EXPECT_TRUE(line.level != LogLevel::Error && line.level != LogLevel::Exception) << line.text;
    }

    void frame() {
        now += frameSeconds;
        touchInput().beginFrame(now);
        scene.frame(frameSeconds);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    Camera& camera() const { return *ModMenuGlobalSettings::mainCamera; }
    Object& edited() const { return *ModMenuGlobalSettings::selectedObject; }

    /// Starts editing a copy of a built-in object, as its chooser button does.
    Object& choose(const char* entry) {
        Object& button = scene.create("Button");
        auto& spawn = button.add<SpawnModPrefab>();
        spawn.prefabToSpawn = Template{scene.findTemplate(entry)};
        spawn.SpawnPrefab();
        frames(2);
        return edited();
    }
    OpenBuilderPrefab& tabs() const { return *scene.findFirst<OpenBuilderPrefab>(); }
    /// Opens the collider tab and lets its rows and their panels and boxes be built.
    CollidersInObject& colliderTab() {
        tabs().ChangeTab(0);
        frames(4);
        return *tabs().thisTab->getInChildren<CollidersInObject>();
    }
    std::vector<SelectColliderSettingsByDropdown*> rows() {
        std::vector<SelectColliderSettingsByDropdown*> out;
        for (const auto& row : colliderTab_().object().children())
            if (!row->destroyed())
                if (auto c = row->getInChildren<SelectColliderSettingsByDropdown>()) out.push_back(c.get());
        return out;
    }

    // Fingers, in screen pixels.
    void down(glm::vec2 at) { touchInput().contactDown(1, finger = at); }
    void moveTo(glm::vec2 at) { touchInput().contactMove(1, finger = at); }
    void up() { touchInput().contactUp(1, finger); }

    ka::testing::TempFolder data;
    Scene scene;
    PhysicsWorld physics{scene};
    LogCapture log;
    double now = 0;
    glm::vec2 finger{0};

private:
    CollidersInObject& colliderTab_() const { return *tabs().thisTab->getInChildren<CollidersInObject>(); }
};

}  // namespace ka::test
