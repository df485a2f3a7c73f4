// The painted pictures of body parts: bruises, wounds and holes where a hit lands, charring, healing, and the eye.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>

#include "game/register.h"
#include "humans/human_controller.h"
#include "humans/pixel.h"
#include "platform/core/random.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "world/global_setting.h"

namespace ka {

// Failures name colours as a person reads them.
[[maybe_unused]] static void PrintTo(const Rgba8& c, std::ostream* os) {
    *os << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}

namespace {

constexpr Rgba8 skinColour{200, 150, 120, 255};
constexpr Rgba8 fleshColour{180, 40, 50, 255};
constexpr Rgba8 boneColour{230, 220, 200, 255};
constexpr Rgba8 black{0, 0, 0, 255};
constexpr Rgba8 white{255, 255, 255, 255};
constexpr int side = 20;  // the test pictures are square

// At 50 pixels per unit a test picture of 20 by 20 pixels is 0.4 units wide and high, with its
// pivot in the middle.
std::shared_ptr<Sprite> pictureOf(Image image) {
    auto sprite = std::make_shared<Sprite>();
    sprite->rect = {0, 0, image.width, image.height};
    sprite->pivot = glm::vec2(image.width, image.height) * 0.5f;
    sprite->pixelsPerUnit = 50;
    // The image is moved away last, because the rectangle and pivot above still read its size.
    sprite->texture = std::make_shared<Texture>(std::move(image));
    return sprite;
}

/// A picture of one colour, or of `outside` where `inside` says no.
Image filled(int w, int h, Rgba8 colour, const std::function<bool(int, int)>& inside = {}, Rgba8 outside = {}) {
    Image image(w, h, colour);
    if (inside)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (!inside(x, y)) image.at(x, y) = outside;
    return image;
}

// The bone of the test parts fills the right half; a wound in the left half goes right through.
bool boneAt(int x, int) { return x >= side / 2; }

// The pointers are borrowed from the scene and must not be used after the object is destroyed.
struct Part {
    Object* object;
    Pixel* pixel;
    HumanController* controller;
    // This refers to the live picture, which later paint changes. A test that compares before and
    // after has to copy it into an `Image` first.
    const Image& picture() const { return pixel->texture->image(); }
};

struct PixelTest : ::testing::Test {
    static void SetUpTestSuite() { registerAllComponents(componentTypes()); }
    void SetUp() override {
        GlobalSetting::restoreClassDefaults();
        // A fixed seed makes the random draws repeat from run to run, so the tests that count
        // charred pixels or blinks give a stable result.
        random().reseed(11);
    }
    void TearDown() override { GlobalSetting::restoreClassDefaults(); }

    Scene scene;
    // These three are handed to each part made by `part()`. A test that wants another layer must
    // replace the member before that call, as the edge test does with `bone`.
    std::shared_ptr<Sprite> skin = pictureOf(filled(side, side, skinColour));
    std::shared_ptr<Sprite> flesh = pictureOf(filled(side, side, fleshColour));
    std::shared_ptr<Sprite> bone = pictureOf(filled(side, side, boneColour, boneAt));

    /// A body part showing `shown` (the skin when left out), started by one frame. Its controller only carries
    /// state here: it is switched off so that only the picture's own behaviour runs.
    Part part(std::shared_ptr<Sprite> shown = nullptr,
              std::function<void(Object&, Pixel&, HumanController&)> setUp = {}) {
        Object& o = scene.create("Part");
        // The object stays inactive while its components are added, so that nothing starts with
        // half its fields set.
        o.setActive(false);
        o.add<SpriteRenderer>().sprite = shown ? shown : skin;
        Pixel& pixel = o.add<Pixel>();
        pixel.firstSprite = skin;
        pixel.secondSprite = flesh;
        pixel.thirdSprite = bone;
        pixel.pixelPerUnit = 50;
        HumanController& controller = o.add<HumanController>();
        controller.setEnabled(false);
        // The test's own changes come after the defaults and before activation, so they can
        // override any of them and are already in place when the picture starts.
        if (setUp) setUp(o, pixel, controller);
        o.setActive(true);
        scene.frame(0.01f);
        return {&o, &pixel, &controller};
    }

