// The saves page lists the contraption files of the saves folder with their pictures, and the save dialog takes the
// name the player types for the next save.
#include <string>

#include "catalogue_fixture.h"
#include "control/catalogue_holder.h"
#include "control/catalogue_icon.h"
#include "control/save_dialog.h"
#include "platform/content/image_codec.h"
#include "platform/ui/button.h"
#include "platform/ui/text_field.h"
#include "platform/ui/ui_image.h"

namespace ka::test {
namespace {

/// A contraption file as another program would write it: one line, its icon a PNG as a list of byte values.
std::string saveFileWithIcon(int width, int height) {
    // A single opaque colour lets a test compare one pixel exactly, since PNG is lossless.
    Image image(width, height, Rgba8{200, 40, 30, 255});
    std::vector<uint8_t> png;
    EXPECT_TRUE(encodePng(image, png));
    std::string bytes;
    // The comma goes before each value except the first, so the list has no trailing comma. Bytes
    // are written as decimal numbers.
    for (uint8_t b : png) bytes += (bytes.empty() ? "" : ",") + std::to_string(b);
    // The stated size is 64 by 64 whatever the picture measures, so a test can tell which of the
    // two the icon took. Unlike the game's own files it writes 64.0, which the reader must accept
    // too.
    return "{\"icon\":[" + bytes + "],\"iconSize\":{\"x\":64.0,\"y\":64.0},\"saveObjectContainers\":[]}";
}

// Puts files into the saves folder, reloads the playground and looks at the resulting list. Files
// from earlier calls stay in the folder, so a second restart sees them again.
struct SavesPageTest : CatalogueTest {
    /// Writes the files and loads the playground again, as a restart would.
    void restartWith(const std::vector<std::pair<std::string, std::string>>& files) {
        for (const auto& [name, text] : files) data.write("Saves/" + name, text);
        // The folder is read as the scene loads, so the files have to be written first.
        ASSERT_TRUE(engine->loadScene("Playground"));
        frames(2);
    }
    // Looks through every category of the last list and returns the first match. The pointer leads
    // into the list's own storage, so it must not be used after a reload or after adding an entry.
    const SpawnButton* entry(const std::string& name) {
        for (const Category& c : SpawnButtonsList::localSpawnButtonList->back().category)
            for (const SpawnButton& b : c.buttons)
                if (b.name == name) return &b;
        return nullptr;
    }
};

// Mixes good, damaged and unrelated files in one folder. A damaged save is logged by name and left
// out, while a file with another extension is passed over without a log line.
TEST_F(SavesPageTest, ListsReadableFilesWithTheirIconsAndLeavesOutBrokenOnes) {
    restartWith({{"Car.zuvsave", saveFileWithIcon(5, 3)},
                 {"a.b.zuvsave", "{\"iconSize\":{\"x\":64,\"y\":64}}"},
                 {"garbled.zuvsave", "{\"icon\":[137,80,"},
                 {"list.zuvsave", "[1,2,3]"},
                 {"Shouting.ZUVSAVE", saveFileWithIcon(2, 2)},
                 {"notes.txt", "hello"}});

    const SpawnButton* car = entry("Car");
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->path, "Car.zuvsave");
    ASSERT_TRUE(car->Icon && car->Icon->texture);
    // The picture is 5 by 3 and the file states 64 by 64, so a width of 5 shows that the decoded
    // picture decides.
    EXPECT_EQ(car->Icon->texture->width(), 5) << "the picture keeps its own size";
    EXPECT_EQ(car->Icon->texture->height(), 3);
    EXPECT_EQ(car->Icon->texture->image().at(0, 0), (Rgba8{200, 40, 30, 255}));
    EXPECT_EQ(car->Icon->pixelsPerUnit, 100);

    // For a.b.zuvsave the entry is called "a", while its path keeps the full file name needed to
    // load it.
    const SpawnButton* dotted = entry("a");
    ASSERT_NE(dotted, nullptr) << "the name stops at the first dot";
    EXPECT_EQ(dotted->path, "a.b.zuvsave");
    ASSERT_TRUE(dotted->Icon && dotted->Icon->texture);
    EXPECT_EQ(dotted->Icon->texture->width(), 64) << "without a picture the icon is blank at the stated size";

    EXPECT_TRUE(log->contains("Broken save: garbled.zuvsave"));
    EXPECT_TRUE(log->contains("Broken save: list.zuvsave"));
    EXPECT_EQ(entry("garbled"), nullptr);
    EXPECT_EQ(entry("list"), nullptr);
    EXPECT_EQ(entry("Shouting"), nullptr) << "the extension is matched exactly";
    EXPECT_FALSE(log->contains("Shouting"));
    EXPECT_EQ(entry("notes"), nullptr);

    const auto button = catalogueButton("Car");
    ASSERT_TRUE(button.button) << "the entry has a button on the saves page";
    EXPECT_EQ(button.spawner->path, "Car.zuvsave");
    EXPECT_FALSE(button.spawner->GO) << "a saved contraption is rebuilt from its file, never kept";

