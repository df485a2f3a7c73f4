/*
 * Checks how a YAML description becomes a picture, either from a grid of characters or from
 * drawing steps, with colours looked up by name in a palette. Another part works on real folders:
 * how loadPicture treats a PNG beside or without a description, and which files listPictures
 * returns. Descriptions count y and the pivot from the top, while Image rows and the finished
 * pivot count from the bottom, so expected positions are flipped. The parse helper fixes the file
 * name and palette, which lets the tests look for file and line in the error text.
 */
#include "platform/content/picture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "platform/content/image_codec.h"

namespace ka {
namespace {

// Same values as #0a141e, and light the same as #c8d2dc, which the palette test at the end relies
// on.
constexpr Rgba8 dark{10, 20, 30, 255};
constexpr Rgba8 light{200, 210, 220, 255};
// What a '.' in a grid and the colour name clear come out as, although testPalette lists neither.
constexpr Rgba8 clear{};

// Names are family.shade; the mistakes below include a shade missing from a known family and a
// family that does not exist, which get different messages.
Palette testPalette() {
    Palette palette;
    palette.add("wood.dark", dark);
    palette.add("wood.light", light);
    return palette;
}

// Nothing is read from disk: the path only serves to name the file in errors.
std::optional<Picture> parse(const std::string& text, std::string* error) {
    return parsePicture(text, "pictures/thing.yaml", testPalette(), error);
}

TEST(Picture, GridRowsReadTopToBottomAndThePivotMovesToTheTextureOrigin) {
    std::string error;
    const std::optional<Picture> picture = parse(
        "size: [3, 2]\n"
        "pivot: [1, 0]\n"
        "pixelsPerUnit: 25\n"
        "colours: {d: wood.dark, l: wood.light}\n"
        "grid: |\n"
        "  dl.\n"
        "  ..d\n",
        &error);
    ASSERT_TRUE(picture) << error;
    const Image& image = picture->image;
    ASSERT_EQ(image.width, 3);
    ASSERT_EQ(image.height, 2);
    EXPECT_EQ(image.at(0, 1), dark);  // the first text row is the top row
    EXPECT_EQ(image.at(1, 1), light);
    EXPECT_EQ(image.at(2, 1), clear);
    EXPECT_EQ(image.at(0, 0), clear);
    EXPECT_EQ(image.at(2, 0), dark);
    // The description's pivot [1, 0] is flipped by the height: 2 - 0 = 2.
    EXPECT_EQ(picture->pivot, glm::vec2(1, 2));  // the top edge, counted from the bottom
    EXPECT_EQ(picture->pixelsPerUnit, 25);

    const std::optional<Picture> centred =
        parse("size: [4, 2]\ncolours: {d: wood.dark}\ngrid: |\n  dddd\n  dddd\n", &error);
    ASSERT_TRUE(centred) << error;
    // Without a pivot the centre is used, (4 / 2, 2 / 2), and without pixelsPerUnit the value is
    // 50.
    EXPECT_EQ(centred->pivot, glm::vec2(2, 1));
    EXPECT_EQ(centred->pixelsPerUnit, 50);
}

TEST(Picture, MistakesNameTheFileTheLineAndTheFault) {
    struct Case {
        const char* text;
        const char* where;
        const char* fault;
    };
    const Case cases[] = {
        {"size: [2, 1]\ncolours: {d: wood.drak}\ngrid: |\n  dd\n",
         "thing.yaml:2:", "no colour 'wood.drak' (wood has dark, light)"},
        {"size: [2, 1]\ncolours: {d: stone.dark}\ngrid: |\n  dd\n", "thing.yaml:2:", "no colour family 'stone'"},
        {"size: [2, 2]\ncolours: {d: wood.dark}\ngrid: |\n  dd\n  dx\n",
         "thing.yaml:5:", "'x' in column 2 is not one of the picture's colours"},
        {"size: [2, 2]\ncolours: {d: wood.dark}\ngrid: |\n  dd\n  d\n", "thing.yaml:5:", "row is 1 pixels wide"},
        {"size: [2, 2]\ncolours: {d: wood.dark}\ngrid: |\n  dd\n", "thing.yaml:3:", "1 rows but the size says 2"},
        {"size: [2, 1]\npivto: [1, 1]\ncolours: {d: wood.dark}\ngrid: |\n  dd\n",
         "thing.yaml:2:", "unknown key 'pivto'"},
        {"colours: {d: wood.dark}\ngrid: |\n  dd\n", "thing.yaml:1:", "needs 'size'"},
        {"size: [0, 1]\nsteps: []\n", "thing.yaml:1:", "size is 0, outside 1 to 4096"},
        {"size: [2, 1]\nsteps: [fill: wood.dark]\ngrid: |\n  ..\n", "thing.yaml:1:", "either a 'grid' or"},
        {"size: [2, 1]\nsteps:\n  - fil: wood.dark\n", "thing.yaml:3:", "unknown step 'fil'"},
        {"size: [2, 1]\nsteps:\n  - rect: {at: [0, 0], size: [1, 1], color: wood.dark}\n",
         "thing.yaml:3:", "step 'rect' needs 'colour'"},
        {"size: [2, 1]\nsteps:\n  - line: {from: [0, 0], to: [1, 0], colour: wood.dark, width: 2}\n",
         "thing.yaml:3:", "unknown key 'width' in step 'line'"},
        {"size: [2, 1]\nsteps:\n  - speckle: {colour: wood.dark, density: 1.5}\n",
         "thing.yaml:3:", "density is 1.5, outside 0 to 1"},
        {"size: [2, 1]\nsteps: [fill: wood.dark\n", "thing.yaml:", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(parse(c.text, &error));
        // Looks for parts of the message, so the wording around the place and the fault can change
        // without breaking the test.
        EXPECT_NE(error.find(c.where), std::string::npos) << error;
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
    }
}

TEST(PictureRecipe, StepsDrawInOrderAndATilingCanvasWraps) {
    std::string error;
    // The rect covers x 1 to 2 and y 1 to 2 from the top, which are image rows 2 and 1. The
    // outline comes last and so also follows the edge of the hole the rect cut. The pixel at (4,
    // 2) touches neither the hole nor the canvas edge and keeps the fill.
    const std::optional<Picture> picture = parse(
        "size: [6, 4]\n"
        "steps:\n"
        "  - fill: wood.light\n"
        "  - rect: {at: [1, 1], size: [2, 2], colour: clear}\n"
        "  - line: {from: [0, 3], to: [5, 3], colour: wood.dark}\n"
        "  - outline: wood.dark\n",
        &error);
    ASSERT_TRUE(picture) << error;
    const Image& image = picture->image;  // row 0 is the bottom, which the recipe calls y = 3
    EXPECT_EQ(image.at(1, 1), clear);     // the hole, at y = 2 from the top
    EXPECT_EQ(image.at(2, 2), clear);
    EXPECT_EQ(image.at(0, 0), dark);  // the line along the bottom
    EXPECT_EQ(image.at(5, 0), dark);
    EXPECT_EQ(image.at(3, 2), dark);  // beside the hole: outlined
    EXPECT_EQ(image.at(5, 3), dark);  // the picture's own edge is outlined too
    EXPECT_EQ(image.at(4, 2), light);

    const std::optional<Picture> tiled = parse(
        "size: [4, 4]\n"
        "tile: true\n"
        "steps:\n"
        "  - rect: {at: [3, 3], size: [2, 2], colour: wood.dark}\n",
        &error);
    ASSERT_TRUE(tiled) << error;
    // Columns 3 and 4 wrap to 3 and 0, and the rows do the same, so the 2 x 2 square ends up as
    // one pixel in each corner.
    for (const auto& [x, y] : {std::pair{3, 0}, {0, 0}, {3, 3}, {0, 3}}) EXPECT_EQ(tiled->image.at(x, y), dark);
    EXPECT_EQ(tiled->image.at(1, 1), clear);
}

// Tiling noise must join up at the edges: across the seam, neighbouring columns differ no more than inside.
TEST(PictureRecipe, TilingNoiseHasNoSeam) {
    std::string error;
    const std::optional<Picture> picture = parse(
        "size: [32, 32]\n"
        "tile: true\n"
        "steps:\n"
        "  - noise: {colours: [wood.dark, wood.light], scale: 8, seed: 5}\n",
        &error);
    ASSERT_TRUE(picture) << error;
    const Image& image = picture->image;
    // Counts the places where two columns, or two rows, hold different colours; each comparison
    // adds 0 or 1, so the result lies between 0 and 32.
    auto differences = [&image](int a, int b, bool columns) {
        int count = 0;
        for (int i = 0; i < 32; ++i) {
            count += columns ? image.at(a, i) != image.at(b, i) : image.at(i, a) != image.at(i, b);
        }
        return count;
    };
    for (const bool columns : {true, false}) {
        int worstInside = 0;
        for (int i = 0; i + 1 < 32; ++i) worstInside = std::max(worstInside, differences(i, i + 1, columns));
        // Without this, a picture of a single colour would pass the seam check with 0 against 0.
        EXPECT_GT(worstInside, 0) << "the noise should vary";
        EXPECT_LE(differences(31, 0, columns), worstInside) << (columns ? "left and right" : "top and bottom");
    }
}

// Gives each test an empty folder with a subfolder sub. The write helpers create no folders, so a
// name may only use one that is already there.
class PictureFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // One folder per process and test, so that test runs side by side never share it.
        folder = std::filesystem::temp_directory_path() /
                 ("pictures-" + std::to_string(::getpid()) + "-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears anything left by an interrupted run that had the same process number.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "sub");
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // The temporary stream closes at the end of the statement, so the file is complete before a
    // test loads it; writePng does the same.
    void write(const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; }
    void writePng(const std::string& name, const Image& image) {
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(encodePng(image, bytes));
        std::ofstream(folder / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }

    std::filesystem::path folder;
};

TEST_F(PictureFiles, APngTakesThePlaceOfTheDrawingAndKeepsItsWorldSize) {
    write("box.yaml", "size: [4, 4]\npivot: [1, 1]\nsteps: [fill: wood.dark]\n");
    writePng("box.png", Image(8, 8, light));  // drawn at twice the detail

    std::string error;
    const std::optional<Picture> picture = loadPicture(folder / "box.yaml", testPalette(), &error);
    ASSERT_TRUE(picture) << error;
    EXPECT_EQ(picture->image.width, 8);
    EXPECT_EQ(picture->image.at(0, 0), light);
    // The drawing's pivot is (1, 4 - 1) = (1, 3) from the bottom, and the PNG has twice the
    // pixels, giving (2, 6). Pixels per unit double from 50 to 100, so the width stays 4 / 50 = 8
    // / 100 units.
    EXPECT_EQ(picture->pivot, glm::vec2(2, 6));
    EXPECT_EQ(picture->pixelsPerUnit, 100);

    writePng("sub/alone.png", Image(6, 2, dark));
    const std::optional<Picture> alone = loadPicture(folder / "sub/alone.png", testPalette(), &error);
    ASSERT_TRUE(alone) << error;
    // With no description beside it, the PNG gets its centre as the pivot.
    EXPECT_EQ(alone->pivot, glm::vec2(3, 1));

    write("broken.yaml", "size: [1, 1]\nsteps: [fill: wood.dark]\n");
    write("broken.png", "not a picture");
    // An unreadable PNG does not fall back to the drawing, valid as that is; the error names the
    // PNG rather than the YAML file.
    EXPECT_FALSE(loadPicture(folder / "broken.yaml", testPalette(), &error));
    EXPECT_NE(error.find("broken.png: not a PNG or JPEG picture"), std::string::npos) << error;
}

TEST_F(PictureFiles, ListingGivesOneFilePerPictureAndSkipsThePalette) {
    write("palette.yaml", "wood: {dark: \"#000000\"}\n");
    write("box.yaml", "");
    writePng("box.png", Image(1, 1));
    writePng("sub/alone.png", Image(1, 1));
    write("notes.txt", "");

    // box.yaml stands for itself and box.png, while alone.png has no description and is listed
    // itself. The comparison includes the order.
    const std::vector<std::filesystem::path> expected = {folder / "box.yaml", folder / "sub/alone.png"};
    EXPECT_EQ(listPictures(folder), expected);
}

TEST(Palette, ReadsFamiliesOfShadesAndRefusesMalformedColours) {
    std::string error;
    const std::optional<Palette> palette =
        Palette::parse("wood:\n  dark: \"#0a141e\"\nglass:\n  base: \"#c8d2dc80\"\n", "palette.yaml", &error);
    ASSERT_TRUE(palette) << error;
    // Two hex digits per channel: 0a, 14, 1e are 10, 20, 30. Six digits mean opaque, and a fourth
    // pair is the alpha, 80 being 128.
    EXPECT_EQ(*palette->find("wood.dark"), dark);
    EXPECT_EQ(*palette->find("glass.base"), (Rgba8{200, 210, 220, 128}));
    EXPECT_EQ(palette->find("wood"), nullptr);

    // The first colour is one digit short and the second contains a g. A repeated shade is an
    // error at its second line instead of replacing the first.
    const std::pair<const char*, const char*> mistakes[] = {
        {"wood:\n  dark: \"#0a141\"\n", "palette.yaml:2: wood.dark should be a colour"},
        {"wood:\n  dark: \"#0a141g\"\n", "palette.yaml:2: wood.dark should be a colour"},
        {"wood:\n  dark: \"#0a141e\"\n  dark: \"#000000\"\n", "palette.yaml:3: 'wood.dark' is given twice"},
        {"wood: \"#0a141e\"\n", "palette.yaml:1: family 'wood' should map"},
        {"{}\n", "palette.yaml: the palette holds no colours"},
    };
    for (const auto& [text, message] : mistakes) {
        EXPECT_FALSE(Palette::parse(text, "palette.yaml", &error)) << text;
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace ka