    /// A head part with its eye at (8, 7), the eyelid skin-coloured.
    Part head(std::shared_ptr<Sprite> shown = nullptr, float health = 100) {
        return part(shown, [health](Object&, Pixel& p, HumanController& c) {
            c.isHead = true;
            // Health is set before the start because it decides the eye's first state: a head that
            // starts at 0 shows the eyelid instead of an open eye.
            c.health = health;
            p.targetPixel = {8.7f, 7.2f};  // truncated when used
            // The eyelid colour is held as fractions from 0 to 1. Dividing the skin's bytes by 255
            // lets a closed eye be compared exactly with `skinColour`.
            p.targetColor = glm::vec4(skinColour.r, skinColour.g, skinColour.b, 255) / 255.0f;
        });
    }

    /// The world point where a part draws the centre of picture pixel (x, y), read from the drawn quad (whose
    /// picture runs from right to left when the renderer flips it).
    static glm::vec2 worldOfPixel(const Part& p, int x, int y) {
        const Ref<SpriteRenderer> renderer = p.object->get<SpriteRenderer>();
        const auto corners = renderer->worldCorners();
        // Corner 0 is where the unflipped picture begins, corner 1 lies along its width and corner
        // 3 along its height. A flip swaps only the two ends of the width, so `v` needs no such
        // case.
        const glm::vec2 origin = renderer->flipX ? corners[1] : corners[0];
        const glm::vec2 u = ((renderer->flipX ? corners[0] : corners[1]) - origin) / float(p.picture().width);
        const glm::vec2 v = (corners[3] - corners[0]) / float(p.picture().height);
        // The half steps aim at the middle of the pixel, away from rounding at its border.
        // Unscaled, a pixel is 0.02 units, so pixel 10 lies 10.5 * 0.02 = 0.21 from the corner.
        // Coordinates outside the picture give points outside the quad.
        return origin + u * (x + 0.5f) + v * (y + 0.5f);
    }

    // Both pictures must have the same size, as the index runs over the first one's pixels.
    static int changedPixels(const Image& before, const Image& after) {
        int changed = 0;
        for (size_t i = 0; i < before.pixels.size(); ++i) changed += before.pixels[i] != after.pixels[i];
        return changed;
    }
};

float distanceToCentreOf(int x, int y, glm::ivec2 centre) { return glm::length(glm::vec2(x - centre.x, y - centre.y)); }

TEST_F(PixelTest, ARotWoundOpensAWoundAtItsCoreAndBruisesTheRingAroundIt) {
    Part p = part();
    const std::shared_ptr<Sprite> shown = p.object->get<SpriteRenderer>()->sprite;
    ASSERT_TRUE(shown);
    // The renderer's sprite and `Pixel` share one texture, so paint shows up without a new sprite
    // being assigned.
    EXPECT_EQ(shown->texture, p.pixel->texture);
    EXPECT_EQ(p.picture().pixels, skin->texture->image().pixels);

    const glm::ivec2 centre{10, 10};
    p.pixel->DirectHit(worldOfPixel(p, centre.x, centre.y), 4, 10, 2);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const float d = distanceToCentreOf(x, y, centre);
            const Rgba8 c = p.picture().at(x, y);
            SCOPED_TRACE(::testing::Message() << "pixel " << x << ", " << y << " at " << d);
            // Inside the core, pixel (10, 10) has bone behind it and gets alpha 252, while (9, 10)
            // has none and becomes a hole. Pixel (13, 10), at distance 3, is only bruised, and
            // (18, 10), at 8, is untouched. Between 7.5 and 8 nothing is asserted.
            if (d < 2.5f) {
                EXPECT_EQ(c.a, boneAt(x, y) ? 252 : 0);
            } else if (d < 7.5f) {
                EXPECT_EQ(c.a, 255);
                EXPECT_LT(c.g, skinColour.g) << "the bruise leans toward the flesh";
            } else if (d >= 8) {
                EXPECT_EQ(c, skinColour);
            }
        }
    }
    // The same sprite shows every later paint.
    p.pixel->Hit(worldOfPixel(p, 3, 3), 0.5f, 3, 0);
    EXPECT_EQ(p.object->get<SpriteRenderer>()->sprite, shown);
    EXPECT_EQ(shown->rect, glm::ivec4(0, 0, side, side));
    EXPECT_EQ(shown->pivot, glm::vec2(side / 2.0f));
    EXPECT_EQ(shown->pixelsPerUnit, 50);
}

