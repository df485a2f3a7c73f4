// The mods list: a row for every readable mod file, activated or not, and a switch that rewrites only the flag.
#include <gtest/gtest.h>

#include "control/catalogue_holder.h"
#include "mod_fixture.h"
#include "mods/mods_list.h"
#include "platform/storage/data_folder.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "support/content_fixture.h"

namespace ka {
namespace {

// Gives each test a data folder of its own with an empty Mods directory. The data folder setting
// and the list of loaded mods outlive a test, so TearDown() resets both before the base fixture
// goes.
struct ModsListTest : testing::ContentFixture {
    void SetUp() override {
        ContentFixture::SetUp();
        setDataFolder(data.path());
        std::filesystem::create_directories(data / "Mods");
    }
    void TearDown() override {
        setDataFolder({});
        SpawnButtonsList::modedObjects.clear();
        ContentFixture::TearDown();
    }
    void frame() { scene.frame(1.0f / 60); }

    ka::testing::TempFolder data;
};

TEST_F(ModsListTest, RowsShowEveryReadableFileAndTheSwitchRewritesOnlyTheFlag) {
    ModObject on = test::boardMod("on-1"), off = test::boardMod("off-1");
    off.isActivated = false;
    // Filled in so that the two mods differ in more than their flag.
    off.breakable = ModBreakable{};
    ASSERT_TRUE(writeModFile("Off.zuvmod", off));
    ASSERT_TRUE(writeModFile("On.zuvmod", on));
    // The right extension with text that breaks off, then a wrong extension: the first is still
    // listed among the file names, the second is not.
    data.write("Mods/Broken.zuvmod", "{\"icon\":");
    data.write("Mods/Note.txt", "not a mod");
    // Taken before the window opens, as the baseline both for "not rewritten" and for the later
    // switch.
    const std::string offBefore = modFileText(*readModFile("Off.zuvmod"));

    Object& window = scene.instantiate(*scene.findTemplate("Mods Window"), glm::vec3(0), 0);
    window.setActive(true);
    frame();
    frame();
    auto list = window.getInChildren<GetModsList>();
    ASSERT_TRUE(list);
    // The names include the broken file but the rows do not, so the indices differ: Off.zuvmod is
    // name 1 and row 0.
    EXPECT_EQ(list->fileNames, (std::vector<std::string>{"Broken.zuvmod", "Off.zuvmod", "On.zuvmod"}));
    const auto rows = list->container->childPtrs();
    ASSERT_EQ(rows.size(), 2u);  // the broken file gives no row
    auto offRow = rows[0]->get<ModButtonLinks>(), onRow = rows[1]->get<ModButtonLinks>();
    EXPECT_EQ(offRow->text->text, "Off");
    EXPECT_EQ(onRow->text->text, "On");
    EXPECT_FALSE(offRow->toggle->isOn());
    EXPECT_TRUE(onRow->toggle->isOn());
    EXPECT_TRUE(offRow->icon->sprite);
    EXPECT_EQ(readModFile("Off.zuvmod") ? modFileText(*readModFile("Off.zuvmod")) : "", offBefore);  // not rewritten

    // A loaded mod follows its switch too, so the next catalogue leaves it out.
    SpawnButtonsList::modedObjects = {ModedObject{"On", "on-1", "Other", "", "Misc", {}, nullptr}};
    // No frame runs between the switch and the checks, so the file and the loaded mod's flag must
    // both change within this call.
    onRow->toggle->setIsOn(false);
    ModObject expected = on;
    expected.isActivated = false;
    EXPECT_EQ(modFileText(*readModFile("On.zuvmod")), modFileText(expected));
    EXPECT_FALSE(SpawnButtonsList::modedObjects[0].isActivated);
    offRow->toggle->setIsOn(true);
    // Built from the earlier text with one flag changed, so a change to anything else that text
    // holds fails the comparison.
    ModObject expectedOff = *parseModText(offBefore);
    expectedOff.isActivated = true;
    EXPECT_EQ(modFileText(*readModFile("Off.zuvmod")), modFileText(expectedOff));
    EXPECT_FALSE(list->emptyText->activeSelf());

    // Note.txt stays behind, so the empty message has to appear although the folder still holds a
    // file. GetList() is called by hand to read the folder again while the window is open.
    for (const char* name : {"Off.zuvmod", "On.zuvmod", "Broken.zuvmod"}) std::filesystem::remove(data / "Mods" / name);
    list->GetList();
    frame();
    EXPECT_TRUE(list->emptyText->activeSelf());
    log.clear();  // the broken file's warning was meant
}

}  // namespace
}  // namespace ka
