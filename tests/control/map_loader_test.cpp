// The map loader's table and fallbacks, on the real content: the default when no map was chosen, the later of two
// rows with one key, and a name that the table does not hold.
#include <gtest/gtest.h>

#include "control/map_loader.h"
#include "control/scenes_transition_variables.h"
#include "game/register.h"
#include "platform/content/content_loader.h"
#include "platform/content/scene_loader.h"
#include "platform/core/log.h"
#include "platform/host/asset_stages.h"
#include "platform/physics/physics_world.h"
#include "platform/render/sprite_renderer.h"

namespace ka {
namespace {

// Gives each test a fresh scene with the real content loaded but no game scene opened, so a test
// can load the playground or build a loader with its own table.
class MapLoaderTest : public ::testing::Test {
protected:
    // Component types and asset stages are registered before the content that needs them is
    // loaded. A failed load ends the setup, and the test body is not run.
    void SetUp() override {
        registerAllComponents(componentTypes());
        addEngineAssetStages();
        ContentErrors errors;
        ASSERT_TRUE(loadContent(scene, errors)) << errors.text();
        // The chosen map is static and outlives a test, and loading without a choice writes
        // "Default" into it.
        ScenesTransitionVariables::mapName.clear();
    }
    void TearDown() override { ScenesTransitionVariables::mapName.clear(); }

    Object& camera() { return *scene.findWithTag("MainCamera").at(0); }

    /// A loader built in code, with the camera it moves, so that its table can be anything.
    MapLoader& loaderWith(std::vector<MapLoader::KeyValuePair> rows) {
        // The loader is added before its table and limits are filled in. Holding the creation open
        // lets it start with them in place; by the return after endCreation it has already placed
        // its map.
        scene.beginCreation();
        Object& eye = scene.create("Main Camera");
        eye.tag = "MainCamera";
        eye.setPosition(glm::vec3(1, 2, -10));
        eye.add<Camera>();
        Object& holder = scene.create("Map Loader");
        MapLoader& loader = holder.add<MapLoader>();
        loader.KeyValuePairs = std::move(rows);
        loader.maxCameraPosition = {7, 8};
        scene.endCreation();
        return loader;
    }
    // The camera limit is derived as twice the camera's place, so a camera at (6, 3) gives (12, 6)
    // and shows which row was used.
    MapLoader::KeyValuePair row(const char* key, const char* map, glm::vec3 camera) {
        return {key, {Template{scene.findTemplate(map)}, camera, {camera.x * 2, camera.y * 2}, 0}};
    }

    // The physics world is built on the scene, so the scene has to be declared first; it is then
    // also destroyed last.
    Scene scene;
    PhysicsWorld physics{scene};
};

TEST_F(MapLoaderTest, WithoutAChosenMapLogsNoMapAndBuildsTheDefault) {
    LogCapture log;
    ContentErrors errors;
    ASSERT_TRUE(loadScene(scene, "Playground", errors)) << errors.text();

    bool noMap = false;
    for (const auto& l : log.lines()) noMap = noMap || (l.level == LogLevel::Log && l.text == "No map");
    EXPECT_TRUE(noMap);
    EXPECT_EQ(ScenesTransitionVariables::mapName, "Default");  // stays chosen for later loads
    MapLoader& loader = *scene.findFirst<MapLoader>();
    ASSERT_TRUE(loader.lastLoadedMap);
    EXPECT_EQ(loader.lastLoadedMap->name, "Default(Clone)");
    EXPECT_EQ(loader.lastLoadedMap->position(), glm::vec3(0));
    EXPECT_EQ(camera().position(), glm::vec3(10, 4, -10));
    EXPECT_EQ(loader.maxCameraPosition, glm::vec2(40, 24));
    EXPECT_EQ(loader.maps.size(), 7u);
}

TEST_F(MapLoaderTest, TheLaterOfTwoRowsWithOneKeyIsUsed) {
    ScenesTransitionVariables::mapName = "Tiny";
    MapLoader& loader = loaderWith(
        {row("Tiny", "Tiny", {6, 3, -10}), row("Water", "Water", {1, 1, -10}), row("Tiny", "Flatgrass", {12, 4, -10})});
    ASSERT_TRUE(loader.lastLoadedMap);
    EXPECT_EQ(loader.lastLoadedMap->name, "Flatgrass(Clone)");
    EXPECT_EQ(camera().position(), glm::vec3(12, 4, -10));
    EXPECT_EQ(loader.maxCameraPosition, glm::vec2(24, 8));
    // Three rows but two keys: the second "Tiny" replaces the first.
    EXPECT_EQ(loader.maps.size(), 2u);
}

TEST_F(MapLoaderTest, ANameOutsideTheTablePlacesNothingAndKeepsTheCamera) {
    ScenesTransitionVariables::mapName = "Nowhere";
    const size_t before = scene.objectCount();
    MapLoader& loader = loaderWith({row("Tiny", "Tiny", {6, 3, -10})});
    EXPECT_FALSE(loader.lastLoadedMap);
    // Both objects come from loaderWith itself, so a placed map would raise the count further.
    EXPECT_EQ(scene.objectCount(), before + 2);  // the camera and the loader
    EXPECT_EQ(camera().position(), glm::vec3(1, 2, -10));
    EXPECT_EQ(loader.maxCameraPosition, glm::vec2(7, 8));
    EXPECT_EQ(ScenesTransitionVariables::mapName, "Nowhere");
}

}  // namespace
}  // namespace ka