TEST_F(PixelTest, AHitPaintsThePixelItLandedOnWhateverThePartsPose) {
    struct Pose {
        glm::vec3 scale;
        float angle;
        bool flipX;
    };
    for (const Pose pose : {Pose{{1, 1, 1}, 0, false}, Pose{{-1, 1, 1}, 0, false}, Pose{{-2, 1.5f, 1}, 30, false},
                            Pose{{1.3f, -0.7f, 1}, -115, false}, Pose{{1, 1, 1}, 60, true}}) {
        SCOPED_TRACE(::testing::Message() << "scale " << pose.scale.x << ", " << pose.scale.y << ", angle "
                                          << pose.angle << (pose.flipX ? ", flipped" : ""));
        Part p = part(nullptr, [&](Object& o, Pixel&, HumanController&) {
            o.setPosition(glm::vec2(3, 1));
            o.setLocalScale(pose.scale);
            o.setAngle(pose.angle);
            o.get<SpriteRenderer>()->flipX = pose.flipX;
        });
        // Both targets lie off the middle, so a wrong flip would show: mirrored in x, (14, 5)
        // would land on (5, 5) and (2, 17) on (17, 17).
        for (const glm::ivec2 target : {glm::ivec2(14, 5), glm::ivec2(2, 17)}) {
            const Image before = p.picture();
            p.pixel->DirectHit(worldOfPixel(p, target.x, target.y), 4, 0.9f, 0);
            // One changed pixel in total, together with a change at the target, proves that the
            // target alone was painted.
            EXPECT_EQ(changedPixels(before, p.picture()), 1);
            EXPECT_NE(p.picture().at(target.x, target.y), before.at(target.x, target.y))
                << "at " << target.x << ", " << target.y;
        }
    }
}

TEST_F(PixelTest, BoneAndBladesTooNarrowForTheirThicknessPaintNothing) {
    // The right half shows bare bone already; the left half is skin.
    const auto shown = pictureOf(filled(
        side, side, boneColour, [](int x, int) { return x >= side / 2; }, skinColour));
    Part p = part(shown);
    const glm::vec2 centre = worldOfPixel(p, 10, 10);

    const Image start = p.picture();
    // In these two calls the third argument, 2 and then 1.5, is not larger than the fourth, 2.
    // They come first, while the picture can still be compared with its untouched start.
    p.pixel->DirectHit(centre, 2, 2, 2);
    p.pixel->DirectHit(centre, 1, 1.5f, 2);
    EXPECT_EQ(p.picture().pixels, start.pixels);

    // Each way of painting used here is aimed at the border between skin and bone, wide enough to
    // reach both halves. Together they must change all the skin, yet leave the bone exactly as it
    // was.
    p.pixel->Hit(centre, 2, 30, 0);
    p.pixel->AreaHit(centre, 2, 30, 0, 0.8f);
    p.pixel->DirectHit(centre, 6, 30, 2);
    p.pixel->PointBurn(centre, 2, 30, 0.3f);
    for (int i = 0; i < 8; ++i) p.pixel->Burn(2);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            if (x >= side / 2)
                EXPECT_EQ(p.picture().at(x, y), boneColour) << x << ", " << y;
            else
                EXPECT_NE(p.picture().at(x, y), skinColour) << x << ", " << y;
        }
    }
}

TEST_F(PixelTest, FireCharsAboutAQuarterOfThePictureAtATime) {
    Part p = part();
    p.pixel->Burn(0.3f);
    int changed = 0;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const Rgba8 c = p.picture().at(x, y);
            if (c == skinColour) continue;
            ++changed;
            EXPECT_EQ(c.a, 255) << "a light burn only darkens the skin";
            EXPECT_LT(c.r, skinColour.r);
        }
    }
    // A quarter of 400 pixels is 100, and counts from 66 to 134 pass. If pixels are drawn
    // independently the standard deviation is about 8.7, so the margin is roughly four of them.
    EXPECT_GT(changed, side * side / 4 - 35);
    EXPECT_LT(changed, side * side / 4 + 35);
}

