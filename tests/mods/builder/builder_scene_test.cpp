/*
 * Checks what happens to a mod around its editing: moving old files into the mods folder, choosing
 * and discarding an object, panning and zooming the workbench, and saving, listing, reopening and
 * overwriting files. Apart from the folder test, the tests run on the loaded builder scene and
 * read results from the statics of ModMenuGlobalSettings, which the fixture restores after each
 * test. Actions are followed by a few frames, since objects are built and removed as the scene
 * runs. The save tests go full circle: an edited object becomes a file in the test's own data
 * folder, and that file is read back or opened as a new object.
 */
#include <filesystem>
#include <fstream>

#include "control/catalogue_holder.h"
#include "interface/open_confirmation.h"
#include "interface/show_debug_text.h"
#include "interface/ui_smooth_slide.h"
#include "mods/mod_file.h"
#include "platform/physics/rigid_body.h"
#include "platform/storage/files.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_text.h"
#include "tests/mods/builder/builder_fixture.h"
#include "world/properties.h"

namespace ka::test {
namespace {

namespace fs = std::filesystem;

// The fallback text makes a comparison with a missing file fail with a readable "<missing>"
// instead of throwing on an empty optional.
std::string contents(const fs::path& file) { return readFile(file, 1 << 20).value_or("<missing>"); }

/// The text of a mod file that parses, told apart by its category.
std::string modText(const char* category) {
    ModObject mod;
    mod.type = "Misc";
    mod.category = category;
    return modFileText(mod);
}

// The three calls work on the same folder, and each starts from what the one before left: nothing
// at all, then an old folder whose files can all move, then one where some must stay.
TEST(ModsFolder, OldModsMoveOverWithoutReplacingAnythingAndTheOldFolderGoesOnlyWhenEmpty) {
    ka::testing::TempFolder data;
    EXPECT_TRUE(ModMenuGlobalSettings::prepareModsFolder(data.path()));
    EXPECT_TRUE(fs::is_directory(data / "Mods")) << "made at the first start";

    // The old folder is "mod", the new one "Mods". Both files here parse and neither name is
    // taken, so the old folder ends up empty.
    data.write("mod/Boat.zuvmod", modText("boat"));
    data.write("mod/Tree.zuvmod", modText("tree"));
    ASSERT_TRUE(ModMenuGlobalSettings::prepareModsFolder(data.path()));
    EXPECT_EQ(contents(data / "Mods" / "Boat.zuvmod"), modText("boat"));
    EXPECT_EQ(contents(data / "Mods" / "Tree.zuvmod"), modText("tree"));
    EXPECT_FALSE(fs::exists(data / "mod")) << "emptied, so removed";

    // One file for each outcome: a name already taken, a file that is no mod, a mod file that does
    // not parse, and one that can move. The first three stay behind, so this time the old folder
    // has to survive the call.
    data.write("mod/Boat.zuvmod", modText("older boat"));
    data.write("mod/notes.txt", "not a mod");
    data.write("mod/Broken.zuvmod", "{ not a mod");
    data.write("mod/Cart.zuvmod", modText("cart"));
    ASSERT_TRUE(ModMenuGlobalSettings::prepareModsFolder(data.path()));
    EXPECT_EQ(contents(data / "Mods" / "Boat.zuvmod"), modText("boat")) << "the newer file is never replaced";
    EXPECT_EQ(contents(data / "Mods" / "Cart.zuvmod"), modText("cart"));
    EXPECT_EQ(contents(data / "mod" / "Boat.zuvmod"), modText("older boat")) << "what could not move stays";
    EXPECT_TRUE(fs::exists(data / "mod" / "notes.txt"));
    EXPECT_TRUE(fs::exists(data / "mod" / "Broken.zuvmod")) << "only mods that parse move";
    EXPECT_FALSE(fs::exists(data / "Mods" / "Broken.zuvmod"));
    // Together with the check on Mods/Cart.zuvmod this shows a move, not a copy.
    EXPECT_FALSE(fs::exists(data / "mod" / "Cart.zuvmod"));
}

TEST_F(BuilderTest, TheRegistryPublishesTheSceneAndResetsTheFileData) {
    EXPECT_TRUE(fs::is_directory(data / "Mods"));
    ASSERT_TRUE(ModMenuGlobalSettings::preview && ModMenuGlobalSettings::worldCanvas && ModMenuGlobalSettings::builder);
    EXPECT_EQ(ModMenuGlobalSettings::physicMaterials.size(), 13u);
    EXPECT_EQ(ModMenuGlobalSettings::physicMaterials.front()->name, "1A Cloth");
    EXPECT_FLOAT_EQ(ModMenuGlobalSettings::defaultCameraSize, 2.5f);
    ASSERT_TRUE(ModMenuGlobalSettings::worldCanvasRectTransform);
    // Colours belong to listed colliders, and no object has been chosen yet.
    EXPECT_TRUE(ModMenuGlobalSettings::colliderColors.empty());

    // Counts the calls to listeners: one reset must tell them exactly once. The custom category is
    // filled first, so that finding it empty afterwards is the work of the reset.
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
    // Set before choosing, to show that starting to edit leaves the file data alone, unlike
    // ResetFileData.
    ModMenuGlobalSettings::customCategory = "kept";
    Object& crate = choose("Crate");
    EXPECT_EQ(crate.parent(), ModMenuGlobalSettings::preview);
    // A static body is not moved by gravity, so the copy stays where it was placed, in the middle
    // of the camera's view.
    EXPECT_EQ(crate.get<RigidBody>()->bodyType, BodyType::Static);
    EXPECT_NEAR(glm::distance(crate.position2(), camera().viewportToWorld({0.5f, 0.5f})), 0, 1e-4);
    EXPECT_EQ(ModMenuGlobalSettings::fileName, "Untitled");
    EXPECT_EQ(ModMenuGlobalSettings::customCategory, "kept");
    EXPECT_TRUE(ModMenuGlobalSettings::canDragCamera);
    EXPECT_EQ(ModMenuGlobalSettings::builder->parent()->get<UISmoothSlide>()->target,
              ModMenuGlobalSettings::builder->parent()->get<UISmoothSlide>()->startPos + glm::vec2(482, 0));

    // This press must be ignored: choose() returns whatever is being edited, which is still the
    // crate.
    choose("Ball");
    EXPECT_EQ(ModMenuGlobalSettings::preview->childCount(), 1u) << "nothing else is chosen while editing";
    EXPECT_EQ(&edited(), &crate);

    ASSERT_TRUE(tabs().thisTab);
    scene.findFirst<DestroyModObject>()->DestroyObject();
    // The discarded object leaves its parent's children once a frame has run, so the count is read
    // after it.
    frames(1);
    EXPECT_EQ(ModMenuGlobalSettings::preview->childCount(), 0u);
    EXPECT_FALSE(tabs().thisTab) << "the tab of the discarded object is closed";
    EXPECT_FALSE(ModMenuGlobalSettings::canDragCamera);
    // The refusal above lasts only while something is edited; after the discard a new object can
    // be chosen.
    choose("Ball");
    EXPECT_TRUE(edited().get<CircleCollider>());
}

TEST_F(BuilderTest, OneFingerPansTheWorkbenchUpToItsLimitAndTwoZoomWithinTheirs) {
    choose("Crate");
    Object& bench = *ModMenuGlobalSettings::preview->parent();
    // 200 pixels right of the middle, at (840, 360), to keep clear of the builder panel on the
    // left, where a finger would not pan.
    const glm::vec2 centre = glm::vec2(screen) / 2.0f + glm::vec2(200, 0);
    down(centre);
    frame();
    for (int i = 1; i <= 10; ++i) {
        moveTo(centre + glm::vec2(-i * 40, 0));
        frame();
    }
    // Ten steps of 40 pixels make 400. At camera size 2.5 the view is 5 units high, so 720 pixels
    // give 144 pixels a unit and the bench has moved about 2.78 units left.
    EXPECT_NEAR(bench.position().x, -400 / 144.0f, 1e-3) << "the content follows the finger";
    // Goes on to 2800 pixels left and 1800 down, about 19.4 and 12.5 units, so both axes pass the
    // limit of 10 and each is held there. The finger's position leaves the screen on the way,
    // which does not matter, since contacts are fed in directly.
    for (int i = 1; i <= 30; ++i) {
        moveTo(centre + glm::vec2(-400 - i * 80.0f, -i * 60.0f));
        frame();
    }
    EXPECT_FLOAT_EQ(bench.position().x, -10);
    EXPECT_FLOAT_EQ(bench.position().y, -10);
    up();
    frames(2);

    // A finger that starts on the builder panel moves nothing.
    frames(30);
    const glm::vec2 onPanel{200, 300};
    // Without this the part below could pass just because the point had missed the panel.
    ASSERT_TRUE(isPointerOverUi(onPanel));
    down(onPanel);
    frame();
    // The bench rests at its left limit, so the finger moves right: a pan of 300 pixels would pull
    // it visibly away from -10, while a move to the left would prove nothing.
    for (int i = 1; i <= 10; ++i) {
        moveTo(onPanel + glm::vec2(i * 30, 0));
        frame();
    }
    up();
    frames(2);
    EXPECT_FLOAT_EQ(bench.position().x, -10);

    // Two fingers far apart moving together zoom in, and stop at the smallest size.
    auto pinch = [&](float from, float to) {
        // Both fingers land before the same frame, so the scene sees two at once and never a
        // single finger that could begin a pan. Each is `from` pixels from the centre, which makes
        // the gap twice that.
        touchInput().contactDown(1, centre - glm::vec2(from, 0));
        touchInput().contactDown(2, centre + glm::vec2(from, 0));
        frame();
        for (int i = 1; i <= 20; ++i) {
            // Moves evenly from one distance to the other: pinch(20, 600) is at 310 after step 10
            // and at 600 after step 20.
            const float d = from + (to - from) * float(i) / 20;
            touchInput().contactMove(1, centre - glm::vec2(d, 0));
            touchInput().contactMove(2, centre + glm::vec2(d, 0));
            frame();
        }
        touchInput().contactUp(1, centre - glm::vec2(to, 0));
        touchInput().contactUp(2, centre + glm::vec2(to, 0));
        frames(2);
    };
    // Spreading the fingers shrinks the camera size, closing them enlarges it. Sixty pinches push
    // well against each limit, 0.1 and 5, and the camera's z goes with the size, from -10 to -20.
    for (int i = 0; i < 60; ++i) pinch(20, 600);
    EXPECT_FLOAT_EQ(camera().size, 0.1f);
    EXPECT_NEAR(camera().object().position().z, -10, 1e-4);
    for (int i = 0; i < 60; ++i) pinch(600, 10);
    EXPECT_FLOAT_EQ(camera().size, 5);
    EXPECT_NEAR(camera().object().position().z, -20, 1e-4);

    // After a pinch, the finger left on the glass does not pan until every finger has been lifted.
    down(centre);  // a tap on the workbench: the next single finger may pan
    frame();
    up();
    frames(2);
    // Panning must be allowed at this point, or the stillness checked at the end would say nothing
    // about the pinch.
    ASSERT_TRUE(scene.findFirst<CameraMovementForModMenu>()->canMoveCamera);
    const glm::vec3 before = bench.position();
    touchInput().contactDown(1, centre - glm::vec2(100, 0));
    touchInput().contactDown(2, centre + glm::vec2(100, 0));
    frame();
    touchInput().contactMove(2, centre + glm::vec2(150, 0));
    frame();
    // Finger 2 lifts while finger 1 stays down, which is the case under test.
    touchInput().contactUp(2, centre + glm::vec2(150, 0));
    frames(2);
    for (int i = 1; i <= 10; ++i) {
        // Finger 1 goes from 100 pixels left of the centre to 200 right of it. It is still down
        // when the test ends; the fixture's reset of the touches clears it.
        touchInput().contactMove(1, centre + glm::vec2(i * 30 - 100, 0));
        frame();
    }
    EXPECT_EQ(glm::vec2(bench.position()), glm::vec2(before)) << "away from the limit, yet still";
}

}  // namespace
}  // namespace ka::test

