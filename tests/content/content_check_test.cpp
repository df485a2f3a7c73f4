// The content check: the real content/ folder, with every component type registered, must load without a single
// mistake. A failure lists each one with its file, line and field.
#include <gtest/gtest.h>

#include "game/register.h"
#include "platform/audio/sound_assets.h"
#include "platform/audio/sound_recipe.h"
#include "platform/content/assets.h"
#include "platform/content/content_loader.h"
#include "platform/content/layers.h"
#include "platform/content/scene_loader.h"
#include "platform/core/log.h"
#include "platform/host/asset_stages.h"
#include "platform/physics/material.h"
#include "platform/physics/physics_world.h"
#include "platform/storage/files.h"
#include "support/temp_folder.h"

namespace ka {
namespace {

// Loads all templates first and then every scene file into one Scene, gathering the mistakes in a
// single list so that one run shows them all.
TEST(ContentCheck, EveryTemplateAndSceneLoadsWithoutAMistake) {
    // Types and asset stages must be known before loading, or the content that names them would be
    // reported as mistaken.
    registerAllComponents(componentTypes());
    addEngineAssetStages();
    ASSERT_TRUE(std::filesystem::is_directory(contentFolder())) << contentFolder();
    Scene scene;
    PhysicsWorld physics(scene);
    // Captures the log from before the first load, because an exception logged while a scene's
    // objects are created does not have to appear in errors.
    LogCapture log;
    ContentErrors errors;
    loadContent(scene, errors);
    // Loading may leave sounds still to be baked; finishing them here brings their mistakes into
    // the same list.
    finishSoundBakes(errors);
    for (const auto& file : listFiles(contentFolder() / "scenes", {".yaml"}))
        loadScene(scene, file.stem().string(), errors);
    EXPECT_TRUE(errors.empty()) << errors.size() << " mistakes in content:\n" << errors.text();
    for (const auto& line : log.lines())
        EXPECT_NE(line.level, LogLevel::Exception) << "creating the content's scenes: " << line.text;
}

// Every sound, baked later or taken from the cache, holds exactly the samples that baking its recipe at once gives.
TEST(ContentCheck, EverySoundSoundsTheSameBakedLaterAndKept) {
    // The new folder holds no sounds, so the first pass has to bake them; the second finds what
    // the first one kept.
    const testing::TempFolder cache;
    setSoundCacheFolder(cache.path());
    for (const char* pass : {"baked", "kept"}) {
        SCOPED_TRACE(pass);
        ContentErrors errors;
        ASSERT_TRUE(loadSounds(contentFolder(), errors)) << errors.text();
        ASSERT_TRUE(finishSoundBakes(errors)) << errors.text();
        const auto recipes = listFiles(contentFolder() / "sounds", {".yaml"}, true);
        // Guards the loop below, which would pass without checking anything if the recipes were
        // not found.
        ASSERT_GT(recipes.size(), 10u);
        for (const auto& file : recipes) {
            const auto clip = assets<AudioClip>().find(file.stem().string());
            ASSERT_TRUE(clip) << file;
            RecipeMistake mistake;
            // The reference result: the recipe is baked directly, past the loader and the cache,
            // and its takes must equal the clip's exactly.
            const auto atOnce = bakeSoundRecipe(*readFile(file, 1 << 20), &mistake);
            ASSERT_TRUE(atOnce) << file << ": " << mistake.message;
            EXPECT_EQ(clip->allTakes(), atOnce->takes) << file;
        }
    }
    // Without files in the cache the second pass would have baked again and shown nothing about
    // kept sounds.
    EXPECT_FALSE(listFiles(cache.path()).empty());
    setSoundCacheFolder({});
}

// Code looks these materials and layers up by name or number, so renaming one in the content must
// fail here.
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
    // Layer 31 meets layers 9 and 4 alone: the mask is 512 + 16 = 528.
    EXPECT_EQ(layerMatrix().maskOf(31), (1u << 9) | (1u << 4));
}

}  // namespace
}  // namespace ka
