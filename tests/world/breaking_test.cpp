// Breaking as the content makes it: the catalogue's crate, bottle and the rest on the bench floor, with their gibs,
// break sounds and effects.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/register.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/content/assets.h"
#include "platform/content/content_loader.h"
#include "platform/content/scene_loader.h"
#include "platform/core/log.h"
#include "platform/host/asset_stages.h"
#include "platform/physics/physics_world.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "support/gl_context.h"
#include "world/breakable.h"
#include "world/decal_manager.h"
#include "world/gib_picture.h"
#include "world/global_setting.h"
#include "world/object_shader.h"
#include "world/properties.h"

namespace ka {
namespace {

struct Bench : ::testing::Test {
    static void SetUpTestSuite() {
        registerAllComponents(componentTypes());
        addEngineAssetStages();
    }
    void SetUp() override {
        ContentErrors errors;
        ASSERT_TRUE(loadContent(scene, errors)) << errors.text();
        ASSERT_TRUE(loadScene(scene, "Bench", errors)) << errors.text();
        GlobalSetting::soundEmmiter = Template{scene.findTemplate("Sound Emitter")};
    }
    void TearDown() override { GlobalSetting::restoreClassDefaults(); }

    Object& spawn(const char* entry, glm::vec2 at, glm::vec2 velocity = {0, 0}) {
        Object& o = scene.instantiate(*scene.findTemplate(entry), glm::vec3(at, 0), 0);
        o.sendMessage("ResizeColliders");
        o.get<RigidBody>()->setVelocity(velocity);
        return o;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) scene.frame(1.0f / 60);
    }

    /// Opaque pixels of a picture.
    static int opaque(const Sprite& s) {
        int n = 0;
        for (int y = 0; y < s.rect.w; ++y)
            for (int x = 0; x < s.rect.z; ++x) n += s.texture->image().at(s.rect.x + x, s.rect.y + y).a > 0;
        return n;
    }
    /// The pieces lying in the scene's root, by name.
    std::vector<Ref<Object>> piecesOf(const char* gibs) const {
        std::vector<Ref<Object>> out;
        const Ref<Object> t = scene.findTemplate(gibs);
        for (const auto& o : scene.roots())
            for (const auto& c : t->children())
                if (o->name == c->name && !o->dying()) out.push_back(o);
        return out;
    }
    int playing() const {
        int n = 0;
        for (const auto& s : scene.findAll<AudioSource>()) n += int(s->playing().size());
        return n;
    }

    Scene scene;
    PhysicsWorld physics{scene};
    LogCapture log;
};

TEST_F(Bench, ACrateFallsApartOnAHardImpactAndNotOnASoftOne) {
    Ref<Object> soft = spawn("Crate", {60, 1}, {0, -3}).ref();
    Ref<Object> hard = spawn("Crate", {70, 1}, {0, -20}).ref();
    frames(30);
    EXPECT_TRUE(soft);
    EXPECT_FALSE(hard);
    const auto planks = piecesOf("Crate Gibs");
    EXPECT_EQ(planks.size(), 7u);
    for (const auto& p : planks) EXPECT_NEAR(p->position().x, 70, 2) << p->name;
    for (const auto& l : log.lines()) EXPECT_EQ(l.level, LogLevel::Log) << l.text;
}

// Each breakable prop breaks into pieces that are its own picture cut up: together they hold every pixel of it
// once, give or take the few along a cut that lie exactly on it.
TEST_F(Bench, PiecesAreTheirObjectsPictureCutUp) {
    const struct {
        const char* prop;
        const char* gibs;
        size_t pieces;
    } props[] = {{"Crate", "Crate Gibs", 7}, {"Bottle", "Bottle Gibs", 5},   {"Glass Pane", "Glass Pane Gibs", 5},
                 {"Plate", "Plate Gibs", 4}, {"Tea Cup", "Tea Cup Gibs", 3}, {"Watermelon", "Watermelon Gibs", 5}};
    float x = 20;
    for (const auto& p : props) {
        SCOPED_TRACE(p.prop);
        Object& o = spawn(p.prop, {x += 10, 3});
        frames(1);
        const int whole = opaque(*o.get<SpriteRenderer>()->sprite);
        o.get<Breakable>()->Break();
        const auto pieces = piecesOf(p.gibs);
        ASSERT_EQ(pieces.size(), p.pieces);
        int cut = 0;
        for (const auto& piece : pieces) {
            const auto& sprite = piece->get<SpriteRenderer>()->sprite;
            ASSERT_TRUE(sprite) << piece->name << " has a picture";
            EXPECT_GT(opaque(*sprite), 4) << piece->name;
            cut += opaque(*sprite);
        }
        EXPECT_NEAR(cut, whole, whole / 50 + 2);
        frames(1);
    }
}

TEST_F(Bench, BreakingAHundredObjectsLeavesNothingBehindOnceThePiecesHaveFaded) {
    AudioOptions options;
    options.output = SoundOutput::Loopback;
    AudioSystem audio(scene, options);
    frames(1);
    const size_t objects = scene.objectCount();
    const int cuts = GibPicture::cutPicturesAlive();
    const char* props[] = {"Crate", "Bottle", "Glass Pane", "Plate", "Tea Cup", "Watermelon"};
    std::vector<Ref<Object>> whole;
    for (int i = 0; i < 100; ++i) whole.push_back(spawn(props[i % 6], {10 + 1.8f * float(i), 1.5f}).ref());
    frames(1);
    for (auto& o : whole) o->get<Breakable>()->Break();
    frames(2);
    EXPECT_GT(GibPicture::cutPicturesAlive(), cuts);
    EXPECT_GT(playing(), 0);
    EXPECT_GT(audio.voicesInUse(), 0);
    frames(60 * 10);  // the pieces fade after 8 s and are gone a second later; the sounds end long before
    EXPECT_EQ(scene.objectCount(), objects);
    EXPECT_EQ(GibPicture::cutPicturesAlive(), cuts);
    EXPECT_EQ(playing(), 0);
    EXPECT_EQ(audio.voicesInUse(), 0);
    for (const auto& l : log.lines()) EXPECT_NE(l.level, LogLevel::Exception) << l.text;
}

/// Burning and breaking the whole Misc page, with a renderer that places every picture it meets.
struct BurningBench : Bench {
    static constexpr int count = 100;

