/*
 * Checks the colour pop-up from its parts up: the hexadecimal conversions and the wheel's pixel
 * lookup as plain functions, then the whole window from the content. In the window the preview's
 * colour is the shared state: sliders, an applied code and the wheel change it, and the text field
 * follows within a frame. The preview counts each channel from 0 to 255, while the picker takes
 * and hands back 0 to 1.
 */
#include "interface/color_widgets.h"

#include <gtest/gtest.h>

#include "interface/color_picker.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_field.h"
#include "platform/ui/ui_image.h"
#include "support/content_fixture.h"

namespace ka {
namespace {

TEST(ColorWidgets, TypedCodesAreReadCharacterByCharacter) {
    // In these cases small letters become capitals, G becomes F, # becomes 0, the colon and
    // semicolon are dropped, and short codes are filled with zeros on the right. A code longer
    // than six characters is not cut.
    struct Case {
        const char* typed;
        const char* code;
        glm::vec3 color;
    } cases[] = {
        {"ff8000", "FF8000", {255, 128, 0}}, {"12", "120000", {18, 0, 0}}, {"G9", "F90000", {249, 0, 0}},
        {"#123456", "0123456", {1, 35, 69}}, {"", "000000", {0, 0, 0}},    {"a:b;c", "ABC000", {171, 192, 0}},
    };
    for (const Case& c : cases) {
        const std::string code = HexToColor::cleanCode(c.typed);
        EXPECT_EQ(code, c.code) << c.typed;
        // Only the first six characters are read: 0123456 gives 01, 23 and 45, which are 1, 2 * 16
        // + 3 = 35 and 4 * 16 + 5 = 69.
        const glm::vec3 read(HexToColor::hexPairToInt(code.substr(0, 2)), HexToColor::hexPairToInt(code.substr(2, 2)),
                             HexToColor::hexPairToInt(code.substr(4, 2)));
        EXPECT_EQ(read, c.color) << c.typed;
    }
    EXPECT_EQ(ColorToHex::intToHexPair(0), "00");
    EXPECT_EQ(ColorToHex::intToHexPair(171), "AB");
    EXPECT_EQ(ColorToHex::intToHexPair(300), "FF") << "out of range clamps";
}

TEST(ColorWidgets, TheWheelPixelStaysInsideThePicture) {
    const glm::ivec2 size{400, 400};
    EXPECT_EQ(GetPointerColor::pixelAt({0.5f, 0.5f}, size), glm::ivec2(200, 200));
    // 1 * 400 would be 400, one past the last pixel, so it is held at 399.
    EXPECT_EQ(GetPointerColor::pixelAt({0, 1}, size), glm::ivec2(0, 399));
    EXPECT_EQ(GetPointerColor::pixelAt({-3, 7}, size), glm::ivec2(0, 399));
    // Infinity has to be clamped before the conversion to an integer, which is undefined for it.
    EXPECT_EQ(GetPointerColor::pixelAt({1.0f / 0.0f, -1.0f / 0.0f}, size), glm::ivec2(399, 0));
}

/// The colour pop-up of the game's content on a canvas of 1280 x 720 screen pixels.
struct ColorPickerTest : testing::ContentFixture {
    void SetUp() override {
        ContentFixture::SetUp();
        Object& root = scene.create("Screen");
        root.add<Rect>();
        root.add<Canvas>();
        Object& window = scene.instantiate(*scene.findTemplate("ColorPickerWindow"), root.ref());
        picker = window.get<ColorPicker>();
        // Half a second, enough for the window to finish growing.
        frames(30);
        preview = picker->preview;
        field = window.findChild("Code/Field")->get<TextField>();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) scene.frame(1.0f / 60);
    }
    Ref<ColorPicker> picker;
    Ref<ColorPreview> preview;
    Ref<TextField> field;
};

TEST_F(ColorPickerTest, SlidersFieldAndSwatchFollowEachOther) {
    preview->redSlider->setValue(255);
    preview->greenSlider->setValue(128);
    preview->blueSlider->setValue(0);
    frames(1);
    EXPECT_EQ(field->text(), "FF8000");
    EXPECT_EQ(preview->image->color, glm::vec4(1, 128 / 255.0f, 0, 1));

    field->setText("#123456");
    field->object().get<HexToColor>()->Apply();
    frames(1);
    EXPECT_EQ(preview->color, glm::vec3(1, 35, 69));
    EXPECT_EQ(preview->greenSlider->value(), 35);
    // The # was read as a 0 and pushed the digits one place along, so the final 6 is lost when the
    // field is rewritten from the colour.
    EXPECT_EQ(field->text(), "012345");
}

TEST_F(ColorPickerTest, TheWheelGivesThePixelUnderTheFingerAndItsCentreIsWhite) {
    auto wheel = picker->object().findChild("Wheel");
    auto pointer = wheel->get<GetPointerColor>();
    auto canvas = wheel->getInParent<Canvas>();
    const glm::mat3 toScreen = canvas->toScreen();
    // GetColor takes screen positions, while the corners are in world units. The third coordinate
    // of 1 makes the matrix's shift apply.
    auto screenOf = [&](glm::vec2 world) { return glm::vec2(toScreen * glm::vec3(world, 1)); };
    const auto corners = wheel->get<Rect>()->worldCorners();
    const glm::vec2 centre = (corners[0] + corners[2]) * 0.5f;

    pointer->GetColor(screenOf(centre));
    EXPECT_EQ(pointer->hitPos, glm::vec2(200, 200));
    EXPECT_GE(std::min({preview->color.r, preview->color.g, preview->color.b}), 250) << "white";
    // Just inside the right rim: red, the hue at angle 0.
    pointer->GetColor(screenOf({corners[2].x - 4, centre.y}));
    EXPECT_GT(preview->color.r, 240);
    EXPECT_LT(preview->color.g, 30);
    frames(1);
    EXPECT_EQ(field->text().substr(0, 2), "FF");
    // A finger dragged far past the corner reads the corner pixel, which is outside the disc: the colour stays.
    const glm::vec3 before = preview->color;
    pointer->GetColor(screenOf(corners[2] + glm::vec2(500, 500)));
    EXPECT_EQ(pointer->hitPos, glm::vec2(399, 399));
    EXPECT_EQ(preview->color, before);
}

TEST_F(ColorPickerTest, ApplyHandsBackTheColourAndThePopUpShrinksAwayOnRealTime) {
    EXPECT_EQ(picker->object().localScale(), glm::vec3(1)) << "grown after half a second";
    scene.setTimeScale(0);
    // 0.5 * 255 = 127.5 becomes the whole step 128, so the green handed back is 128 / 255, about
    // 0.502 and not 0.5.
    picker->setColor({1, 0.5f, 0, 1});
    frames(1);
    std::vector<glm::vec4> applied;
    picker->onApply.subscribe([&](glm::vec4 c) { applied.push_back(c); });
    picker->Apply();
    // A second press while the window is going must not hand the colour back again.
    picker->Apply();
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_NEAR(applied[0].g, 128 / 255.0f, 1e-6);
    frames(30);
    EXPECT_FALSE(picker) << "gone once it has shrunk";
}

}  // namespace
}  // namespace ka
