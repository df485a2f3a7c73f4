#pragma once
// A test on the game's whole content: every component registered, every template loaded and the bare bench floor as
// the scene. A test fails on any error or exception logged while it ran.
#include <gtest/gtest.h>

#include "game/register.h"
#include "platform/content/content_loader.h"
#include "platform/content/scene_loader.h"
#include "platform/core/log.h"
#include "platform/host/asset_stages.h"
#include "platform/physics/physics_world.h"
#include "world/global_setting.h"
#include "world/properties.h"

namespace ka::testing {

struct ContentFixture : ::testing::Test {
    static void SetUpTestSuite() {
        registerAllComponents(componentTypes());
        addEngineAssetStages();
    }
    void SetUp() override {
        ContentErrors errors;
        ASSERT_TRUE(loadContent(scene, errors)) << errors.text();
        ASSERT_TRUE(loadScene(scene, "Bench", errors)) << errors.text();
    }
    void TearDown() override {
        GlobalSetting::restoreClassDefaults();
        for (const auto& line : log.lines())
            EXPECT_TRUE(line.level != LogLevel::Error && line.level != LogLevel::Exception) << line.text;
    }

    /// A copy of a catalogue template, its colliders fitted to its pictures at once.
    Object& spawn(const char* entry, glm::vec2 at, float angle = 0) {
        Object& o = scene.instantiate(*scene.findTemplate(entry), glm::vec3(at, 0), angle);
        for (const auto& p : o.getAllInChildren<Properties>()) p->ResizeColliders();
        return o;
    }

    Scene scene;
    PhysicsWorld physics{scene};
    LogCapture log;
};

}  // namespace ka::testing
