#include "platform/render/sprite_assets.h"

#include <gtest/gtest.h>

#include <fstream>

#include "draw_fixture.h"
#include "platform/content/assets.h"
#include "platform/content/image_codec.h"
#include "platform/content/palette.h"
#include "platform/content/picture.h"
#include "support/temp_folder.h"

namespace ka::test {
namespace {

// Content sits beside the test binary, linked there by the build.
std::filesystem::path picturesFolder() {
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error).parent_path() / "content/pictures";
}

Palette gamePalette() {
    std::string error;
    std::optional<Palette> palette = Palette::load(picturesFolder() / paletteFileName, &error);
    EXPECT_TRUE(palette) << error;
    return palette ? *palette : Palette();
}

TEST(SpriteAssets, LoadsEveryPictureOfTheGameWithItsSizeAndPivot) {
    std::vector<std::string> errors;
    ASSERT_TRUE(loadSprites(picturesFolder(), gamePalette(), errors)) << (errors.empty() ? "" : errors.front());

    struct Expected {
        const char* name;
        glm::vec2 size;  // world units
        glm::vec2 pivot;
    };
    for (const Expected& e :
         {Expected{"crate", {0.6f, 0.6f}, {15, 15}}, Expected{"plank", {2, 0.12f}, {50, 3}},
          Expected{"metal_block", {0.5f, 0.5f}, {12.5f, 12.5f}}, Expected{"ball", {0.4f, 0.4f}, {10, 10}}}) {
        std::shared_ptr<Sprite> sprite = assets<Sprite>().find(e.name);
        ASSERT_TRUE(sprite) << e.name;
        EXPECT_EQ(sprite->texture, assets<Texture>().find(e.name)) << e.name;
        EXPECT_NEAR(sprite->size().x, e.size.x, 1e-5f) << e.name;
        EXPECT_NEAR(sprite->size().y, e.size.y, 1e-5f) << e.name;
        EXPECT_EQ(sprite->pivot, e.pivot) << e.name;
    }
    EXPECT_TRUE(assets<Sprite>().find("concrete_floor"));
}

// Pictures baked while the window opens are taken only if nothing under pictures/ changed in between: a picture or
// the palette edited after the bake began is baked again.
TEST(SpriteAssets, PicturesBakedAheadAreTakenOnlyWhenNothingChanged) {
    const testing::TempFolder content;
    content.write("pictures/palette.yaml", "stone:\n  base: \"#5a5a5a\"\n  light: \"#a0a0a0\"\n");
    content.write("pictures/stone.yaml", "size: [2, 1]\ncolours: {s: stone.base}\ngrid: |\n  ss\n");
    auto colourOf = [&] {
        auto texture = assets<Texture>().find("stone");
        return texture ? texture->image().pixels.at(0) : Rgba8{};
    };
    struct Case {
        const char* what;
        const char* file;  // written after the bake began, or nothing
        const char* text;
        Rgba8 expected;
    };
    const Case cases[] = {
        {"unchanged", nullptr, nullptr, {90, 90, 90, 255}},
        {"the picture changed",
         "pictures/stone.yaml",
         "size: [2, 1]\ncolours: {s: stone.light}\ngrid: |\n  ss\n",
         {160, 160, 160, 255}},
        {"the palette changed",
         "pictures/palette.yaml",
         "stone:\n  base: \"#102030\"\n  light: \"#a0a0a0\"\n",
         {16, 32, 48, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        content.write("pictures/stone.yaml", "size: [2, 1]\ncolours: {s: stone.base}\ngrid: |\n  ss\n");
        bakePicturesAhead(content.path());
        if (c.file) content.write(c.file, c.text);
        ContentErrors errors;
        ASSERT_TRUE(loadPictures(content.path(), errors)) << errors.text();
        const Rgba8 got = colourOf();
        EXPECT_EQ(got.r, c.expected.r);
        EXPECT_EQ(got.b, c.expected.b);
        content.write("pictures/palette.yaml", "stone:\n  base: \"#5a5a5a\"\n  light: \"#a0a0a0\"\n");
    }
}

TEST(SpriteAssets, ABrokenPictureIsNamedAndTheRestStillLoad) {
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "sprite_assets_broken";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "more");
    Palette palette;
    palette.add("stone.base", {90, 90, 90, 255});
    std::ofstream(folder / "good_stone.yaml") << "size: [2, 1]\ncolours: {s: stone.base}\ngrid: |\n  ss\n";
    std::ofstream(folder / "bad_stone.yaml") << "size: [2, 1]\ncolours: {s: stone.missing}\ngrid: |\n  ss\n";
    std::ofstream(folder / "more/good_stone.yaml") << "size: [1, 1]\ncolours: {s: stone.base}\ngrid: |\n  s\n";

    std::vector<std::string> errors;
    EXPECT_FALSE(loadSprites(folder, palette, errors));

    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("bad_stone.yaml"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("already taken"), std::string::npos) << errors[1];
    ASSERT_TRUE(assets<Sprite>().find("good_stone"));
    EXPECT_EQ(assets<Sprite>().find("good_stone")->rect, glm::ivec4(0, 0, 2, 1));

    errors.clear();
    EXPECT_FALSE(loadSprites(folder / "absent", palette, errors));
    EXPECT_EQ(errors.size(), 1u);
}

// The game's first objects on the concrete floor, at the look's scale of 50 pixels a unit, drawn and written out as
// a PNG for a person to look at. Pixel-aligned pictures must come out texel for texel.
struct ContentScene : DrawTest {
    static constexpr int width = 320, height = 160;
    static constexpr float pixelsPerUnit = 50;

    ContentScene() {
        std::vector<std::string> errors;
        EXPECT_TRUE(loadSprites(picturesFolder(), gamePalette(), errors));
        Camera::screenSize = {width, height};
        camera->size = height / 2 / pixelsPerUnit;
        camera->object().setPosition(glm::vec2(0, 1.2f));  // the view runs from (-3.2, -0.4) to (3.2, 2.8)
        camera->backgroundColor = {0.1f, 0.11f, 0.13f, 1};
    }

    SpriteRenderer& place(const char* name, glm::vec2 at, float angle = 0) {
        SpriteRenderer& r = put(assets<Sprite>().find(name), glm::vec3(at, 0));
        r.object().setAngle(angle);
        return r;
    }
};

TEST_F(ContentScene, DrawsTheFirstObjectsOnTheFloorTexelForTexel) {
    SpriteRenderer& wall = place("hall_wall", {0, 1.2f});
    wall.drawMode = SpriteDrawMode::Tiled;
    wall.size = {6.4f, 3.2f};
    wall.sortingOrder = -1;
    SpriteRenderer& floor = place("concrete_floor", {0, -0.2f});
    floor.drawMode = SpriteDrawMode::Tiled;
    floor.size = {6.4f, 0.4f};  // five tiles, starting at the view's bottom left
    place("crate", {-2, 0.3f});
    place("crate", {-1.95f, 0.98f}, 12);
    place("metal_block", {-0.8f, 0.25f});
    place("plank", {1.2f, 0.06f});
    place("ball", {1.2f, 0.32f});
    place("ball", {2.6f, 0.2f}).flipX = true;

    const Image shot = drawn();
    std::vector<uint8_t> png;
    ASSERT_TRUE(encodePng(shot, png));
    std::ofstream(std::filesystem::path(::testing::TempDir()) / "knockabout_content_scene.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));

    // The floor: every pixel is its tile's texel, so there is no seam, blur or shift.
    const Image& concrete = assets<Texture>().find("concrete_floor")->image();
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < width; ++x) ASSERT_EQ(shot.at(x, y), concrete.at(x % 64, y)) << x << ", " << y;
    // The crate stands on it with its bottom left at pixel (45, 20), upright; the metal block, 25 pixels wide around
    // its centre, has its left edge on a pixel's middle (107.5) and must still come out whole, shifted by half a pixel
    // one way or the other, never with a column doubled or dropped.
    auto drawnAt = [&](const char* name, glm::ivec2 at) {
        const Image& picture = assets<Texture>().find(name)->image();
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                if (picture.at(x, y).a == 255 && !(shot.at(at.x + x, at.y + y) == picture.at(x, y))) return false;
        return true;
    };
    EXPECT_TRUE(drawnAt("crate", {45, 20}));
    EXPECT_TRUE(drawnAt("metal_block", {107, 20}) || drawnAt("metal_block", {108, 20}));
}

}  // namespace
}  // namespace ka::test
