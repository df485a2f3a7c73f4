/*
 * Extends the plain world fixture so that a test can paint a decal and read back either objects or
 * pixels. SetUpTestSuite registers the component types, from which SetUp then builds the camera,
 * the template and the manager. paint() goes through that manager, so a derived fixture with its
 * own SetUp has to call this one first.
 */
#pragma once
// The world with drawing: a 64 x 64 pixel screen on which one world unit is one pixel, a decal manager with a decal
// template and three kinds, and objects to paint.
#include <memory>

#include "platform/audio/audio_source.h"
#include "platform/particles/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_mask.h"
#include "platform/render/sprite_renderer.h"
#include "support/gl_context.h"
#include "tests/world/world_fixture.h"
#include "world/decal_destroyer.h"
#include "world/decal_manager.h"

namespace ka::test {

struct DecalTest : WorldTest {
    static constexpr int screen = 64;

    static void SetUpTestSuite() {
        WorldTest::SetUpTestSuite();
        // Asked first because the registry of types is shared: a second suite on this fixture
        // would otherwise register them again.
        if (!ComponentTypes::of<SpriteRenderer>()) registerRenderComponents(componentTypes());
        if (!ComponentTypes::of<ParticleSystem>()) registerParticleComponents(componentTypes());
        if (!ComponentTypes::of<AudioSource>()) registerAudioComponents(componentTypes());
    }

    void SetUp() override {
        WorldTest::SetUp();
        Camera::screenSize = {screen, screen};
        Object& eye = scene.create("Camera");
        eye.setPosition(glm::vec3(screen / 2, screen / 2, -10));
        Camera& camera = eye.add<Camera>();
        // Size is half the visible height: 32 up and 32 down from the centre at (32, 32) make 64
        // units on 64 pixels, so world (27, 32) is read at pixel (27, 32).
        camera.size = screen / 2;
        // Fully transparent, so that a pixel which nothing covers reads as 0, 0, 0, 0.
        camera.backgroundColor = glm::vec4(0);

        Object& decalTemplate = scene.createTemplate("Decal");
        decalTemplate.tag = DecalManager::decalTag;
        SpriteRenderer& look = decalTemplate.add<SpriteRenderer>();
        look.maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
        look.sortingOrder = decalSortingOrder;
        decalTemplate.add<DecalDestroyer>();

        manager = &scene.create("Decal Manager").add<DecalManager>();
        manager->defaultGameObject = {decalTemplate.ref()};
        manager->decals = {{"Paint", {mark}}, {"Unused", {mark}}, {"Blast", {mark}}};
        // A static, so it is set again for each test; otherwise it would still refer to the
        // manager of an earlier one.
        GlobalSetting::decalManager = manager->ref<DecalManager>();
    }

    static std::shared_ptr<Sprite> sprite(const Image& image, glm::vec2 pivot) {
        auto s = std::make_shared<Sprite>();
        s->texture = std::make_shared<Texture>(image);
        s->rect = {0, 0, image.width, image.height};
        s->pivot = pivot;
        s->pixelsPerUnit = 1;
        return s;
    }

    /// A 20 x 20 red square with state, centred at `at`.
    Object& paintable(glm::vec2 at, bool withProperties = true) {
        Object& o = scene.create("Target");
        o.setPosition(glm::vec3(at, 0));
        o.add<SpriteRenderer>().sprite = square;
        if (withProperties) o.add<Properties>();
        return o;
    }

    void paint(Object& o, glm::vec2 at, glm::vec4 color = {0, 0, 1, 1}) {
        manager->AddDecal(o.ref(), DecalManager::paintAndBlood, glm::vec3(at, 0), glm::vec3(0), color);
    }

    static float appear(const Ref<Object>& decal) { return decal->get<DecalDestroyer>()->appearScale(); }

    static constexpr int decalSortingOrder = 100;
    // A blue 10 x 10 mark around its centre, and the red square it is painted on.
    std::shared_ptr<Sprite> mark = sprite(Image(10, 10, Rgba8{0, 0, 255, 255}), {5, 5});
    // Pivots are in pixels: (10, 10) centres the 20 x 20 picture, which at one pixel per unit
    // spans x 10 to 30 for an object at x 20.
    std::shared_ptr<Sprite> square = sprite(Image(20, 20, Rgba8{255, 0, 0, 255}), {10, 10});
    DecalManager* manager = nullptr;
};

}  // namespace ka::test
