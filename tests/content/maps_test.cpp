// Every map as the playground builds it: it loads without a mistake, puts ground under the camera's start, and keeps
// what is dropped on it: crates dropped across it come to rest on its ground, inside its walls, within 10 s. In the
// sea a crate floats at the surface and a metal block sinks.
#include <gtest/gtest.h>

#include "control/map_loader.h"
#include "control/scenes_transition_variables.h"
#include "game/register.h"
#include "platform/content/content_loader.h"
#include "platform/content/scene_loader.h"
#include "platform/core/log.h"
#include "platform/host/asset_stages.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/sprite_renderer.h"

namespace ka {
namespace {

constexpr float restingSpeed = 0.05f;  // units a second
constexpr int tenSeconds = 600;        // frames at 60 a second

class MapsTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerAllComponents(componentTypes());
        addEngineAssetStages();
        ContentErrors errors;
        ASSERT_TRUE(loadContent(scene, errors)) << errors.text();
    }
    void TearDown() override { ScenesTransitionVariables::mapName.clear(); }

    MapLoader& load(const std::string& map) {
        ScenesTransitionVariables::mapName = map;
        ContentErrors errors;
        EXPECT_TRUE(loadScene(scene, "Playground", errors)) << errors.text();
        MapLoader& loader = *scene.findFirst<MapLoader>();
        EXPECT_TRUE(loader.lastLoadedMap) << map;
        return loader;
    }

    /// The ground straight below a point: the first collider tagged "Bound" that a ray down meets.
    std::optional<RaycastHit> groundBelow(glm::vec2 from) {
        for (const RaycastHit& hit : physics.raycastAll(from, {0, -1}, 200, QueryFilter::of(kAllLayers, false)))
            if (hit.collider->object().hasTag("Bound")) return hit;
        return std::nullopt;
    }

    /// As the driver spawns: a copy of the template with its colliders fitted to its scale.
    Ref<Object> drop(const char* entry, glm::vec2 at) {
        Object& o = scene.instantiate(Template{scene.findTemplate(entry)}, glm::vec3(at, 0), 0);
        o.sendMessage("ResizeColliders");
        return o.ref();
    }

    void run(int frames) {
        for (int i = 0; i < frames; ++i) scene.frame(1.0f / 60);
    }

    Scene scene;
    PhysicsWorld physics{scene};
};

TEST_F(MapsTest, EachMapHoldsCratesDroppedAcrossIt) {
    // Drop places run across each map's pan range; the water map's are on the quay and the shore, out of the sea.
    const struct {
        const char* map;
        std::vector<float> dropsAt;  // x
    } maps[] = {{"Default", {2, 14, 20, 30, 37}},       {"Flatgrass", {1, 50, 120, 199}},
                {"Blade", {3, 20.5f, 25, 29.5f, 47}},   {"Mountain", {2, 20.7f, 45.3f, 80, 107.2f, 132.7f, 158}},
                {"Stairs", {2, 20.5f, 55, 88.5f, 108}}, {"Tiny", {0.5f, 6, 11.5f}},
                {"Water", {2, 18, 78.5f, 79.5f}}};
    for (const auto& m : maps) {
        SCOPED_TRACE(m.map);
        LogCapture log;
        MapLoader& loader = load(m.map);
        const glm::vec2 limit = loader.maxCameraPosition;
        const glm::vec3 eye = scene.findWithTag("MainCamera").at(0)->position();
        const auto underCamera = groundBelow(glm::vec2(eye));
        ASSERT_TRUE(underCamera) << "no ground under the camera's start";
        EXPECT_LT(eye.y - underCamera->point.y, 8.0f) << "the ground is in view";

        std::vector<Ref<Object>> crates;
        for (float x : m.dropsAt) {
            const auto ground = groundBelow({x, limit.y - 1});
            ASSERT_TRUE(ground) << "no ground at x = " << x;
            crates.push_back(drop("Crate", ground->point + glm::vec2(0, 3)));
        }
        run(tenSeconds);
        for (size_t i = 0; i < crates.size(); ++i) {
            SCOPED_TRACE("dropped at x = " + std::to_string(m.dropsAt[i]));
            ASSERT_TRUE(crates[i]);
            const glm::vec2 at = crates[i]->position2();
            EXPECT_GT(at.x, 0);
            EXPECT_LT(at.x, limit.x);
            EXPECT_LT(glm::length(crates[i]->get<RigidBody>()->velocity()), restingSpeed);
            const auto ground = groundBelow(at);
            ASSERT_TRUE(ground) << "fell out of the world at " << at.x << ", " << at.y;
            EXPECT_NEAR(at.y - ground->point.y, 0.3f, 0.35f) << "rests on the ground";
        }
        for (const auto& l : log.lines()) EXPECT_TRUE(l.level == LogLevel::Log) << l.text;
    }
}

TEST_F(MapsTest, InTheSeaACrateFloatsAtTheSurfaceAndAMetalBlockSinks) {
    load("Water");
    const Ref<Object> crate = drop("Crate", {40, 22});
    const Ref<Object> block = drop("Metal Block", {44, 22});
    run(tenSeconds);
    ASSERT_TRUE(crate);
    ASSERT_TRUE(block);
    EXPECT_NEAR(crate->position().y, 20, 0.3f) << "floats at the surface";
    EXPECT_NEAR(crate->position().x, 40, 2.0f) << "and stays about where it fell";
    const auto bed = groundBelow(block->position2());
    ASSERT_TRUE(bed);
    EXPECT_LT(block->position().y, 12);
    EXPECT_NEAR(block->position().y - bed->point.y, 0.25f, 0.3f) << "rests on the sea bed";
}

}  // namespace
}  // namespace ka
