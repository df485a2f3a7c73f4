// Rounds that miss everything: they leave the world and are gone soon after, whichever way they fly.
#include <gtest/gtest.h>

#include "game/register.h"
#include "items/firearms/projectiles.h"
#include "platform/content/content_loader.h"
#include "platform/content/scene_loader.h"
#include "platform/host/asset_stages.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/object.h"
#include "world/global_setting.h"

namespace ka {
namespace {

// Fires rounds outwards from the edges of the largest map's view and lets time run with nothing in
// their way.
TEST(StrayProjectiles, ARoundThatMissesIsGoneWithinTenSecondsOfLeavingTheLargestMap) {
    registerAllComponents(componentTypes());
    addEngineAssetStages();
    Scene scene;
    PhysicsWorld physics{scene};
    ContentErrors errors;
    ASSERT_TRUE(loadContent(scene, errors)) << errors.text();
    ASSERT_TRUE(loadScene(scene, "Bench", errors)) << errors.text();
    struct Case {
        const char* projectile;
        glm::vec2 from;  // the far corner of the largest map's view, or its near end
        float angle;
    };
    const Case cases[] = {{"Bullet", {245, 125}, 0},
                          {"Bullet", {-25, 5}, 180},
                          {"Bullet", {100, 125}, 90},
                          {"Laser Bolt", {245, 125}, 45}};
    // Held as Refs, which turn empty when their object is destroyed; a plain reference could not
    // be asked afterwards.
    std::vector<Ref<Object>> rounds;
    for (const Case& c : cases) {
        Object& round = scene.instantiate(*scene.findTemplate(c.projectile), glm::vec3(c.from, 0), c.angle);
        // The round keeps an angle of its own besides that of its object, so both are given the
        // same value. Whichever of the two components is present gets it.
        if (Ref<Bullet> bullet = round.get<Bullet>()) bullet->angle = c.angle;
        if (Ref<Laser> laser = round.get<Laser>()) laser->angle = c.angle;
        rounds.push_back(round.ref());
    }
    // 600 frames of a sixtieth of a second make the ten seconds.
    for (int i = 0; i < 600; ++i) scene.frame(1.0f / 60);
    // Rounds were added in the order of the cases, so index k names the right projectile in a
    // failure.
    for (size_t k = 0; k < rounds.size(); ++k) EXPECT_FALSE(rounds[k]) << cases[k].projectile << " " << k;
    GlobalSetting::restoreClassDefaults();
}

}  // namespace
}  // namespace ka