namespace ka::test {
namespace {

TEST_F(BuilderTest, ASavedModIsListedInRowsOfThreeAndOpensWithItsCollidersAndFileData) {
    choose("Crate");
    colliderTab();
    // The crate comes with a box, so a circle in the reopened object can only have come from the
    // file.
    rows()[0]->dropdown->setValue(int(ColliderShape::Circle));
    frames(3);
    ModMenuGlobalSettings::fileName = "Boat";
    ModMenuGlobalSettings::type = "Misc";
    ModMenuGlobalSettings::category = "Custom";
    ModMenuGlobalSettings::customCategory = "boats";
    ASSERT_TRUE(scene.findFirst<SaveMod>()->Save());
    ASSERT_TRUE(fs::exists(data / "Mods" / "Boat.zuvmod"));
    EXPECT_EQ(ModMenuGlobalSettings::showDebugText->textMesh->text, "Saved") << "on the message strip";
    // Six copies and the original make seven files, hence rows of 3, 3 and 1. "Sea.side" has a dot
    // inside its name to test how labels are cut.
    for (const char* name : {"Raft", "Canoe", "Dinghy", "Barge", "Sea.side", "Tug"})
        fs::copy_file(data / "Mods" / "Boat.zuvmod", data / "Mods" / (std::string(name) + ".zuvmod"));
    // Discards the object and resets the file data, so that the name, category and collider
    // checked later must be read from the file.
    scene.findFirst<DestroyModObject>()->DestroyObject();
    frames(2);
    scene.findFirst<ModMenuGlobalSettings>()->ResetFileData();

    auto& chooser = *scene.findFirst<SelectLoadedPrefab>();
    chooser.Get();
    frames(2);
    std::vector<size_t> perRow;
    std::vector<std::string> labels;
    for (const auto& row : chooser.container->children()) {
        // A row marked destroyed may still be among the children, and counting it would spoil the
        // row sizes.
        if (row->destroyed()) continue;
        perRow.push_back(row->childCount());
        for (const auto& button : row->children())
            labels.push_back(button->getInChildren<SpawnModPrefabLoaded>()->text->text);
    }
    EXPECT_EQ(perRow, (std::vector<size_t>{3, 3, 1}));
    EXPECT_NE(std::find(labels.begin(), labels.end(), "Sea"), labels.end()) << "named up to the first dot";
    // First row, first button, then a fixed path down to the picture. It depends on the order of
    // children in the button's template, so a change there must be followed here.
    const auto picture = chooser.container->child(0)->child(0)->child(0)->child(1)->get<UiImage>();
    ASSERT_TRUE(picture->sprite && picture->sprite->texture);
    EXPECT_GT(picture->sprite->texture->width(), 0) << "the icon the file holds";

    // Finds the button by its full file name, so the order of the list does not matter.
    for (const auto& row : chooser.container->children())
        for (const auto& button : row->children())
            if (auto open = button->getInChildren<SpawnModPrefabLoaded>(); open->fileName == "Boat.zuvmod")
                open->SpawnPrefab();
    frames(2);
    ASSERT_TRUE(ModMenuGlobalSettings::selectedObject);
    EXPECT_TRUE(edited().get<CircleCollider>());
    EXPECT_FALSE(edited().get<BoxCollider>());
    EXPECT_EQ(edited().get<RigidBody>()->bodyType, BodyType::Static);
    EXPECT_EQ(ModMenuGlobalSettings::fileName, "Boat");
    EXPECT_EQ(ModMenuGlobalSettings::customCategory, "boats");
    EXPECT_TRUE(tabs().thisTab) << "the builder opens on its tab";
}

}  // namespace
}  // namespace ka::test

