#include "platform/render/sprite_batch.h"

#include <gtest/gtest.h>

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

    Canvas() { target.clear(); }
    glm::mat4 camera() const { return orthographicViewProjection({size / 2, size / 2}, size / 2, 1, 0); }

    AtlasRegion picture(const Image& image) {
        AtlasRegion region = atlas.allocate(image.width, image.height);
        atlas.write(region, image);
        return region;
    }

    Image drawn(const std::vector<std::pair<AtlasRegion, Quad>>& quads) {
        textures.upload(atlas);
        target.bind();
        batch.begin(camera());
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

    EXPECT_EQ(out.at(4, 4), red);
    EXPECT_EQ(out.at(4, 12), blue);
    EXPECT_EQ(out.at(20, 4), clear);
    EXPECT_EQ(out.at(4, 20), clear);
}

}  // namespace
}  // namespace ka
