/*
 * Draws small scenes and checks single pixels, or the number of draw calls, against positions
 * worked out by hand. Sprites enter the scene through put(), and the main camera shows one world
 * unit per pixel with (0, 0) at the bottom left, so a world position reads directly as a pixel
 * index. Tests that loop over cases share one scene, so each pass destroys its objects and flushes
 * that destruction before the next begins.
 */
#include "platform/render/renderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "draw_fixture.h"
#include "platform/core/random.h"

namespace ka::test {
namespace {

using RendererTest = DrawTest;

TEST_F(RendererTest, PutsSpritesAtTheirWorldPositionAroundTheirPivot) {
    put(sprite(Image(4, 4, red)), {10, 20, 0});
    // The pivot is counted in picture pixels from the bottom left, so (2, 2) placed at 40 covers
    // pixels 38 to 41. Without one, as above, the bottom left corner itself sits at the position.
    put(sprite(Image(4, 4, blue), {2, 2}), {40, 40, 0});

    Image out = drawn();

    EXPECT_EQ(out.at(10, 20), red);
    EXPECT_EQ(out.at(13, 23), red);
    for (auto [x, y] : {std::pair{9, 20}, {14, 20}, {10, 19}, {10, 24}})
        EXPECT_EQ(out.at(x, y), clear) << x << "," << y;
    EXPECT_EQ(out.at(38, 38), blue);
    EXPECT_EQ(out.at(41, 41), blue);
    EXPECT_EQ(out.at(37, 38), clear);
    EXPECT_EQ(out.at(42, 41), clear);
}

TEST_F(RendererTest, FlipsMirrorsAndTurnsWithTheObjectsPose) {
    // The marked picture, 16 pixels square and centred on (32, 32); four samples, one in each quadrant.
    struct Case {
        std::string name;
        std::function<void(SpriteRenderer&)> pose;
        Rgba8 bottomLeft, bottomRight, topLeft, topRight;
    };
    // Expected colours run bottom left, bottom right, top left, top right. A positive angle turns
    // counter-clockwise: after a quarter turn the red bottom left corner is at the bottom right,
    // and the blue bottom right corner at the top right.
    const std::vector<Case> cases = {
        {"upright", [](SpriteRenderer&) {}, red, blue, green, green},
        {"flip x", [](SpriteRenderer& r) { r.flipX = true; }, blue, red, green, green},
        {"flip y", [](SpriteRenderer& r) { r.flipY = true; }, green, green, red, blue},
        {"flip both", [](SpriteRenderer& r) { r.flipX = r.flipY = true; }, green, green, blue, red},
        {"negative scale",
         [](SpriteRenderer& r) {
             r.object().setLocalScale({-1, 1, 1});
         },
         blue, red, green, green},
        {"turned a quarter", [](SpriteRenderer& r) { r.object().setAngle(90); }, green, red, green, blue},
    };
    for (const Case& c : cases) {
        // At 0.25 pixels per unit a texel covers 4 pixels, so the picture spans 24 to 40 on both
        // axes and the samples at 26 and 38 lie well inside its corners.
        SpriteRenderer& r = put(sprite(markedPicture(), {2, 2}, 0.25f), {32, 32, 0});
        c.pose(r);

        Image out = drawn();

        EXPECT_EQ(out.at(26, 26), c.bottomLeft) << c.name;
        EXPECT_EQ(out.at(38, 26), c.bottomRight) << c.name;
        EXPECT_EQ(out.at(26, 38), c.topLeft) << c.name;
        EXPECT_EQ(out.at(38, 38), c.topRight) << c.name;
        r.object().destroy();
        scene.flushDestruction();
    }
}

TEST_F(RendererTest, AMirroredParentMirrorsItsChildren) {
    Object& parent = scene.create("Parent");
    parent.setPosition(glm::vec3(32, 32, 0));
    // The parent's scale applies to the child's offset as well as its picture: 32 + 8 * -1 = 24.
    // The picture then spans 16 to 32, which is why pixel 33 must be clear.
    parent.setLocalScale({-1, 1, 1});
    Object& child = scene.create("Child", parent.ref());
    child.setLocalPosition({8, 0, 0});  // to the parent's left, once mirrored
    child.add<SpriteRenderer>().sprite = sprite(markedPicture(), {2, 2}, 0.25f);

    Image out = drawn();

    // Centred on (24, 32), showing blue on its left and red on its right.
    EXPECT_EQ(out.at(18, 26), blue);
    EXPECT_EQ(out.at(30, 26), red);
    EXPECT_EQ(out.at(18, 38), green);
    EXPECT_EQ(out.at(33, 26), clear);
}

TEST_F(RendererTest, OrdersBySortingOrderThenDepthFarFirstThenAge) {
    struct Case {
        std::string name;
        int redOrder;
        float redDepth;
        int blueOrder;
        float blueDepth;
        bool redFirst;  // created first, so older
        Rgba8 onTop;
    };
    // Each rule is set against the ones below it. In the first case red is farther and older yet
    // wins by its order; in the third red is younger yet loses because its depth of 2 is farther
    // than blue's 1. Age decides only when order and depth are equal, and is tried both ways
    // round.
    const std::vector<Case> cases = {
        {"order beats depth and age", 1, 5, 0, -5, true, red}, {"nearer depth on top", 0, -1, 0, 1, true, red},
        {"farther depth below", 0, 2, 0, 1, false, blue},      {"younger on top", 0, 0, 0, 0, true, blue},
        {"younger on top, other way", 0, 0, 0, 0, false, red},
    };
    for (const Case& c : cases) {
        std::vector<Object*> made;
        auto make = [&](Rgba8 colour, int order, float depth) {
            SpriteRenderer& r = put(sprite(Image(8, 8, colour)), {10, 10, depth});
            r.sortingOrder = order;
            made.push_back(&r.object());
        };
        // Creation order is what sets the age here, so red is made either before or after blue,
        // never at a fixed place.
        if (c.redFirst) make(red, c.redOrder, c.redDepth);
        make(blue, c.blueOrder, c.blueDepth);
        if (!c.redFirst) make(red, c.redOrder, c.redDepth);

        EXPECT_EQ(drawn().at(14, 14), c.onTop) << c.name;
        for (Object* o : made) o->destroy();
        scene.flushDestruction();
    }
}

TEST_F(RendererTest, TiledSpritesRepeatTheirPictureOverTheirSize) {
    Image checker(2, 2);
    checker.at(0, 0) = red;
    checker.at(1, 0) = green;
    checker.at(0, 1) = blue;
    checker.at(1, 1) = yellow;
    // Two pixels a texel, so a tile is 4 pixels; 10 x 6 is two and a half tiles by one and a half.
    SpriteRenderer& floor = put(sprite(checker, {0, 0}, 0.5f), {8, 8, 0});
    floor.drawMode = SpriteDrawMode::Tiled;
    floor.size = {10, 6};

    Image out = drawn();

    // The scan goes two pixels past the sprite on every side, so spilling over the edge fails as
    // well as a wrong texel.
    for (int y = 6; y < 16; ++y) {
        for (int x = 6; x < 20; ++x) {
            const bool inside = x >= 8 && x < 18 && y >= 8 && y < 14;
            // Halving turns pixels into texels and the remainder wraps them into the tile: x = 11
            // gives 3 / 2 % 2 = 1, x = 12 starts the next tile at 0, and the cut-off last tile
            // ends at x = 17, again on texel 0.
            const Rgba8 expected = inside ? checker.at((x - 8) / 2 % 2, (y - 8) / 2 % 2) : clear;
            ASSERT_EQ(out.at(x, y), expected) << x << ", " << y;
        }
    }
}

TEST_F(RendererTest, TintsPicturesAndDrawsTexturelessSpritesAsFlatColour) {
    put(sprite(Image(4, 4, white)), {4, 4, 0}).color = {1, 0, 0, 0.5f};
    auto flat = std::make_shared<Sprite>();
    // With no texture, the rect alone gives the size: 6 x 3 at one pixel per unit fills x 20 to 25
    // and y 4 to 6.
    flat->rect = {0, 0, 6, 3};
    flat->pixelsPerUnit = 1;
    put(flat, {20, 4, 0}).color = {0, 1, 0, 1};

    Image out = drawn();

    // Half alpha is 127.5, stored as 128, and the full red tint is scaled by the same half.
    EXPECT_EQ(out.at(5, 5), (Rgba8{128, 0, 0, 128}));  // the frame holds premultiplied colour
    EXPECT_EQ(out.at(20, 4), green);
    EXPECT_EQ(out.at(25, 6), green);
    EXPECT_EQ(out.at(26, 6), clear);
    EXPECT_EQ(out.at(25, 7), clear);
}

TEST_F(RendererTest, AThousandSpritesFromOneAtlasTakeOneDrawCall) {
    std::vector<std::shared_ptr<Sprite>> pictures;
    for (int i = 0; i < 10; ++i) pictures.push_back(sprite(Image(3 + i, 2 + i, Rgba8{uint8_t(20 * i), 90, 200, 255})));
    auto flat = std::make_shared<Sprite>();
    flat->rect = {0, 0, 2, 2};
    pictures.push_back(flat);
    Material base;
    // A fixed seed keeps the scene the same from run to run.
    Random random(7);
    for (int i = 0; i < 1000; ++i) {
        SpriteRenderer& r = put(pictures[size_t(i) % pictures.size()],
                                {random.range(0.0f, 60.0f), random.range(0.0f, 60.0f), random.range(-1.0f, 1.0f)});
        r.sortingOrder = i % 3;
        r.color = {random.value(), 1, 1, 1};
        // Every sprite gets its own material instance with its own values. Together with the mixed
        // pictures, orders, depths and tints, this demands that none of these differences splits
        // the batch.
        r.material = base.instance();
        r.material->setFloat("_BurnScale", random.value());
        r.material->setFloat("_Intensivity", 2 * random.value());
    }

    renderer.draw();

    EXPECT_EQ(renderer.lastDrawCalls(), 1);
    EXPECT_GT(renderer.lastMilliseconds(), 0);
}

TEST_F(RendererTest, DrawsOnlyEnabledSpritesOfActiveObjectsThatTheCameraSees) {
    struct Case {
        std::string name;
        std::function<void(SpriteRenderer&)> hide;
    };
    const std::vector<Case> cases = {
        {"disabled", [](SpriteRenderer& r) { r.setEnabled(false); }},
        {"inactive", [](SpriteRenderer& r) { r.object().setActive(false); }},
        {"destroyed", [](SpriteRenderer& r) { r.object().destroy(); }},
        {"outside the view", [](SpriteRenderer& r) { r.object().setPosition(glm::vec2(70, 10)); }},
        {"on a layer the camera ignores", [](SpriteRenderer& r) { r.object().setLayer(3); }},
        {"without a sprite", [](SpriteRenderer& r) { r.sprite = nullptr; }},
    };
    // Only bit 3 is cleared, so the sprite stays visible to the camera unless its case moves it to
    // that layer.
    camera->cullingMask = ~(1u << 3);
    for (const Case& c : cases) {
        SpriteRenderer& r = put(sprite(Image(4, 4, red)), {10, 10, 0});
        // Unhidden, the sprite would cover pixel (11, 11). The destroyed case is drawn before any
        // flush, so a destroyed object must drop out of drawing at once, while its reference stays
        // usable for the second destroy() below.
        c.hide(r);
        renderer.draw();
        EXPECT_EQ(renderer.lastDrawCalls(), 0) << c.name;
        EXPECT_EQ(renderer.screenshot().at(11, 11), clear) << c.name;
        r.object().destroy();
        scene.flushDestruction();
    }
}

TEST_F(RendererTest, SendsATextureAgainOnceItChanged) {
    std::shared_ptr<Sprite> picture = sprite(Image(4, 4, red));
    put(picture, {10, 10, 0});
    ASSERT_EQ(drawn().at(11, 11), red);

    // The first drawn() has already sent the red picture. Green can appear only if edit() moves
    // the version on and the next draw notices that it differs from uploadedVersion.
    picture->texture->edit().at(1, 1) = green;

    EXPECT_EQ(drawn().at(11, 11), green);
    EXPECT_EQ(picture->texture->uploadedVersion, picture->texture->version());
}

TEST_F(RendererTest, DrawsAsPartOfTheScenesFrame) {
    put(sprite(Image(4, 4, red)), {10, 10, 0});
    scene.frame(1.0f / 60);
    EXPECT_EQ(renderer.screenshot().at(11, 11), red);
}

TEST_F(RendererTest, ScreenCamerasDrawInDepthOrderAndATransparentOneDrawsOver) {
    constexpr int overlayLayer = 3;
    Object& overlayEye = scene.create("Overlay");  // older than the main camera's object would not matter: depth does
    overlayEye.setPosition(glm::vec3(32, 32, 0));
    Camera& overlay = overlayEye.add<Camera>();
    overlay.size = 32;
    overlay.depth = 1;
    overlay.backgroundColor = glm::vec4(0);
    overlay.cullingMask = 1u << overlayLayer;
    camera->backgroundColor = {0, 0, 1, 1};
    // The masks split the layers, so the red sprite can come only from the overlay. Were the main
    // camera drawn last, its opaque blue background would cover it.
    camera->cullingMask = ~(1u << overlayLayer);
    put(sprite(Image(4, 4, red)), {10, 10, 0}).object().setLayer(overlayLayer);

    Image out = drawn();

    EXPECT_EQ(out.at(11, 11), red);
    EXPECT_EQ(out.at(40, 40), blue);
}

TEST_F(RendererTest, ACameraWithATargetTextureFillsItsPixels) {
    Object& eye = scene.create("Picture camera");
    eye.setPosition(glm::vec3(8, 8, 0));
    Camera& pictureCamera = eye.add<Camera>();
    // A half height of 8 around (8, 8) shows world 0 to 16 on a 16 pixel texture, so units and
    // pixels match here too.
    pictureCamera.size = 8;
    pictureCamera.backgroundColor = glm::vec4(0);
    pictureCamera.targetTexture = std::make_shared<Texture>(Image(16, 16));
    put(sprite(Image(4, 4, red)), {2, 2, 0});
    put(sprite(Image(2, 2, white)), {10, 2, 0}).color = {1, 1, 1, 0.5f};
    const uint64_t before = pictureCamera.targetTexture->version();

    renderer.draw();

    const Image& pixels = pictureCamera.targetTexture->image();
    // The version has to rise, since that is how a later draw learns that the texture must be sent
    // again.
    EXPECT_GT(pictureCamera.targetTexture->version(), before);
    EXPECT_EQ(pixels.at(3, 3), red);
    // Blending leaves premultiplied 128 in each channel; dividing by alpha brings the colour back
    // to 255 before it is stored.
    EXPECT_EQ(pixels.at(10, 3), (Rgba8{255, 255, 255, 128}));  // straight alpha again
    EXPECT_EQ(pixels.at(12, 12), clear);
    EXPECT_EQ(pixels.at(6, 3), clear);
}

}  // namespace
}  // namespace ka::test