namespace ka::test {
namespace {

// The file itself parses, so it is listed like any other; it fails later, when its texture bytes
// are to become a picture. What was begun by then must be taken away again, leaving the state as
// if nothing had been chosen.
TEST_F(BuilderTest, AModThatCannotBeReadBackLeavesNothingHalfMadeToEdit) {
    ModObject mod;
    mod.type = "Misc";
    mod.mainTexture = {1, 2, 3};  // no picture
    mod.mainTextureWidth = mod.mainTextureHeight = 4;
    data.write("Mods/Bad.zuvmod", modFileText(mod));
    auto& chooser = *scene.findFirst<SelectLoadedPrefab>();
    chooser.Get();
    frames(1);
    // With exactly one file listed, the first button of the first row must be the bad one.
    ASSERT_EQ(chooser.fileNames, std::vector<std::string>{"Bad.zuvmod"});
    chooser.container->child(0)->child(0)->getInChildren<SpawnModPrefabLoaded>()->SpawnPrefab();
    frames(2);
    EXPECT_EQ(ModMenuGlobalSettings::preview->childCount(), 0u);
    EXPECT_FALSE(ModMenuGlobalSettings::selectedObject);
    EXPECT_FALSE(ModMenuGlobalSettings::canDragCamera);
    EXPECT_EQ(ModMenuGlobalSettings::showDebugText->textMesh->text, "This mod cannot be opened");
    EXPECT_TRUE(log.contains("cannot be opened"));
    // Has to come after the check on the log and before the test ends, because TearDown fails the
    // test on any error still recorded.
    log.clear();  // the packer's own report of the bad file
}

}  // namespace
}  // namespace ka::test