    // No new files are written, but Car.zuvsave is still in the folder. A list carried over from
    // the previous load would then hold Car twice.
    restartWith({});
    int cars = 0;
    for (const CatalogueEntry& e : catalogueEntries()) cars += e.name == "Car";
    EXPECT_EQ(cars, 1) << "each load lists the folder anew, on top of the authored catalogue";
    EXPECT_EQ(log->count(LogLevel::Exception), 0);
}

// Mirrors the saves page, adds an entry by hand and has the page rebuilt while it is open.
TEST_F(SavesPageTest, ASaveAddedWhileThePageIsShownAppearsAtOnceUnmirrored) {
    restartWith({{"Car.zuvsave", saveFileWithIcon(4, 4)}});
    openPage("Saves");
    menu().Revert();
    frames(30);
    // Confirms that the page really is mirrored beforehand; without this the unmirrored check at
    // the end would prove nothing.
    ASSERT_LT(catalogueButton("Car").button->lossyScale().x, 0);
    const size_t buttons = menu().buttonsGO.size();

    // What the save system does after writing a file: the entry goes into the saves category, the page is rebuilt.
    SpawnButton late{"Late", "Late.zuvsave", catalogueIcon(*scene().findTemplate("Crate")), {}, false};
    SpawnButtonsList::localSpawnButtonList->back().category.back().buttons.push_back(late);
    // The entry must already be in the list at this point, because the page is rebuilt from it.
    menu().UpdateSaves();
    frames(2);

    const auto added = catalogueButton("Late");
    ASSERT_TRUE(added.button);
    EXPECT_TRUE(added.button->activeInHierarchy()) << "the shown page stays shown";
    EXPECT_GT(added.button->localScale().x, 0) << "a rebuilt page starts unmirrored";
    EXPECT_TRUE(catalogueButton("Car").button);
    // One more than before means the old buttons left the list. Had they stayed in it, the count
    // would have grown by the whole new page.
    EXPECT_EQ(menu().buttonsGO.size(), buttons + 1) << "the old page's buttons are forgotten";
    EXPECT_EQ(log->count(LogLevel::Exception), 0);
}

// Types a name, presses Save and reads the name that is stored for the next save. Slashes and dots
// are removed, spaces stay, and an empty name becomes "Untitled".
TEST_F(SavesPageTest, TheDialogTakesTheTypedNameThroughTheNameRule) {
    struct Case {
        const char* typed;
        const char* saved;
    };
    // In the last case the dots and slashes go and the letters remain, so "../../x.zuvsave"
    // becomes "xzuvsave" and can no longer climb out of a folder or carry an extension.
    for (const Case& c :
         {Case{"My Car", "My Car"}, Case{"a/b", "ab"}, Case{"", "Untitled"}, Case{"../../x.zuvsave", "xzuvsave"}}) {
        Object& dialog = scene().instantiate(*scene().findTemplate("Save Dialog"));
        frames(1);
        Object* field = dialog.findChild("Window/Name").get();
        ASSERT_TRUE(field);
        field->get<TextField>()->setText(c.typed);
        // The click handler is called directly, so the test does not depend on where the button is
        // drawn.
        dialog.findChild("Window/Save")->get<Button>()->onClick.invoke();
        EXPECT_EQ(GlobalSetting::saveName, c.saved) << c.typed;
        // A fresh dialog is used for each case, so text typed earlier cannot carry over.
        dialog.destroy();
        frames(1);
    }
}

// Measures the drawn area of the dialog's picture instead of comparing it with a stored image, so
// the check holds for other icon sizes.
TEST_F(SavesPageTest, TheDialogShowsWhatIsSavedAsItStandsTogether) {
    Object& left = scene().instantiate(*scene().findTemplate("Crate"), glm::vec3(0, 5, 0), 0);
    Object& right = scene().instantiate(*scene().findTemplate("Crate"), glm::vec3(3, 5, 0), 0);
    Object& dialog = scene().instantiate(*scene().findTemplate("Save Dialog"));
    frames(1);
    // The left crate is passed twice, as a selection may name an object more than once. The
    // picture must still show two crates with a gap.
    dialog.get<SaveDialog>()->show({left.ref(), right.ref(), left.ref()});
    const auto icon = dialog.findChild("Window/Picture/Icon")->get<UiImage>();
    ASSERT_TRUE(icon->sprite && icon->sprite->texture);
    const Image& picture = icon->sprite->texture->image();
    // The bounds start inside out, so the first drawn pixel sets both corners. If nothing is
    // drawn, hi.x stays at -1 and the check after the loop catches it.
    glm::ivec2 lo(picture.width, picture.height), hi(-1);
    // Marks each column that holds at least one visible pixel, which is how the gap is found
    // later.
    std::vector<bool> column(size_t(picture.width), false);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (picture.at(x, y).a > 0) {
                lo = glm::min(lo, glm::ivec2(x, y));
                hi = glm::max(hi, glm::ivec2(x, y));
                column[size_t(x)] = true;
            }
    ASSERT_GE(hi.x, 0) << "something is drawn";
    EXPECT_GT(hi.x - lo.x, 2 * (hi.y - lo.y)) << "two crates side by side make a wide picture";
    // A single wide shape would pass the width check as well; the empty middle column shows that
    // the crates are apart and centred.
    EXPECT_FALSE(column[size_t(picture.width / 2)]) << "with the gap between them in the middle";
}

}  // namespace
}  // namespace ka::test
