/*
 * Draws quads through a SpriteBatch into an off-screen target, reads the pixels back and compares
 * them with exact colours. Pictures are written into an Atlas, uploaded as page textures, and
 * drawn between begin(), which takes the camera matrix, and end(). The read-back comes after
 * end(). Other cases count draw calls, feed material and mask values through a custom shader, or
 * move the camera.
 */
#include "platform/render/sprite_batch.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/render/atlas.h"
#include "platform/render/atlas_textures.h"
#include "platform/render/builtin_shaders.h"
#include "platform/render/render_target.h"
#include "platform/render/view_projection.h"
#include "support/gl_context.h"

namespace ka {
namespace {

constexpr Rgba8 red{255, 0, 0, 255};
constexpr Rgba8 green{0, 255, 0, 255};
constexpr Rgba8 blue{0, 0, 255, 255};
constexpr Rgba8 white{255, 255, 255, 255};
constexpr Rgba8 clear{0, 0, 0, 0};

// A 64 x 64 pixel target whose camera shows world units 0..64 on both axes, so one unit is one pixel.
struct Canvas {
    static constexpr int size = 64;
    Window& window = testing::glWindow();
    RenderTarget target{size, size};
    ShaderProgram shader = makeSpriteShader();
    SpriteBatch batch;
    Atlas atlas{256};
    AtlasTextures textures;

    // drawn() does not clear, so a test that draws more than once has to clear the target itself
    // between images.
    Canvas() { target.clear(); }
    // Centre 32 and half height 32 at aspect 1 give 32 - 32 = 0 to 32 + 32 = 64 on both axes.
    glm::mat4 camera() const { return orthographicViewProjection({size / 2, size / 2}, size / 2, 1, 0); }

    // Writes into the atlas only; the pixels reach a texture when the atlas is uploaded, which
    // drawn() does.
    AtlasRegion picture(const Image& image) {
        AtlasRegion region = atlas.allocate(image.width, image.height);
        atlas.write(region, image);
        return region;
    }

    // Fills in each quad's uv from its region, so callers give just geometry and tint. The upload
    // comes first because the loop asks for page textures by index.
    Image drawn(const std::vector<std::pair<AtlasRegion, Quad>>& quads) {
        textures.upload(atlas);
        target.bind();
        batch.begin(camera());
        // Binding by value copies each pair, which is what allows the uv to be set although the
        // list is const.
        for (auto [region, quad] : quads) {
            quad.uv = atlas.uv(region);
            batch.draw(shader, textures.texture(atlas.pageOf(region)), quad);
        }
        batch.end();
        return target.read();
    }
};

TEST(SpriteBatch, DrawsPicturesUprightFromTheBottomLeft) {
    Canvas canvas;
    // Bottom row red, top row blue.
    Image picture(2, 2);
    picture.at(0, 0) = picture.at(1, 0) = red;
    picture.at(0, 1) = picture.at(1, 1) = blue;
    AtlasRegion region = canvas.picture(picture);

    Image out = canvas.drawn({{region, Quad::rectangle({0, 0}, {16, 16})}});

    // Two texels over 16 pixels give 8 pixels each: y 4 falls in the bottom texel row and y 12 in
    // the top one. 20 lies outside the quad on either axis.
    EXPECT_EQ(out.at(4, 4), red);
    EXPECT_EQ(out.at(4, 12), blue);
    EXPECT_EQ(out.at(20, 4), clear);
    EXPECT_EQ(out.at(4, 20), clear);
}

TEST(SpriteBatch, PointFilteringKeepsTexelsSharp) {
    Canvas canvas;
    Image checker(2, 2);
    checker.at(0, 0) = checker.at(1, 1) = white;
    checker.at(1, 0) = checker.at(0, 1) = green;
    AtlasRegion region = canvas.picture(checker);

    Image out = canvas.drawn({{region, Quad::rectangle({0, 0}, {64, 64})}});

    // Every pixel is exactly one of the two colours, in the right quadrant, right up to the seams.
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Each texel covers 32 x 32 pixels. White sits at (0, 0) and (1, 1), so a pixel is
            // white when both comparisons agree: (40, 50) gives false == false, white, while (40,
            // 10) gives false == true, green.
            bool whiteQuadrant = (x < 32) == (y < 32);
            ASSERT_EQ(out.at(x, y), whiteQuadrant ? white : green) << x << ", " << y;
        }
    }
}

