// The barrel look as drawn: the picture turns through its own height by "_Offset" y, a barrel a unit, wherever the
// atlas keeps it and however the sprite is turned, and glows by "_Intensivity".
#include "items/firearms/barrel_shader.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "../platform/render/draw_fixture.h"
#include "items/firearms/spinning_barrels.h"
#include "platform/render/material.h"

namespace ka {
namespace {

struct BarrelShader : test::DrawTest {
    static constexpr int texel = 8;  // screen pixels a texel
    BarrelShader() { addBarrelShaders(renderer); }

    /// Four bands, one a barrel, bottom to top: red, green, blue, yellow; two texels wide.
    static Image bands() {
        Image image(2, 4, test::red);
        const std::array<Rgba8, 4> colours{test::red, test::green, test::blue, test::yellow};
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 2; ++x) image.at(x, y) = colours[size_t(y)];
        return image;
    }

    SpriteRenderer& barrels(float angle) {
        // Another picture first, so that the barrels do not start at the atlas page's corner.
        put(sprite(test::markedPicture(), {0, 0}, 1), {60, 60, 0});
        SpriteRenderer& r = put(sprite(bands(), {1, 2}, 1.0f / texel), {32, 32, 0});
        r.object().setAngle(angle);
        material = std::make_shared<Material>();
        material->shader = barrelShaderName;
        material->vertexFloats = {"_Offset.y", "_Offset.x", material_key::glow, "_Barrels"};
        material->setFloat("_Barrels", 4);
        r.material = material;
        return r;
    }

    /// The colours down the middle of the picture's height, its bottom band first.
    std::array<Rgba8, 4> alongTheHeight(float offset, bool turned) {
        material->setVector(barrel_key::offset, {0, offset, 0, 0});
        const Image image = drawn();
        std::array<Rgba8, 4> out{};
        for (int band = 0; band < 4; ++band) {
            const int along = 32 - 2 * texel + band * texel + texel / 2;
            out[size_t(band)] = turned ? image.at(64 - along, 32) : image.at(32, along);
        }
        return out;
    }

    std::shared_ptr<Material> material;
};

/// The bands by their hue, as the still round shading of the barrels makes each row lighter or darker.
std::string text(const std::array<Rgba8, 4>& colours) {
    std::string out;
    for (const Rgba8& c : colours) {
        const bool r = c.r > 100, g = c.g > 100, b = c.b > 100;
        out += r && g && !b    ? "yellow "
               : r && !g && !b ? "red "
               : g && !r && !b ? "green "
               : b && !r && !g ? "blue "
                               : "? ";
    }
    return out;
}

void turnsOneBarrelAUnitAndComesRoundAgain(BarrelShader& t, float angle) {
    t.barrels(angle);
    const bool turned = angle != 0;
    const auto still = t.alongTheHeight(0, turned);
    EXPECT_EQ(text(still), text({test::red, test::green, test::blue, test::yellow})) << "at rest as drawn";
    const auto once = t.alongTheHeight(1, turned);
    EXPECT_EQ(text(once), text({test::green, test::blue, test::yellow, test::red})) << "on by one barrel";
    EXPECT_EQ(text(t.alongTheHeight(4, turned)), text(still)) << "a whole turn";
    EXPECT_EQ(text(t.alongTheHeight(-3, turned)), text(once)) << "backwards";
}

TEST_F(BarrelShader, TheBandsTurnOneBarrelAUnitOfOffsetAndComeRoundAgain) {
    turnsOneBarrelAUnitAndComesRoundAgain(*this, 0);
}

TEST_F(BarrelShader, TheBandsTurnAlongThePicturesOwnHeightWhenTheSpriteIsTurned) {
    turnsOneBarrelAUnitAndComesRoundAgain(*this, 90);
}

TEST_F(BarrelShader, AHotBarrelGlowsTowardWhite) {
    barrels(0);
    const Rgba8 cold = alongTheHeight(0, false)[1];
    material->setFloat(material_key::glow, 3);
    const Rgba8 hot = alongTheHeight(0, false)[1];
    EXPECT_GT(hot.r, 200) << int(hot.r);
    EXPECT_GT(int(hot.r) + hot.g + hot.b, int(cold.r) + cold.g + cold.b + 200);
}

}  // namespace
}  // namespace ka
