// The content check: the real content/ folder, with every component type registered, must load without a single
// mistake. A failure lists each one with its file, line and field.
#include <gtest/gtest.h>

#include "game/register.h"
#include "platform/content/assets.h"
#include "platform/content/content_loader.h"
#include "platform/content/layers.h"
#include "platform/content/scene_loader.h"
#include "platform/core/log.h"
#include "platform/host/asset_stages.h"
#include "platform/physics/material.h"
#include "platform/physics/physics_world.h"
#include "platform/storage/files.h"

namespace ka {
namespace {

TEST(ContentCheck, EveryTemplateAndSceneLoadsWithoutAMistake) {
    registerAllComponents(componentTypes());
    addEngineAssetStages();
    ASSERT_TRUE(std::filesystem::is_directory(contentFolder())) << contentFolder();
    Scene scene;
    PhysicsWorld physics(scene);
    LogCapture log;
    ContentErrors errors;
    loadContent(scene, errors);
    for (const auto& file : listFiles(contentFolder() / "scenes", {".yaml"}))
        loadScene(scene, file.stem().string(), errors);
    EXPECT_TRUE(errors.empty()) << errors.size() << " mistakes in content:\n" << errors.text();
    for (const auto& line : log.lines())
        EXPECT_NE(line.level, LogLevel::Exception) << "creating the content's scenes: " << line.text;
}

TEST(ContentCheck, TheNamesGameCodeReliesOnExist) {
    Scene scene;
    ContentErrors errors;
    loadContent(scene, errors);
    for (const char* name :
         {"1A Cloth", "2E Dishes", "3F Flesh", "4H Fruit", "5I Glass", "6G Armour", "7A Fibre", "8G Metal", "9J Paper",
          "AK Rubber", "CL Stock", "DL Wood", "FM Concrete", "Ground", "Cloth", "Flesh", "Projectile"})
        EXPECT_TRUE(assets<PhysicsMaterial>().find(name)) << name;
    auto projectile = assets<PhysicsMaterial>().find("Projectile");
    ASSERT_TRUE(projectile);
    EXPECT_FLOAT_EQ(projectile->friction, 0.01f);
    for (auto [layer, name] : {std::pair{0, "Default"},
                               {4, "Water"},
                               {5, "Interface"},
                               {7, "Projectiles"},
                               {8, "Floating"},
                               {9, "Map"},
                               {31, "NoCollide"}})
        EXPECT_EQ(layerTable().find(name), layer) << name;
    EXPECT_EQ(layerMatrix().maskOf(31), (1u << 9) | (1u << 4));
}

}  // namespace
}  // namespace ka