TEST_F(PixelTest, InfectedPartsBruiseTowardPurpleFlesh) {
    // A full-strength area hit without noise takes its centre pixel all the way to the flesh colour.
    for (const bool infected : {false, true}) {
        Part p = part(nullptr, [&](Object&, Pixel&, HumanController& c) { c.infected = infected; });
        p.pixel->AreaHit(worldOfPixel(p, 5, 5), 1, 6, 0, 0);
        // The flesh averages (180 + 40 + 50) / 3 = 90, which the three factors turn into (51, 7,
        // 74). Only the brightness of the flesh counts for an infected part, not its hue.
        const float m = (fleshColour.r + fleshColour.g + fleshColour.b) / 3.0f;
        const Rgba8 expected = infected ? Rgba8{uint8_t(std::lround(m * 0.568f)), uint8_t(std::lround(m * 0.078f)),
                                                uint8_t(std::lround(m * 0.818f)), 255}
                                        : fleshColour;
        EXPECT_EQ(p.picture().at(5, 5), expected) << (infected ? "infected" : "healthy");
    }
}

TEST_F(PixelTest, AHealWaveFillsAHoleWithSkin) {
    Part p = part();
    const glm::vec2 at = worldOfPixel(p, 4, 10);
    p.pixel->DirectHit(at, 6, 4, 1);
    // If there were no hole to begin with, the healing below would prove nothing, so the test
    // stops here.
    ASSERT_EQ(p.picture().at(4, 10).a, 0) << "a wound without bone behind it is a hole";
    const Rgba8 farAway = p.picture().at(18, 1);

    // Repeated waves bring the colour close to the skin, hence the tolerance of 3, but the alpha
    // must be fully restored. The far pixel, about 16.6 pixels away, must not change at all.
    for (int i = 0; i < 3; ++i) p.pixel->Heal(at, 2, 6, 0.3f);
    const Rgba8 healed = p.picture().at(4, 10);
    EXPECT_EQ(healed.a, 255);
    EXPECT_NEAR(healed.r, skinColour.r, 3);
    EXPECT_NEAR(healed.g, skinColour.g, 3);
    EXPECT_EQ(p.picture().at(18, 1), farAway);
}

TEST_F(PixelTest, PaintingNearTheEdgesTouchesOnlyPixelsThatExist) {
    // The bone layer is smaller than the picture: pixels it lacks are left alone.
    bone = pictureOf(filled(12, 12, boneColour));
    Part p = part();
    // The hit is wide enough to cover the whole picture, so it also asks for bone at places where
    // the 12 by 12 layer has none.
    p.pixel->DirectHit(worldOfPixel(p, 10, 10), 6, 40, 1);
    p.pixel->Hit(worldOfPixel(p, -3, -3), 3, 6, 0);  // beyond the corner
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            if (x >= 12 || y >= 12)
                EXPECT_EQ(p.picture().at(x, y), skinColour) << x << ", " << y;
            else
                EXPECT_NE(p.picture().at(x, y), skinColour) << x << ", " << y;
        }
    }
    // An eye on the bottom row would be mirrored to just above the top row, where there is no pixel.
    GlobalSetting::isFoolDay = true;
    Part h = part(nullptr, [](Object&, Pixel& pixel, HumanController& c) {
        c.isHead = true;
        // The mirrored row is the height minus the eye's row: 20 - 0 = 20, while the last row is
        // 19.
        pixel.targetPixel = {8, 0};
    });
    h.pixel->Blind();
    // White at the real eye shows that blinding went ahead although its mirrored pixel does not
    // exist.
    EXPECT_EQ(h.picture().at(8, 0), white);
}