TEST(SpriteBatch, NeighboursInTheAtlasNeverBleedIn) {
    Canvas canvas;
    // Three solid regions packed side by side; the middle one is drawn, stretched and at odd offsets.
    AtlasRegion left = canvas.picture(Image(3, 3, red));
    AtlasRegion middle = canvas.picture(Image(3, 3, green));
    AtlasRegion right = canvas.picture(Image(3, 3, blue));
    // Bleeding needs neighbours on the same texture; regions on separate pages would let the test
    // pass without proving anything.
    ASSERT_EQ(canvas.atlas.pageOf(left), canvas.atlas.pageOf(right));

    // The fractions move the quad's edges to different places within a pixel. At 0.3 it spans x
    // 1.3 to 57.9, so 3 texels stretch over 56.6 pixels and the outermost samples land close to
    // the region's border.
    for (float offset : {0.0f, 0.3f, 0.5f, 0.77f}) {
        canvas.target.clear();
        Image out = canvas.drawn({{middle, Quad::rectangle({1 + offset, 2 + offset}, {57.6f + offset, 41 + offset})}});
        for (const Rgba8& pixel : out.pixels) {
            // Demands full green or full clear, so a half-blended edge pixel fails just as a red
            // or blue one does.
            ASSERT_TRUE(pixel == green || pixel == clear) << "offset " << offset << ": " << int(pixel.r) << ","
                                                          << int(pixel.g) << "," << int(pixel.b) << "," << int(pixel.a);
        }
    }
}

TEST(SpriteBatch, TintAndTransparencyBlendPremultiplied) {
    Canvas canvas;
    AtlasRegion opaque = canvas.picture(Image(1, 1, white));
    Quad under = Quad::rectangle({0, 0}, {32, 64});
    // The picture is a single white texel, so the tint alone decides the colour drawn.
    under.tint = {0, 0, 255, 255};
    Quad halfRed = Quad::rectangle({16, 0}, {48, 64});
    halfRed.tint = {255, 0, 0, 128};

    // Blue covers x 0 to 32 and half red x 16 to 48, so x 8 shows blue alone, x 24 the overlap and
    // x 40 red alone. Draw order matters, because the second quad is blended over the first.
    Image out = canvas.drawn({{opaque, under}, {opaque, halfRed}});

    EXPECT_EQ(out.at(8, 8), (Rgba8{0, 0, 255, 255}));
    // Half red over blue: red 128, blue 255 x (1 - 128/255).
    EXPECT_EQ(out.at(24, 8), (Rgba8{128, 0, 127, 255}));
    // Half red over the transparent clear: the target holds premultiplied colour.
    EXPECT_EQ(out.at(40, 8), (Rgba8{128, 0, 0, 128}));
}

TEST(SpriteBatch, OneCallPerRunOfTheSamePageAndShader) {
    Canvas canvas;
    // Two 15 x 15 regions cannot share a page of side 16, which forces the second page this test
    // needs.
    Atlas twoPages(16);
    AtlasRegion first = twoPages.allocate(15, 15);
    AtlasRegion second = twoPages.allocate(15, 15);
    ASSERT_NE(twoPages.pageOf(first), twoPages.pageOf(second));
    canvas.textures.upload(twoPages);
    // The indices are page numbers of twoPages, which was uploaded just before; the canvas's own
    // atlas plays no part here.
    TextureId page[2] = {canvas.textures.texture(0), canvas.textures.texture(1)};
    ShaderProgram otherShader = makeSpriteShader();
    Quad quad = Quad::rectangle({0, 0}, {1, 1});

    struct Case {
        const char* name;
        int quads;
        // Both functions take the quad's index and return what that quad is drawn with. They
        // capture the test's locals by reference and so must not outlive them.
        std::function<TextureId(int)> texture;
        std::function<const ShaderProgram*(int)> shader;
        int expectedCalls;
    };
    // A call ends when the page or shader differs from the previous quad's, or when it is full. In
    // the runs of ten, i / 10 % 2 is 0 for 0 to 9, 1 for 10 to 19 and 0 again from 20, so 1000
    // quads make 1000 / 10 = 100 calls.
    const Case cases[] = {
        {"one page, one shader", 1000, [&](int) { return page[0]; }, [&](int) { return &canvas.shader; }, 1},
        {"alternating pages", 1000, [&](int i) { return page[i % 2]; }, [&](int) { return &canvas.shader; }, 1000},
        {"pages in runs of ten", 1000, [&](int i) { return page[i / 10 % 2]; }, [&](int) { return &canvas.shader; },
         100},
        {"alternating shaders", 10, [&](int) { return page[0]; },
         [&](int i) { return i % 2 ? &otherShader : &canvas.shader; }, 10},
        {"more quads than one call holds", SpriteBatch::maxQuadsPerCall + 1, [&](int) { return page[0]; },
         [&](int) { return &canvas.shader; }, 2},
    };
    canvas.target.bind();
    for (const Case& c : cases) {
        // The cases share one batch, so the counters must start afresh or each case would add to
        // the one before.
        canvas.batch.newFrame();
        canvas.batch.begin(canvas.camera());
        for (int i = 0; i < c.quads; ++i) canvas.batch.draw(*c.shader(i), c.texture(i), quad);
        // The last run has no following quad to close it, so the counts are read after end().
        canvas.batch.end();
        EXPECT_EQ(canvas.batch.frameStats().drawCalls, c.expectedCalls) << c.name;
        EXPECT_EQ(canvas.batch.frameStats().quads, c.quads) << c.name;
    }
}