namespace ka::test {
namespace {

// The save button writes a new name at once; a name saved before asks, and confirming replaces the file and makes
// the playground forget its copy of the mod, so that the next playground loads the new file. Cancelling keeps both.
TEST_F(BuilderTest, SavingOverAModAsksThenReplacesTheFileAndThePlaygroundsCopy) {
    Object& crate = choose("Crate");
    ModMenuGlobalSettings::fileName = "Tub";
    Object& save = scene.findFirst<SaveMod>()->object();
    // Clicks the button instead of calling Save(), so that the question about an existing name is
    // part of what runs.
    const auto press = [&] {
        save.get<Button>()->click();
        frames(2);
    };
    // Looked up afresh at each use, since an answered window is replaced by a new one at the next
    // press.
    const auto window = [&] { return save.get<OpenConfirmation>()->window(); };
    press();
    ASSERT_TRUE(fs::exists(data / "Mods" / "Tub.zuvmod"));
    EXPECT_FALSE(window()) << "a new name is not asked about";
    const auto first = readModFile("Tub.zuvmod");
    ASSERT_TRUE(first);

    const Ref<Object> loaded = scene.create("Tub").ref();
    // Gives the playground a copy of the mod by hand: an entry with the saved file's id and a live
    // object, so that both can be seen to stay on cancel and go on confirm.
    SpawnButtonsList::modedObjects = {ModedObject{"Tub", first->uniqueId, "", "", "Misc", loaded, nullptr}};
    // Flips one saved property, which tells the old file from the new one.
    crate.get<Properties>()->canBurn = !first->canBurn;
    press();
    ASSERT_TRUE(window());
    EXPECT_EQ(window()->getInChildren<ConfirmationWindowLinks>()->confirmationText->text,
              "A mod of this name is saved already. Save over it?");
    window()->findChild("Window/Cancel")->get<Button>()->click();
    frames(2);
    EXPECT_EQ(readModFile("Tub.zuvmod")->canBurn, first->canBurn) << "cancelled: the file is as it was";
    EXPECT_EQ(SpawnButtonsList::modedObjects.size(), 1u);

    // Holds the answered window; the reference turns false once that window is gone, even though a
    // new one is open.
    const Ref<Object> cancelled = window();
    press();
    EXPECT_FALSE(cancelled) << "the answered window does not pile up";
    window()->findChild("Window/Confirm")->get<Button>()->click();
    frames(2);
    const auto second = readModFile("Tub.zuvmod");
    EXPECT_NE(second->canBurn, first->canBurn) << "the change is in the file";
    // The content is new but the id is carried over, so the mod remains the same mod after being
    // saved over.
    EXPECT_EQ(second->uniqueId, first->uniqueId);
    EXPECT_TRUE(SpawnButtonsList::modedObjects.empty());
    // Either form of removal counts: the reference already empty, or the object marked destroyed.
    EXPECT_TRUE(!loaded || loaded->destroyed()) << "the playground's copy is taken away";
    EXPECT_EQ(ModMenuGlobalSettings::showDebugText->textMesh->text, "Saved");
}

}  // namespace
}  // namespace ka::test
