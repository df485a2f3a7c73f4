/*
 * Checks how a Camera converts between world, screen and viewport coordinates, which camera counts
 * as the main one, and where a SpriteRenderer places its corners. The camera tests build cameras
 * in a fresh scene against a fixed screen of 200 x 100 pixels. The sprite test changes one
 * renderer step by step, so its later expectations build on the earlier settings.
 */
#include "platform/render/sprite_renderer.h"

#include <gtest/gtest.h>

#include "platform/scene/object.h"
#include "platform/scene/scene.h"

namespace ka {
namespace {

struct CameraTest : ::testing::Test {
    static void SetUpTestSuite() {
        // The type registry outlives a single test, and the corner test below registers the same
        // types, so whichever runs first does it.
        if (!ComponentTypes::of<SpriteRenderer>()) registerRenderComponents(componentTypes());
    }
    // The screen size is static and shared by all cameras; setting it per test keeps the aspect at
    // 2.
    CameraTest() { Camera::screenSize = {200, 100}; }

    Camera& camera(glm::vec2 at, float size, std::string tag = {}) {
        Object& o = scene.create("Camera");
        o.tag = std::move(tag);
        o.setPosition(at);
        Camera& c = o.add<Camera>();
        // The size is half the visible height: 5 around (10, 5) shows y 0 to 10 and, at aspect 2,
        // x 0 to 20, or 10 pixels a unit.
        c.size = size;
        return c;
    }
    Scene scene;
};

void expectNear(glm::vec2 actual, glm::vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST_F(CameraTest, ConvertsBetweenWorldScreenAndViewport) {
    Camera& c = camera({10, 5}, 5);

    EXPECT_FLOAT_EQ(c.aspect(), 2);
    EXPECT_EQ(c.worldRect(), glm::vec4(0, 0, 20, 10));
    expectNear(c.worldToScreen({0, 0}), {0, 0});
    expectNear(c.worldToScreen({20, 10}), {200, 100});
    expectNear(c.worldToViewport({15, 5}), {0.75f, 0.5f});
    expectNear(c.screenToWorld({100, 50}), {10, 5});
    expectNear(c.viewportToWorld({0.25f, 1}), {5, 10});

    // Turned a quarter counter-clockwise, the camera's "up" is the world's left.
    c.object().setAngle(90);
    // (5, 5) lies 5 units to the left of the centre, exactly the half height, so it shows at the
    // middle of the top edge.
    expectNear(c.worldToViewport({5, 5}), {0.5f, 1});
    expectNear(c.screenToWorld(c.worldToScreen({3.5f, -2})), {3.5f, -2});
}

TEST_F(CameraTest, ATargetTextureSetsThePixelSize) {
    Camera& c = camera({0, 0}, 4);
    c.targetTexture = std::make_shared<Texture>(Image(32, 64));

    EXPECT_EQ(c.pixelSize(), glm::ivec2(32, 64));
    EXPECT_FLOAT_EQ(c.aspect(), 0.5f);
    // Aspect 0.5 makes the half width 4 x 0.5 = 2, so (2, 4) is the top right corner of the
    // texture.
    expectNear(c.worldToScreen({2, 4}), {32, 64});
}

TEST_F(CameraTest, MainIsTheOldestEnabledCameraTaggedMainCameraElseTheOldestEnabled) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& first = camera({0, 0}, 5);
    Camera& second = camera({0, 0}, 5);
    EXPECT_EQ(Camera::main(), &first);

    Camera& tagged = camera({0, 0}, 5, "MainCamera");
    EXPECT_EQ(Camera::main(), &tagged);

    // A camera drops out in three ways here: disabled itself, on an inactive object, or on a
    // destroyed one. The last takes effect without waiting for a frame.
    tagged.setEnabled(false);
    EXPECT_EQ(Camera::main(), &first);
    first.object().setActive(false);
    EXPECT_EQ(Camera::main(), &second);
    second.object().destroy();
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST(SpriteRendererCorners, FollowPivotFlipScaleAndAngle) {
    if (!ComponentTypes::of<SpriteRenderer>()) registerRenderComponents(componentTypes());
    Scene scene;
    Object& o = scene.create("Plank");
    o.setPosition(glm::vec3(1, 1, 0));
    SpriteRenderer& r = o.add<SpriteRenderer>();
    auto sprite = std::make_shared<Sprite>();
    sprite->rect = {0, 0, 20, 10};
    sprite->pivot = {5, 5};
    sprite->pixelsPerUnit = 10;
    r.sprite = sprite;

    // Left, bottom, right, top relative to the pivot: -5 / 10 = -0.5 and (20 - 5) / 10 = 1.5.
    // Flipping mirrors the rectangle about the pivot, not about its own middle.
    EXPECT_EQ(r.localRect(), glm::vec4(-0.5f, -0.5f, 1.5f, 0.5f));
    r.flipX = true;
    EXPECT_EQ(r.localRect(), glm::vec4(-1.5f, -0.5f, 0.5f, 0.5f));

    o.setLocalScale({2, 1, 1});
    o.setAngle(90);
    const std::array<glm::vec2, 4> corners = r.worldCorners();
    expectNear(corners[0], {1.5f, -2});  // local (-1.5, -0.5), scaled to (-3, -0.5), turned
    // The opposite corner: local (0.5, 0.5) is scaled to (1, 0.5), turned to (-0.5, 1) and moved
    // by (1, 1).
    expectNear(corners[2], {0.5f, 2});

    r.drawMode = SpriteDrawMode::Tiled;
    r.flipX = false;
    r.size = {4, 2};  // around the pivot in the picture's proportions: a quarter of the width, half the height
    EXPECT_EQ(r.localRect(), glm::vec4(-1, -1, 3, 1));
}

}  // namespace
}  // namespace ka
