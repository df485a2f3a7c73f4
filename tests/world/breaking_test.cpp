// Breaking as the content makes it: the catalogue's crate, bottle and the rest on the bench floor, with their gibs,
// break sounds and effects.
#include <gtest/gtest.h>

#include "game/register.h"
#include "platform/audio/audio_system.h"
#include "platform/content/content_loader.h"
#include "platform/content/scene_loader.h"
#include "platform/core/log.h"
#include "platform/host/asset_stages.h"
#include "platform/physics/physics_world.h"
#include "world/breakable.h"
#include "world/gib_picture.h"
#include "world/global_setting.h"

namespace ka {
namespace {

struct Bench : ::testing::Test {
    static void SetUpTestSuite() {
        registerAllComponents(componentTypes());
        addEngineAssetStages();
    }
    void SetUp() override {
        ContentErrors errors;
        ASSERT_TRUE(loadContent(scene, errors)) << errors.text();
        ASSERT_TRUE(loadScene(scene, "Bench", errors)) << errors.text();
        GlobalSetting::soundEmmiter = Template{scene.findTemplate("Sound Emitter")};
    }
    void TearDown() override { GlobalSetting::restoreClassDefaults(); }

    Object& spawn(const char* entry, glm::vec2 at, glm::vec2 velocity = {0, 0}) {
        Object& o = scene.instantiate(*scene.findTemplate(entry), glm::vec3(at, 0), 0);
        o.sendMessage("ResizeColliders");
        o.get<RigidBody>()->setVelocity(velocity);
        return o;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) scene.frame(1.0f / 60);
    }

    Scene scene;
    PhysicsWorld physics{scene};
    LogCapture log;
};

TEST_F(Bench, ACrateBreaksOnAHardImpactAndNotOnASoftOne) {
    Ref<Object> soft = spawn("Crate", {60, 1}, {0, -3}).ref();
    Ref<Object> hard = spawn("Crate", {70, 1}, {0, -20}).ref();
    frames(30);
    EXPECT_TRUE(soft);
    EXPECT_FALSE(hard);
}

}  // namespace
}  // namespace ka