TEST_F(PixelTest, ALivingEyeBlinksForOneTickNowAndThenAndADeadOneClosesForGood) {
    Part p = head();
    EXPECT_EQ(p.picture().at(8, 7), black);
    EXPECT_TRUE(p.pixel->opened);

    int closings = 0;
    bool wasClosed = false;
    for (int tick = 0; tick < 4000; ++tick) {
        // The tick is called directly, without frames, so 4000 of them need no game time. With a
        // chance of 1 in 40 and one tick to reopen, a cycle averages 41 ticks, which gives about
        // 98 closings.
        p.pixel->Blink();
        const bool closed = !p.pixel->opened;
        EXPECT_EQ(p.picture().at(8, 7), closed ? skinColour : black);
        EXPECT_FALSE(closed && wasClosed) << "a blink lasts one tick";
        closings += closed;
        wasClosed = closed;
    }
    EXPECT_GT(closings, 60);  // one tick in 40
    EXPECT_LT(closings, 140);
    // The eye is left open, so that the closing checked next can come only from death and not from
    // a blink in progress.
    if (!p.pixel->opened) p.pixel->Blink();

    p.controller->health = 0;
    // The 32 frames make 0.32 s, just past one timer period. `Blink` is not called by hand here,
    // so the component's own timer is tested.
    for (int i = 0; i < 32; ++i) scene.frame(0.01f);
    EXPECT_EQ(p.picture().at(8, 7), skinColour) << "the timer ticks every 0.3 s";
    EXPECT_FALSE(p.pixel->opened);
    for (int i = 0; i < 10; ++i) p.pixel->Blink();
    EXPECT_EQ(p.picture().at(8, 7), skinColour);
}

TEST_F(PixelTest, BlindingWhitensOnlyAnOpenEyeAndBlinkingLeavesItWhite) {
    Part p = head();
    p.pixel->Blind();
    EXPECT_EQ(p.picture().at(8, 7), white);
    // An ordinary eye would close about five times in 200 ticks, enough to expose a blink that
    // paints over the white.
    for (int i = 0; i < 200; ++i) p.pixel->Blink();
    EXPECT_EQ(p.picture().at(8, 7), white);

    Part dead = head(nullptr, 0);
    EXPECT_EQ(dead.picture().at(8, 7), skinColour) << "a dead head is not given an open eye";
    const Image before = dead.picture();
    dead.pixel->Blind();
    EXPECT_EQ(dead.picture().pixels, before.pixels);
}

TEST_F(PixelTest, OnTheFirstOfAprilTheFoolsFaceBlinksWithTwoEyes) {
    const auto fool = pictureOf(filled(side, side, Rgba8{250, 60, 60, 255}));
    auto withFool = [&](Object&, Pixel& pixel, HumanController& c) {
        c.isHead = true;
        pixel.targetPixel = {8, 7};
        pixel.targetColor = glm::vec4(1, 0, 1, 1);
        // The fool's picture is set on both parts, so the ordinary one shows that without the flag
        // it goes unused.
        pixel.foolSprite = fool;
    };
    // The second eye is at (20 - 1 - 8, 20 - 7) = (11, 13): mirrored in x, and in y counted from
    // the height without the extra 1.
    const glm::ivec2 second{side - 1 - 8, side - 7};
    const Rgba8 lid{255, 0, 255, 255};
    Part ordinary = part(nullptr, withFool);
    EXPECT_EQ(ordinary.picture().at(0, 0), skinColour);
    // With health at 0 a single `Blink` closes the eye for certain, so there is no need to wait
    // for a random one.
    ordinary.controller->health = 0;
    ordinary.pixel->Blink();
    EXPECT_EQ(ordinary.picture().at(8, 7), lid);
    EXPECT_EQ(ordinary.picture().at(second.x, second.y), skinColour);

    // The flag is switched before the second part is made, because the choice of starting picture
    // is made as a part starts.
    GlobalSetting::isFoolDay = true;
    Part p = part(nullptr, withFool);
    EXPECT_EQ(p.picture().at(0, 0), (Rgba8{250, 60, 60, 255}));
    EXPECT_EQ(p.picture().at(8, 7), black);
    p.controller->health = 0;
    p.pixel->Blink();
    EXPECT_EQ(p.picture().at(8, 7), lid);
    EXPECT_EQ(p.picture().at(second.x, second.y), lid);
    p.pixel->DirectHit(worldOfPixel(p, 15, 15), 0.5f, 3, 0);
    // The mirrored place of (15, 15) is (4, 5). Both had the fool's colour before the hit, so a
    // difference now means that only one of them was painted.
    EXPECT_NE(p.picture().at(15, 15), p.picture().at(side - 1 - 15, side - 15)) << "damage is not mirrored";
}

}  // namespace
}  // namespace ka
