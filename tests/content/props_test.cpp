// The first props as the content makes them: each one spawns, lives for five seconds without a logged mistake, and
// weighs what its material and area say.
#include <gtest/gtest.h>

#include "game/register.h"
#include "platform/content/content_loader.h"
#include "platform/content/scene_loader.h"
#include "platform/core/log.h"
#include "platform/host/asset_stages.h"
#include "platform/physics/physics_world.h"

namespace ka {
namespace {

TEST(Props, EachSpawnsLivesAndWeighsItsArea) {
    registerAllComponents(componentTypes());
    addEngineAssetStages();
    Scene scene;
    PhysicsWorld physics(scene);
    LogCapture log;
    ContentErrors errors;
    ASSERT_TRUE(loadContent(scene, errors)) << errors.text();
    ASSERT_TRUE(loadScene(scene, "Bench", errors)) << errors.text();
    const struct {
        const char* name;
        float mass;
    } props[] = {{"Crate", 0.36f * 12.8f},
                 {"Plank", 0.24f * 12.8f},
                 {"Metal Block", 0.25f * 31.2f},
                 {"Ball", 3.1415927f * 0.04f * 16.8f}};
    std::vector<Ref<Object>> spawned;
    float x = 90;
    for (const auto& p : props) {
        auto t = scene.findTemplate(p.name);
        ASSERT_TRUE(t) << p.name;
        for (float scaleX : {1.0f, -1.0f}) {
            Object& o = scene.instantiate(*t, glm::vec3(x += 3, 1, 0), 0);
            o.setLocalScale({scaleX, 1, 1});
            o.sendMessage("ResizeColliders");  // as spawning does
            spawned.push_back(o.ref());
        }
    }
    for (int i = 0; i < 300; ++i) scene.frame(1.0f / 60);
    for (size_t i = 0; i < spawned.size(); ++i) {
        ASSERT_TRUE(spawned[i]);
        EXPECT_NEAR(spawned[i]->get<RigidBody>()->mass(), props[i / 2].mass, 1e-3) << props[i / 2].name;
        EXPECT_GT(spawned[i]->position().y, 0) << props[i / 2].name << " rests on the floor";
    }
    for (const auto& l : log.lines()) EXPECT_TRUE(l.level == LogLevel::Log || l.level == LogLevel::Warning) << l.text;
}

}  // namespace
}  // namespace ka
