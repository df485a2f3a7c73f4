#include <filesystem>
#include <fstream>

#include "interface/ui_smooth_slide.h"
#include "platform/physics/rigid_body.h"
#include "platform/storage/files.h"
#include "tests/mods/builder/builder_fixture.h"

namespace ka::test {
namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& file) { return readFile(file, 1 << 20).value_or("<missing>"); }

TEST(ModsFolder, OldModsMoveOverWithoutReplacingAnythingAndTheOldFolderGoesOnlyWhenEmpty) {
    ka::testing::TempFolder data;
    EXPECT_TRUE(ModMenuGlobalSettings::prepareModsFolder(data.path()));
    EXPECT_TRUE(fs::is_directory(data / "Mods")) << "made at the first start";

    data.write("mod/Boat.zuvmod", "old boat");
    data.write("mod/Tree.zuvmod", "old tree");
    ASSERT_TRUE(ModMenuGlobalSettings::prepareModsFolder(data.path()));
    EXPECT_EQ(contents(data / "Mods" / "Boat.zuvmod"), "old boat");
    EXPECT_EQ(contents(data / "Mods" / "Tree.zuvmod"), "old tree");
    EXPECT_FALSE(fs::exists(data / "mod")) << "emptied, so removed";

    data.write("mod/Boat.zuvmod", "older boat");
    data.write("mod/notes.txt", "not a mod");
    data.write("mod/Cart.zuvmod", "old cart");
    ASSERT_TRUE(ModMenuGlobalSettings::prepareModsFolder(data.path()));
    EXPECT_EQ(contents(data / "Mods" / "Boat.zuvmod"), "old boat") << "the newer file is never replaced";
    EXPECT_EQ(contents(data / "Mods" / "Cart.zuvmod"), "old cart");
    EXPECT_EQ(contents(data / "mod" / "Boat.zuvmod"), "older boat") << "what could not move stays";
    EXPECT_TRUE(fs::exists(data / "mod" / "notes.txt"));
    EXPECT_FALSE(fs::exists(data / "mod" / "Cart.zuvmod"));
}

TEST_F(BuilderTest, TheRegistryPublishesTheSceneAndResetsTheFileData) {
    EXPECT_TRUE(fs::is_directory(data / "Mods"));
    ASSERT_TRUE(ModMenuGlobalSettings::preview && ModMenuGlobalSettings::worldCanvas && ModMenuGlobalSettings::builder);
    EXPECT_EQ(ModMenuGlobalSettings::physicMaterials.size(), 13u);
    EXPECT_EQ(ModMenuGlobalSettings::physicMaterials.front()->name, "1A Cloth");
    EXPECT_FLOAT_EQ(ModMenuGlobalSettings::defaultCameraSize, 2.5f);
    ASSERT_TRUE(ModMenuGlobalSettings::worldCanvasRectTransform);
    EXPECT_TRUE(ModMenuGlobalSettings::colliderColors.empty());

    int told = 0;
    ModMenuGlobalSettings::onResetValues.subscribe([&] { ++told; });
    ModMenuGlobalSettings::customCategory = "boats";
    scene.findFirst<ModMenuGlobalSettings>()->ResetFileData();
    EXPECT_EQ(told, 1);
    EXPECT_EQ(ModMenuGlobalSettings::fileName, "Untitled");
    EXPECT_EQ(ModMenuGlobalSettings::type, "Misc");
    EXPECT_EQ(ModMenuGlobalSettings::category, "Other");
    EXPECT_EQ(ModMenuGlobalSettings::customCategory, "");
    EXPECT_FALSE(ModMenuGlobalSettings::iconSprite);
}

TEST_F(BuilderTest, ChoosingAnObjectEditsAStillCopyUntilItIsDiscardedWithItsTab) {
    ModMenuGlobalSettings::customCategory = "kept";
    Object& crate = choose("Crate");
    EXPECT_EQ(crate.parent(), ModMenuGlobalSettings::preview);
    EXPECT_EQ(crate.get<RigidBody>()->bodyType, BodyType::Static);
    EXPECT_NEAR(glm::distance(crate.position2(), camera().viewportToWorld({0.5f, 0.5f})), 0, 1e-4);
    EXPECT_EQ(ModMenuGlobalSettings::fileName, "Untitled");
    EXPECT_EQ(ModMenuGlobalSettings::customCategory, "kept");
    EXPECT_TRUE(ModMenuGlobalSettings::canDragCamera);
    EXPECT_EQ(ModMenuGlobalSettings::builder->parent()->get<UISmoothSlide>()->target,
              ModMenuGlobalSettings::builder->parent()->get<UISmoothSlide>()->startPos + glm::vec2(482, 0));

    choose("Ball");
    EXPECT_EQ(ModMenuGlobalSettings::preview->childCount(), 1u) << "nothing else is chosen while editing";
    EXPECT_EQ(&edited(), &crate);

    ASSERT_TRUE(tabs().thisTab);
    scene.findFirst<DestroyModObject>()->DestroyObject();
    frames(1);
    EXPECT_EQ(ModMenuGlobalSettings::preview->childCount(), 0u);
    EXPECT_FALSE(tabs().thisTab) << "the tab of the discarded object is closed";
    EXPECT_FALSE(ModMenuGlobalSettings::canDragCamera);
    choose("Ball");
    EXPECT_TRUE(edited().get<CircleCollider>());
}

TEST_F(BuilderTest, OneFingerPansTheWorkbenchUpToItsLimitAndTwoZoomWithinTheirs) {
    choose("Crate");
    Object& bench = *ModMenuGlobalSettings::preview->parent();
    const glm::vec2 centre = glm::vec2(screen) / 2.0f + glm::vec2(200, 0);
    down(centre);
    frame();
    for (int i = 1; i <= 10; ++i) {
        moveTo(centre + glm::vec2(-i * 40, 0));
        frame();
    }
    EXPECT_NEAR(bench.position().x, -400 / 144.0f, 1e-3) << "the content follows the finger";
    for (int i = 1; i <= 30; ++i) {
        moveTo(centre + glm::vec2(-400 - i * 80.0f, -i * 60.0f));
        frame();
    }
    EXPECT_FLOAT_EQ(bench.position().x, -10);
    EXPECT_FLOAT_EQ(bench.position().y, -10);
    up();
    frames(2);

    // Two fingers far apart moving together zoom in, and stop at the smallest size.
    auto pinch = [&](float from, float to) {
        touchInput().contactDown(1, centre - glm::vec2(from, 0));
        touchInput().contactDown(2, centre + glm::vec2(from, 0));
        frame();
        for (int i = 1; i <= 20; ++i) {
            const float d = from + (to - from) * float(i) / 20;
            touchInput().contactMove(1, centre - glm::vec2(d, 0));
            touchInput().contactMove(2, centre + glm::vec2(d, 0));
            frame();
        }
        touchInput().contactUp(1, centre - glm::vec2(to, 0));
        touchInput().contactUp(2, centre + glm::vec2(to, 0));
        frames(2);
    };
    for (int i = 0; i < 60; ++i) pinch(20, 600);
    EXPECT_FLOAT_EQ(camera().size, 0.1f);
    EXPECT_NEAR(camera().object().position().z, -10, 1e-4);
    for (int i = 0; i < 60; ++i) pinch(600, 10);
    EXPECT_FLOAT_EQ(camera().size, 5);
    EXPECT_NEAR(camera().object().position().z, -20, 1e-4);
}

}  // namespace
}  // namespace ka::test
