#pragma once
// A scene with a camera and a renderer, for tests that draw: a 64 x 64 pixel screen on which one world unit is one
// pixel, world (0, 0) at the bottom left, and helpers that make pictures and sprites in one line.
#include <gtest/gtest.h>

#include <memory>

#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "support/gl_context.h"

namespace ka::test {

constexpr Rgba8 red{255, 0, 0, 255};
constexpr Rgba8 green{0, 255, 0, 255};
constexpr Rgba8 blue{0, 0, 255, 255};
constexpr Rgba8 yellow{255, 255, 0, 255};
constexpr Rgba8 white{255, 255, 255, 255};
constexpr Rgba8 clear{0, 0, 0, 0};

struct DrawTest : ::testing::Test {
    static constexpr int screen = 64;

    static void SetUpTestSuite() {
        if (!ComponentTypes::of<SpriteRenderer>()) registerRenderComponents(componentTypes());
    }

    DrawTest() {
        Camera::screenSize = {screen, screen};
        Object& eye = scene.create("Camera");
        eye.setPosition(glm::vec3(screen / 2, screen / 2, 0));
        camera = &eye.add<Camera>();
        camera->size = screen / 2;
        camera->backgroundColor = glm::vec4(0);
    }

    /// A sprite of a picture, pivot at its bottom left unless given; at one pixel per unit a texel is a screen pixel.
    static std::shared_ptr<Sprite> sprite(const Image& image, glm::vec2 pivot = {0, 0}, float pixelsPerUnit = 1) {
        auto s = std::make_shared<Sprite>();
        s->texture = std::make_shared<Texture>(image);
        s->rect = {0, 0, image.width, image.height};
        s->pivot = pivot;
        s->pixelsPerUnit = pixelsPerUnit;
        return s;
    }

    SpriteRenderer& put(std::shared_ptr<Sprite> picture, glm::vec3 at, Ref<Object> parent = {}) {
        Object& o = scene.create("Sprite", parent);
        o.setPosition(at);
        SpriteRenderer& r = o.add<SpriteRenderer>();
        r.sprite = std::move(picture);
        return r;
    }

    Image drawn() {
        renderer.draw();
        return renderer.screenshot();
    }

    Window& window = testing::glWindow();  // the GL context, before anything that draws
    Scene scene;
    Renderer renderer{scene};
    Camera* camera = nullptr;
};

/// Left half red, right half blue, with a green top row: tells every flip and turn apart.
inline Image markedPicture() {
    Image image(4, 4, red);
    for (int y = 0; y < 4; ++y)
        for (int x = 2; x < 4; ++x) image.at(x, y) = blue;
    for (int x = 0; x < 4; ++x) image.at(x, 3) = green;
    return image;
}

}  // namespace ka::test