TEST(SpriteBatch, MaterialParametersAndMaskReachTheShader) {
    Canvas canvas;
    // A shader that shows the material vector as colour, times the mask.
    const char* fragment = R"(#version 300 es
precision highp float;
uniform sampler2D u_mask;
in highp vec2 v_maskUv;
in vec4 v_material;
out vec4 o_colour;
void main() { o_colour = v_material * texture(u_mask, v_maskUv); }
)";
    // Fragment inputs are linked by name to the vertex shader's outputs, so v_maskUv and
    // v_material must keep matching spriteVertexSource in name and type.
    ShaderProgram materialShader("material view", spriteVertexSource, fragment);
    Image maskPicture(2, 1);
    maskPicture.at(0, 0) = white;
    maskPicture.at(1, 0) = clear;
    AtlasRegion mask = canvas.picture(maskPicture);
    canvas.textures.upload(canvas.atlas);

    Quad quad = Quad::rectangle({0, 0}, {64, 64});
    quad.material = {0.25f, 0.5f, 0.75f, 1.0f};
    quad.maskUv = canvas.atlas.uv(mask);
    canvas.target.bind();
    canvas.batch.begin(canvas.camera());
    // The fragment shader does not sample the sprite texture, so 0 is passed for it; the mask's
    // page goes in as the last argument.
    canvas.batch.draw(materialShader, 0, quad, canvas.textures.texture(canvas.atlas.pageOf(mask)));
    canvas.batch.end();
    Image out = canvas.target.read();

    // The left half samples the white mask texel: 0.25 x 255 = 63.75 rounds to 64, 127.5 to 128
    // and 191.25 to 191. The right half is multiplied by zero.
    EXPECT_EQ(out.at(10, 30), (Rgba8{64, 128, 191, 255}));
    EXPECT_EQ(out.at(50, 30), clear);
}

TEST(SpriteBatch, CameraCentreHeightAndAngle) {
    Canvas canvas;
    canvas.textures.upload(canvas.atlas);
    struct Case {
        glm::vec2 centre;
        float halfHeight, angle;
        glm::ivec2 expectedPixel;  // where the world unit square at (10, 0) shows
    };
    // The target is 64 pixels square and the square is 1 unit wide.
    const Case cases[] = {
        {{10, 0}, 32, 0, {32, 32}},  // its corner at the centre
        {{0, 0}, 32, 0, {42, 32}},   // 10 units right of centre, 1 pixel a unit
        {{0, 0}, 16, 0, {53, 33}},   // 2 pixels a unit
        {{0, 0}, 32, 90, {32, 21}},  // camera turned left: what was right of it is now below
    };
    for (const Case& c : cases) {
        canvas.target.clear();
        canvas.batch.begin(orthographicViewProjection(c.centre, c.halfHeight, 1, c.angle));
        // With texture 0 and the default tint the square is expected to come out plain white,
        // which the check below relies on.
        canvas.batch.draw(canvas.shader, 0, Quad::rectangle({10, 0}, {11, 1}));
        canvas.batch.end();
        Image out = canvas.target.read();
        EXPECT_EQ(out.at(c.expectedPixel.x, c.expectedPixel.y), white)
            << c.centre.x << "," << c.centre.y << " h " << c.halfHeight << " angle " << c.angle;
    }
}

}  // namespace
}  // namespace ka
