/*
 * Checks text at two levels: first shaping, wrapping and cutting as plain calls on a font, then
 * one letter drawn through the renderer. The second test compares the screenshot with the glyph's
 * image in its font page, texel by texel, so blurring, scaling or a fractional position would show
 * as a difference.
 */
#include <gtest/gtest.h>

#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/font.h"
#include "platform/ui/interface_host.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/ui_fixture.h"
#include "platform/ui/ui_text.h"
#include "support/gl_context.h"

namespace ka::test {
namespace {

TEST(TextLayoutTest, ShapesWrapsAndEndsWithAnEllipsis) {
    std::shared_ptr<Font> inter = Font::named("Inter");
    ASSERT_TRUE(inter);
    const float small = inter->width("Knockabout", 20);
    EXPECT_GT(small, 80);
    EXPECT_NEAR(inter->width("Knockabout", 40), 2 * small, 3);  // rasterised at each size, not scaled

    const TextLayout wrapped = layoutText(*inter, "one two three four", {90, 0}, {20, TextAlign::TopLeft, true});
    EXPECT_GE(wrapped.lines.size(), 2u);
    for (const std::string& line : wrapped.lines) EXPECT_LE(inter->width(line, 20), 90);

    const TextLayout cut = layoutText(*inter, "a line far too long for its box", {100, 0}, {20});
    ASSERT_EQ(cut.lines.size(), 1u);
    // The ellipsis is one character but three bytes in UTF-8, hence the last three bytes of the
    // line.
    EXPECT_EQ(cut.lines[0].substr(cut.lines[0].size() - 3), "\xE2\x80\xA6");
    EXPECT_LE(cut.size.x, 100);
}

using CrispText = UiTest;

TEST_F(CrispText, GlyphsLandTexelForTexelOnWholePixels) {
    testing::glWindow();
    screen = {320, 180};
    Camera::screenSize = screen;  // the size the renderer draws at
    Renderer renderer(scene);
    InterfaceHost host(scene, &renderer, input, [this] { return screen; });
    canvas->referenceResolution = {256, 144};  // a scale factor of 1.25: text must still be crisp
    Object& label = scene.create("Label", canvas->objectRef());
    Rect& rect = label.add<Rect>();
    rect.setSizeDelta({100, 40});
    // At 1.25 pixels a unit this shifts the label by 0.375 and 0.25 of a pixel, which drawing has
    // to round away.
    rect.setAnchoredPosition({0.3f, 0.2f});  // off the pixel grid
    UiText& text = label.add<UiText>();
    text.text = "H";
    text.fontSize = 24;
    text.alignment = TextAlign::Centre;
    renderer.draw();
    const Image shot = renderer.screenshot();

    std::shared_ptr<Font> inter = Font::named("Inter");
    const int px = 30;  // 24 units at 1.25 pixels each
    const GlyphImage& glyph = inter->glyph(inter->shape("H", px)[0].glyph, px);
    ASSERT_TRUE(glyph.page);
    // Find the drawn glyph's bottom-left pixel, then compare every texel with the screen.
    glm::ivec2 low(shot.width, shot.height);
    // Takes the least x and the least y separately, so low is the corner of the lit area's
    // bounding box. This counts on a background with no red in it.
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
            if (shot.at(x, y).r > 0) low = glm::min(low, glm::ivec2(x, y));
    const Image& page = glyph.page->image();
    // Adding 0.5 before the conversion cuts off the fraction rounds to the nearest texel, so a
    // small float error in uv can't land one texel short.
    const glm::ivec2 origin = glm::ivec2(glyph.uv.min * float(Font::pageSize) + 0.5f);
    int inked = 0;
    for (int y = 0; y < glyph.size.y; ++y)
        for (int x = 0; x < glyph.size.x; ++x) {
            const uint8_t coverage = page.at(origin.x + x, origin.y + y).a;
            EXPECT_NEAR(shot.at(low.x + x, low.y + y).r, coverage, 1) << x << "," << y;
            inked += coverage > 0;
        }
    // Guards against a match between two blank areas, which would pass the comparison above.
    EXPECT_GT(inked, 50);
}

}  // namespace
}  // namespace ka::test
