/*
 * Follows pixels from an Atlas through AtlasTextures to the GPU, and in one test on to a rendered
 * target. Each upload call brings the textures up to date with the pages and reports how many
 * transfers and pixels that took, which is what most checks here count. The GL window has to exist
 * before any texture, shader or target is made.
 */
#include "platform/render/atlas_textures.h"

#include <gtest/gtest.h>

#include "platform/render/builtin_shaders.h"
#include "platform/render/render_target.h"
#include "platform/render/sprite_batch.h"
#include "platform/render/view_projection.h"
#include "support/gl_context.h"

namespace ka {
namespace {

constexpr Rgba8 red{255, 0, 0, 255};
constexpr Rgba8 yellow{255, 255, 0, 255};

TEST(AtlasTextures, SendsNewPagesWholeThenOnlyWhatChanged) {
    testing::glWindow();
    Atlas atlas(128);
    AtlasTextures textures;
    AtlasRegion region = atlas.allocate(4, 4);
    atlas.allocate(10, 10);

    AtlasTextures::UploadStats first = textures.upload(atlas);
    EXPECT_EQ(first.uploads, 1);
    EXPECT_EQ(first.pixels, 128 * 128);
    EXPECT_NE(textures.texture(0), 0u);

    AtlasTextures::UploadStats clean = textures.upload(atlas);
    EXPECT_EQ(clean.uploads, 0);

    // Writing through the view is paired with a mark that names the changed pixels. The marks at
    // (1, 2) and (3, 3) join into x 1 to 3 and y 2 to 3, six pixels in one transfer.
    atlas.pixels(region).at(1, 2) = red;
    atlas.markDirty(region, {1, 2, 1, 1});
    atlas.pixels(region).at(3, 3) = red;
    atlas.markDirty(region, {3, 3, 1, 1});
    AtlasTextures::UploadStats changed = textures.upload(atlas);
    EXPECT_EQ(changed.uploads, 1);
    EXPECT_EQ(changed.pixels, 3 * 2);  // the union of both marks, once
}

TEST(AtlasTextures, DrawingShowsTheLatestCpuPixels) {
    testing::glWindow();
    Atlas atlas(64);
    atlas.allocate(5, 7);  // so that the region under test is not at the page's corner
    AtlasRegion region = atlas.allocate(2, 1);
    atlas.write(region, Image(2, 1, red));
    AtlasTextures textures;
    RenderTarget target(8, 8);
    ShaderProgram shader = makeSpriteShader();
    SpriteBatch batch;

    auto drawn = [&] {
        textures.upload(atlas);
        target.clear();
        // The view spans world 0 to 8 on both axes, one unit per target pixel. The 2 x 1 region is
        // stretched over all of it, so pixel 1 shows its left texel and pixel 6 its right one.
        batch.begin(orthographicViewProjection({4, 4}, 4, 1, 0));
        batch.draw(shader, textures.texture(atlas.pageOf(region)), Quad::rectangle({0, 0}, {8, 8}, atlas.uv(region)));
        batch.end();
        return target.read();
    };
    Image before = drawn();
    atlas.pixels(region).at(1, 0) = yellow;
    atlas.markDirty(region);
    Image after = drawn();

    EXPECT_EQ(before.at(1, 1), red);
    EXPECT_EQ(before.at(6, 6), red);
    EXPECT_EQ(after.at(1, 1), red);
    EXPECT_EQ(after.at(6, 6), yellow);
}

TEST(AtlasTextures, APageThatIsReleasedAndReusedIsSentAgain) {
    testing::glWindow();
    Atlas atlas(16);
    AtlasTextures textures;
    AtlasRegion big = atlas.allocate(20, 20);
    int page = atlas.pageOf(big);
    textures.upload(atlas);
    EXPECT_NE(textures.texture(page), 0u);

    atlas.free(big);
    // This upload must come between the free and the next allocation: it is what lets go of the
    // released page's texture.
    textures.upload(atlas);
    EXPECT_EQ(textures.texture(page), 0u);

    AtlasRegion other = atlas.allocate(30, 18);
    ASSERT_EQ(atlas.pageOf(other), page);
    AtlasTextures::UploadStats stats = textures.upload(atlas);
    EXPECT_EQ(stats.pixels, 30 * 18);
}

}  // namespace
}  // namespace ka