    void SetUp() override {
        Bench::SetUp();
        addObjectShaders(renderer);
    }
    /// Sets `n` props alight on the floor, lets them burn, breaks whatever breaks and clears everything the round
    /// added, waiting until the fires, pieces and sounds are gone.
    void burnBreakAndClear(int n) {
        const char* props[] = {"Crate",  "Plank",     "Book",       "Cushion",    "Paper Plane", "Corn",
                               "Bottle", "Paint Can", "Watermelon", "Glass Pane", "Plate",       "Tea Cup"};
        std::vector<Ref<Object>> before = scene.roots();
        std::vector<Ref<Object>> whole;
        for (int i = 0; i < n; ++i) whole.push_back(spawn(props[i % 12], {10 + 1.8f * float(i), 0.8f}).ref());
        drawnFrames(1);
        for (auto& o : whole) o->sendMessage("Ignite");
        drawnFrames(60);
        for (auto& o : whole)
            if (o && !o->dying())
                if (auto b = o->get<Breakable>()) b->Break();
        drawnFrames(30);
        EXPECT_GT(GibPicture::cutPicturesAlive(), 0);
        EXPECT_GT(audio.voicesInUse(), 0);
        // Clearing: everything the round put in the scene goes, and so does every decal.
        for (const auto& o : scene.roots())
            if (std::find(before.begin(), before.end(), o) == before.end()) o->destroy();
        GlobalSetting::decalManager->KillDecals();
        drawnFrames(60 * 3);
    }
    /// Asset pictures stay placed once drawn, so every one is drawn once before anything is counted.
    void placeEveryPicture() {
        std::vector<Ref<Object>> shown;
        for (const auto& picture : assets<Sprite>().all()) {
            Object& o = scene.create("Picture");
            o.add<SpriteRenderer>().sprite = picture;
            shown.push_back(o.ref());
        }
        drawnFrames(1);
        for (auto& o : shown) o->destroy();
        drawnFrames(1);
    }
    void drawnFrames(int n) {
        for (int i = 0; i < n; ++i) {
            scene.frame(1.0f / 60);
            if (i % 10 == 0) renderer.draw();
        }
    }

    Window& window = testing::glWindow();
    Renderer renderer{scene};
    AudioSystem audio{scene, [] {
                          AudioOptions o;
                          o.output = SoundOutput::Loopback;
                          return o;
                      }()};
};

TEST_F(BurningBench, BurningAndBreakingAHundredObjectsAndClearingLeavesNothingBehind) {
    placeEveryPicture();
    burnBreakAndClear(12);
    const size_t objects = scene.objectCount();
    const size_t textures = renderer.placedTextures();
    const int cuts = GibPicture::cutPicturesAlive();
    burnBreakAndClear(count);
    EXPECT_EQ(scene.objectCount(), objects);
    EXPECT_EQ(renderer.placedTextures(), textures);
    EXPECT_EQ(GibPicture::cutPicturesAlive(), cuts);
    EXPECT_EQ(playing(), 0);
    EXPECT_EQ(audio.voicesInUse(), 0);
    for (const auto& l : log.lines()) EXPECT_NE(l.level, LogLevel::Exception) << l.text;
}

}  // namespace
}  // namespace ka
