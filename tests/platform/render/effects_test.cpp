// Particles, lines, masks, sorting groups, lights and camera effects as they reach the screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "draw_fixture.h"
#include "platform/content/image_codec.h"
#include "platform/core/random.h"
#include "platform/particles/particle_system.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_mask.h"

namespace ka::test {
namespace {

constexpr Rgba8 grey{128, 128, 128, 255};

// Adds makers for blocks, lights and effect volumes to the drawing scene. Each returns a reference
// to the component in the scene, so a test can set more fields or change them between two draws.
struct EffectsTest : DrawTest {
    static void SetUpTestSuite() {
        // This static function hides the one in DrawTest, which gtest would then not run for this
        // suite unless it is called here.
        DrawTest::SetUpTestSuite();
        if (!ComponentTypes::of<ParticleSystem>()) registerParticleComponents(componentTypes());
    }
    // Runs before each test, as gtest builds a new fixture for each, so random particles do not
    // depend on which tests ran earlier.
    EffectsTest() { random().reseed(3); }

    /// A picture of one colour, w x h units.
    SpriteRenderer& block(Rgba8 colour, glm::vec2 at, glm::ivec2 size, Ref<Object> parent = {}) {
        // The sprite's pivot is its bottom left, so a block at (32, 0) of size 32 x 64 covers x 32
        // to 64 and y 0 to 64.
        return put(sprite(Image(size.x, size.y, colour)), glm::vec3(at, 0), parent);
    }
    Light& light(LightType type, glm::vec2 at, float intensity) {
        Object& o = scene.create("Light");
        o.setPosition(glm::vec3(at, 0));
        Light& l = o.add<Light>();
        l.lightType = type;
        l.intensity = intensity;
        return l;
    }
    PostProcessVolume& volume(bool bloom, bool vignette) {
        // Both switches are set outright, so a test gets just the effects it asks for whatever the
        // component's defaults are.
        PostProcessVolume& v = scene.create("Effects").add<PostProcessVolume>();
        v.bloom = bloom;
        v.vignette = vignette;
        return v;
    }
    /// Saves what was drawn as a PNG into the folder named by KNOCKABOUT_SHOT_DIR, when it is set.
    static void keep(const Image& shot, const char* name) {
        const char* folder = std::getenv("KNOCKABOUT_SHOT_DIR");
        std::vector<uint8_t> png;
        // Without a folder the picture is not even encoded. A file that cannot be opened is passed
        // over silently, so saving never fails a test.
        if (!folder || !encodePng(shot, png)) return;
        std::ofstream(std::string(folder) + "/" + name + ".png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    }
};

TEST_F(EffectsTest, FiveThousandParticlesOfManySystemsTakeAHandfulOfDrawCalls) {
    block(grey, {0, 0}, {64, 8});
    for (int i = 0; i < 10; ++i) {
        Object& o = scene.create("Sparks");
        o.setPosition(glm::vec3(32, 32, 0));
        ParticleSystem& p = o.add<ParticleSystem>();
        p.shape = ParticleShape::Box;
        p.boxSize = {60, 60};
        p.startSize = {0.5f, 2};
        // Red is full at both ends of the range, so the count below can tell particles (above 200)
        // from the grey strip behind them (128).
        p.startColor = ColorRange({1, 0.8f, 0.2f, 1}, {1, 0.3f, 0, 1});
        p.rateOverTime = 0;
        p.maxParticles = 500;
        p.emit(500);
    }
    const Image shot = drawn();
    keep(shot, "particles");
    // Ten systems and one sprite would exceed this limit if each took a draw call of its own.
    EXPECT_LE(renderer.lastDrawCalls(), 3);
    int lit = 0;
    for (const Rgba8& px : shot.pixels) lit += px.r > 200 ? 1 : 0;
    EXPECT_GT(lit, 64 * 64 / 4);
}

TEST_F(EffectsTest, ParticlesTakeTheirPlaceAmongSpritesBySortingOrder) {
    block(red, {0, 0}, {64, 64});
    block(blue, {32, 0}, {32, 64}).sortingOrder = 2;
    ParticleSystem& p = scene.create("Dust").add<ParticleSystem>();
    p.object().setPosition(glm::vec3(32, 32, 0));
    p.shape = ParticleShape::Box;
    // An empty box and no speed pin the single particle to the centre. At size 40 it covers 12 to
    // 52 on both axes, which leaves x = 4 to the red sprite.
    p.boxSize = {0, 0};
    p.startSpeed = 0;
    p.startSize = 40;
    p.startColor = glm::vec4(0, 1, 0, 1);
    p.rateOverTime = 0;
    p.sortingOrder = 1;
    p.emit(1);

    const Image shot = drawn();
    EXPECT_EQ(shot.at(24, 32), green);  // over the red sprite
    EXPECT_EQ(shot.at(40, 32), blue);   // under the blue one
    EXPECT_EQ(shot.at(4, 32), red);
}

TEST_F(EffectsTest, AMaskedSpriteShowsOnlyInsideTheMaskAndAnOutsideOneOnlyOutside) {
    Image hole(16, 16, white);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x) hole.at(x, y) = clear;  // only the right half of the mask is opaque
    Object& maskObject = scene.create("Mask");
    maskObject.setPosition(glm::vec3(16, 16, 0));
    maskObject.add<SpriteMask>().sprite = sprite(hole);
    block(red, {0, 0}, {64, 32}).maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    block(blue, {0, 32}, {64, 32}).maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
    // This is the position that gets drawn. The mask now covers x 16 to 32, with its opaque half
    // from x 24, and reaches eight rows into each of the two sprites, which meet at y = 32.
    maskObject.setPosition(glm::vec3(16, 24, 0));  // straddles both: y 24 to 40

    const Image shot = drawn();
    keep(shot, "mask");
    EXPECT_EQ(shot.at(28, 28), red);    // inside the opaque half, on the red sprite
    EXPECT_EQ(shot.at(20, 28), clear);  // in the transparent half
    EXPECT_EQ(shot.at(4, 28), clear);   // outside the mask
    EXPECT_EQ(shot.at(28, 36), clear);  // inside, on the sprite that shows outside
    EXPECT_EQ(shot.at(4, 36), blue);
}

// All three blocks cover (12, 12), so that pixel tells who is on top. The orders 20 and 30 count
// only inside the group; against blue, the group's own order decides.
TEST_F(EffectsTest, ASortingGroupSortsItsSubtreeAsOneUnit) {
    Object& group = scene.create("Group");
    SortingGroup& sorting = group.add<SortingGroup>();
    block(green, {0, 0}, {32, 32}, group.ref()).sortingOrder = 20;
    block(red, {0, 0}, {16, 16}, group.ref()).sortingOrder = 30;  // above green inside the group
    block(blue, {8, 8}, {32, 32}).sortingOrder = 10;

    Image shot = drawn();
    EXPECT_EQ(shot.at(4, 4), red);
    EXPECT_EQ(shot.at(12, 12), blue);  // the group's order 0 puts all of it under blue's 10
    EXPECT_EQ(shot.at(24, 4), green);

    // Now above blue's 10, the group lifts both children over it. Blue remains visible only beyond
    // the group, as at (36, 36).
    sorting.sortingOrder = 11;
    shot = drawn();
    keep(shot, "sorting_group");
    EXPECT_EQ(shot.at(12, 12), red);
    EXPECT_EQ(shot.at(24, 24), green);
    EXPECT_EQ(shot.at(36, 36), blue);
}

TEST_F(EffectsTest, APointLightBrightensPixelsNearItInADimHall) {
    block(grey, {0, 0}, {64, 64});
    light(LightType::Global, {0, 0}, 0.3f);
    Light& fire = light(LightType::Point, {16, 32}, 1.5f);
    fire.color = {1, 0.6f, 0.2f, 1};
    fire.radius = 14;
    fire.falloff = 1.5f;

    const Image shot = drawn();
    keep(shot, "light");
    // This pixel is 44 units from a light of radius 14, so only the global light is left: 128 *
    // 0.3 = 38.4.
    EXPECT_NEAR(shot.at(60, 32).r, 128 * 0.3, 3);  // the hall, out of the light's reach
    EXPECT_GT(shot.at(16, 32).r, 150);             // brighter than the picture itself next to the fire
    // The block is an even grey, so a difference between the channels can come only from the
    // light's colour.
    EXPECT_GT(shot.at(16, 32).r, shot.at(16, 32).b);
    EXPECT_GT(shot.at(16, 32).r, shot.at(24, 32).r);
    EXPECT_GT(shot.at(24, 32).r, shot.at(60, 32).r);
}

TEST_F(EffectsTest, BloomMakesABrightPixelSpillAndCanBeSwitchedOff) {
    block(white, {30, 30}, {4, 4});
    PostProcessVolume& effects = volume(true, false);
    effects.bloomIntensity = 2;

    const Image bloomed = drawn();
    keep(bloomed, "bloom");
    EXPECT_EQ(bloomed.at(31, 31), white);
    // The block ends at x = 34, so pixels 34, 35 and 36 lie between it and this one. Anything seen
    // here is glow, since the background is clear.
    EXPECT_GT(bloomed.at(37, 31).r, 20);  // three pixels beyond the block's edge
    EXPECT_GT(bloomed.at(31, 26).r, 20);
    EXPECT_EQ(bloomed.at(2, 2).r, 0);

    effects.bloom = false;
    // Comparing with clear checks the alpha as well: no trace of the glow may stay from the
    // earlier draw.
    EXPECT_EQ(drawn().at(37, 31), clear);
}

TEST_F(EffectsTest, AVignetteDarkensTheCornersAndLeavesTheCentre) {
    block(grey, {0, 0}, {64, 64});
    PostProcessVolume& effects = volume(false, true);
    effects.vignetteIntensity = 0.5f;

    const Image shot = drawn();
    keep(shot, "vignette");
    EXPECT_EQ(shot.at(32, 32), grey);
    EXPECT_LT(shot.at(0, 0).r, 80);
    EXPECT_LT(shot.at(63, 63).r, 80);
    // The + 1 allows equality: the edge may be as bright as a pixel nearer the centre, but not
    // brighter.
    EXPECT_LT(shot.at(0, 32).r, shot.at(16, 32).r + 1);

    effects.enabled();
    // Switches off the whole component while its vignette flag stays set, and the corner must
    // return to the plain grey.
    effects.setEnabled(false);
    EXPECT_EQ(drawn().at(0, 0), grey);
}

TEST_F(EffectsTest, ACameraThatDrawsIntoATextureGetsLightsAndEffectsToo) {
    block(grey, {0, 0}, {64, 64});
    light(LightType::Global, {0, 0}, 0.5f);
    volume(false, true).vignetteIntensity = 1;
    camera->targetTexture = std::make_shared<Texture>(Image(32, 32));
    // Called for its effect on the target texture; the returned screenshot is not needed. The
    // image must be read after this.
    drawn();
    const Image& seen = camera->targetTexture->image();
    // The target is 32 x 32, so (16, 16) is its centre, where the vignette leaves the lit grey
    // alone: 128 * 0.5 = 64.
    EXPECT_NEAR(seen.at(16, 16).r, 64, 2);
    EXPECT_LT(seen.at(0, 0).r, 20);
}

TEST_F(EffectsTest, ALineFollowsItsPointsWithItsWidthAndGradient) {
    LineRenderer& line = scene.create("Line").add<LineRenderer>();
    line.points = {{4, 32}, {60, 32}, {60, 60}};
    line.widthMultiplier = 6;
    // The width runs from 6 * 1 at the first point to 6 * 0.5 = 3 at the last. Around y = 32 the
    // start therefore covers about 29 to 35, which takes in row 34 but not row 37.
    line.widthCurve.keys = {{0, 1}, {1, 0.5f}};
    line.colorGradient.keys = {{0, {1, 0, 0, 1}}, {1, {0, 0, 1, 1}}};

    const Image shot = drawn();
    keep(shot, "line");
    // The line is 56 + 28 = 84 long, so this pixel is about 3% along it and still nearly pure red;
    // (60, 58) is about 98% along and nearly pure blue.
    EXPECT_GT(shot.at(6, 32).r, 200);
    EXPECT_LT(shot.at(6, 32).b, 40);
    EXPECT_GT(shot.at(6, 34).r, 200);  // wide at the start
    EXPECT_EQ(shot.at(6, 37), clear);
    EXPECT_GT(shot.at(60, 58).b, 200);
    EXPECT_EQ(shot.at(56, 58), clear);  // narrower at the end
    EXPECT_GT(shot.at(59, 32).a, 0);    // the corner is filled
}

TEST_F(EffectsTest, ATiledLineRepeatsItsPictureAlongItsLength) {
    Image stripe(2, 1, red);
    stripe.at(1, 0) = blue;
    LineRenderer& line = scene.create("Line").add<LineRenderer>();
    line.points = {{0, 32}, {64, 32}};
    line.widthMultiplier = 4;
    line.sprite = sprite(stripe);
    line.textureMode = LineTextureMode::Tile;  // a tile is 8 long: twice as long as the line is wide

    const Image shot = drawn();
    // The picture's two texels take 4 units each, so every tile is red for its first half and blue
    // for its second. The last tile starts at 56, which puts 57 in red and 61 in blue.
    for (int x : {1, 9, 17, 57}) EXPECT_EQ(shot.at(x, 32), red) << x;
    for (int x : {5, 13, 21, 61}) EXPECT_EQ(shot.at(x, 32), blue) << x;
}

}  // namespace
}  // namespace ka::test
