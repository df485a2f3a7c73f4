// The picture a saved contraption carries: the save camera's view of the selection, drawn by the game's renderer.
#include "platform/content/image_codec.h"
#include "platform/render/sprite_renderer.h"
#include "save_fixture.h"

namespace ka::test {
namespace {

/// The playground as the game shows it: drawing on, into an offscreen surface.
struct SaveIconTest : SaveSystemTest {
    void SetUp() override {
        registerAllComponents(componentTypes());
        GlobalSetting::restoreClassDefaults();
        forgetRunTutorialFlags();
        touchInput().reset();
        EngineOptions options = testing::headlessOptions(data);
        options.drawing = true;
        engine = std::make_unique<Engine>(options);
        ASSERT_TRUE(engine->loadContent());
        ASSERT_TRUE(engine->loadScene("Playground"));
        log = std::make_unique<LogCapture>();
        frames(2);
    }
};

TEST_F(SaveIconTest, TheIconIsThePictureOfWhatWasSavedAndNothingMoves) {
    if (!engine->renderer()) GTEST_SKIP() << "no GL context here";
    Object& crate = place("Crate", {10, 2});
    Object& plank = place("Plank", {12, 2}, 90);
    frames(1);
    const glm::vec3 crateAt = crate.position(), plankAt = plank.position();
    ASSERT_TRUE(GlobalSetting::saveCamera);
    const SaveObjectDataContainer file = saves().Build({crate.ref(), plank.ref()});
    EXPECT_EQ(crate.position(), crateAt);
    EXPECT_EQ(plank.position(), plankAt);
    EXPECT_FALSE(GlobalSetting::saveCamera->enabled()) << "the save camera draws only for the picture";

    const auto icon = decodePng(file.icon, 64, 64, nullptr);
    ASSERT_TRUE(icon);
    ASSERT_EQ(icon->width, 64);
    ASSERT_EQ(icon->height, 64);
    // Both objects are in it, side by side on a transparent ground: opaque texels left and right of the middle, the
    // corners clear, and the crate's own colours among them.
    int left = 0, right = 0, corners = 0;
    bool crateColour = false;
    const Image& crateArt = crate.get<SpriteRenderer>()->sprite->texture->image();
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const Rgba8 p = icon->at(x, y);
            if (p.a < 255) continue;
            (x < 32 ? left : right) += 1;
            if ((x < 4 || x > 59) && (y < 4 || y > 59)) ++corners;
            for (const Rgba8& c : crateArt.pixels)
                if (c.a == 255 && c.r == p.r && c.g == p.g && c.b == p.b) crateColour = true;
        }
    EXPECT_GT(left, 20);
    EXPECT_GT(right, 20);
    EXPECT_EQ(corners, 0);
    EXPECT_TRUE(crateColour);
    EXPECT_EQ(errorLines(), 0);
}

}  // namespace
}  // namespace ka::test
