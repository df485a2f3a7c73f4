#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/particles/particle_system.h"
#include "platform/render/light.h"
#include "platform/render/sprite_renderer.h"
#include "support/human_stand_in.h"
#include "tests/world/world_fixture.h"
#include "world/fire_effect.h"
#include "world/remove_when_silent.h"
#include "world/snow_melt.h"
#include "world/sound_controller.h"

namespace ka {
namespace {

using test::WorldTest;

constexpr float frame = 1.0f / 60;

struct HeatTest : WorldTest {
    static void SetUpTestSuite() {
        WorldTest::SetUpTestSuite();
        if (!ComponentTypes::of<ParticleSystem>()) registerParticleComponents(componentTypes());
        if (!ComponentTypes::of<SpriteRenderer>()) registerRenderComponents(componentTypes());
        if (!ComponentTypes::of<AudioSource>()) registerAudioComponents(componentTypes());
        testing::registerHumanStandIn();
    }

    std::shared_ptr<Sprite> plankPicture = picture(100, 6);

    void SetUp() override {
        WorldTest::SetUp();
        // The fire: a main flame and one follower, like the content's.
        Object& fire = scene.createTemplate("Fire");
        auto& flames = fire.add<ParticleSystem>();
        flames.startLifetime = 0.5f;
        fire.add<FireEffect>();
        Object& embers = scene.create("Embers");
        embers.add<ParticleSystem>().startLifetime = 0.5f;
        embers.setParent(fire.ref());
        GlobalSetting::fireEffect = Template{fire.ref()};

        Object& emitter = scene.createTemplate("Sound Emitter");
        emitter.add<AudioSource>().playOnAwake = false;
        emitter.add<RemoveWhenSilent>();
        GlobalSetting::soundEmmiter = Template{emitter.ref()};

        Object& camera = scene.create("Main Camera");
        GlobalSetting::mainCamera = camera.add<Camera>().ref<Camera>();
        auto clip = std::make_shared<AudioClip>();
        clip->sampleRate = 1000;
        clip->takes = {std::vector<float>(10000, 0.0f)};
        camera.add<SoundController>().fastBurn = {clip, clip, clip};
    }

    static std::shared_ptr<Sprite> picture(int w, int h) {
        auto sprite = std::make_shared<Sprite>();
        sprite->texture = std::make_shared<Texture>(Image(w, h, Rgba8{200, 150, 100, 255}));
        sprite->rect = {0, 0, w, h};
        sprite->pivot = {w / 2.0f, h / 2.0f};
        return sprite;
    }

    /// A wooden plank, 2 by 0.12, with its picture.
    Object& plank(glm::vec2 at, float angle = 0) {
        if (!scene.findTemplate("Plank")) {
            Object& t = boxTemplate("Plank", {2, 0.12f}, "DL Wood");
            t.add<SpriteRenderer>().sprite = plankPicture;
        }
        Object& o = scene.instantiate(*scene.findTemplate("Plank"), glm::vec3(at, 0), angle);
        return o;
    }
    static Properties& state(Object& o) { return *o.get<Properties>(); }
    static float param(Object& o, const char* key) { return state(o).thisMaterial->getFloat(key); }
    int count(const char* name) const {
        int n = 0;
        for (const Ref<Object>& o : scene.roots())
            if (o->name == name && !o->dying()) ++n;
        return n;
    }
};

TEST_F(HeatTest, TemperatureRelaxesTowardAmbientAtThePartsRates) {
    // At most five degrees a second above zero and three tenths at or below it; closer than five degrees the pull is
    // the difference itself, so the last degrees fade out; within a hundredth it snaps.
    const float fade = std::pow(1 - frame, 60.0f);
    struct Case {
        float start, after1s;
    } cases[] = {{100, 95}, {-10, -9.7f}, {15, 20 - 5 * fade}, {22, 20 + 2 * fade}, {20.005f, 20}};
    for (const Case& c : cases) {
        Object& o = plank({0, 5});
        o.get<RigidBody>()->bodyType = BodyType::Static;
        frames(1, frame);
        state(o).temperature = c.start;
        frames(60, frame);
        EXPECT_NEAR(state(o).temperature, c.after1s, 0.02f) << c.start;
        o.destroy();
    }
}

TEST_F(HeatTest, ARiseAbove150InOneFrameIgnitesAndTheSameRiseSpreadDoesNot) {
    Object& sudden = plank({0, 5});
    Object& slow = plank({4, 5});
    for (Object* o : {&sudden, &slow}) o->get<RigidBody>()->bodyType = BodyType::Static;
    frames(1, frame);
    state(sudden).temperature += 151;
    frames(1, frame);
    EXPECT_TRUE(state(sudden).isOnFire);
    ASSERT_TRUE(state(sudden).fire());
    EXPECT_TRUE(state(sudden).fire()->isDescendantOf(sudden));

    for (int i = 0; i < 4; ++i) {
        state(slow).temperature += 50;
        frames(1, frame);
    }
    EXPECT_FALSE(state(slow).isOnFire);

    // Metal that cannot burn glows instead: none up to 500, 3 at 1700 and above.
    state(slow).canBurn = false;
    state(slow).temperature = 1100;
    frames(1, frame);
    EXPECT_FALSE(state(slow).isOnFire);
    EXPECT_NEAR(param(slow, material_key::glow), (1100 - 500 - 5 * frame) / 400, 1e-3f);
}

TEST_F(HeatTest, FireChars50SecondsThenDiesDownAndNeverRelights) {
    Object& o = plank({0, 5});
    o.get<RigidBody>()->bodyType = BodyType::Static;
    frames(1, frame);
    state(o).Ignite();
    EXPECT_TRUE(state(o).isOnFire);
    // The fire is sized by the picture: 100 x 6 pixels at 50 a unit is one flame a second, four at most.
    Object& fire = *state(o).fire();
    EXPECT_FLOAT_EQ(fire.get<ParticleSystem>()->rateOverTime, 1);
    EXPECT_EQ(fire.get<ParticleSystem>()->maxParticles, 4);
    EXPECT_FLOAT_EQ(fire.get<FireEffect>()->startWidth, 1);
    EXPECT_EQ(fire.get<ParticleSystem>()->shape, ParticleShape::Sprite);

    frames(49 * 60, frame);
    EXPECT_NEAR(param(o, material_key::burn), 0.98f, 0.002f);
    frames(61, frame);
    EXPECT_EQ(param(o, material_key::burn), 1);
    EXPECT_TRUE(state(o).isOnFire);  // still burning: a charred object's fire dies down over nine seconds
    frames(8 * 60, frame);
    EXPECT_TRUE(state(o).isOnFire);
    frames(70, frame);
    EXPECT_FALSE(state(o).isOnFire);
    frames(120, frame);  // the last flames go, and with them the fire
    EXPECT_FALSE(state(o).fire());
    state(o).fireTicker = 0;
    state(o).Ignite();
    EXPECT_FALSE(state(o).isOnFire);
}

TEST_F(HeatTest, FireSpreadsToATouchingPlank) {
    floor();
    Object& lower = plank({0, 0.06f});
    Object& upper = plank({0.5f, 0.2f});
    Object& apart = plank({5, 0.06f});
    Object& hot = plank({10, 0.06f});
    Object& cold = plank({10.5f, 0.2f});
    state(hot).canBurn = state(cold).canBurn = false;
    frames(30, frame);
    ASSERT_EQ(state(lower).touching().size(), 1u);
    state(lower).Ignite();
    frames(2, frame);
    EXPECT_TRUE(state(upper).isOnFire);
    EXPECT_FALSE(state(apart).isOnFire);

    // Heat flows at most 50 degrees a second through a contact, and only into an object whose temperature changed:
    // one resting at ambient takes none in.
    state(hot).temperature = 400;
    frames(1, frame);
    EXPECT_EQ(state(cold).temperature, 20);
    EXPECT_NEAR(state(hot).temperature, 400 - (50 + 5) * frame, 0.01f);
}

TEST_F(HeatTest, WaterPutsOutAndCoolsWithOneSizzle) {
    Object& water = scene.create("Water");
    water.tag = "Water";
    water.setPosition(glm::vec3(0, -3, 0));
    auto& area = water.add<BoxCollider>();
    area.setSize({10, 4});
    area.setTrigger(true);
    floor(-4);

    Object& o = plank({0, 2});
    frames(1, frame);
    state(o).Ignite();
    state(o).temperature = 800;
    frames(1, frame);
    ASSERT_TRUE(state(o).isOnFire);
    for (int i = 0; i < 200 && !state(o).underWater(); ++i) frames(1, frame);
    ASSERT_TRUE(state(o).underWater());
    EXPECT_LE(state(o).temperature, 500 + 35 * frame);  // brought down to 500 in the step, then the fire's heat
    EXPECT_EQ(count("Sound Emitter(Clone)"), 1);
    frames(2, frame);
    EXPECT_FALSE(state(o).isOnFire);
    EXPECT_GT(state(o).fireTicker, 4.9f);
    // 300 degrees a second toward ambient while inside, with the relaxation on top.
    const float before = state(o).temperature;
    steps(10);
    EXPECT_NEAR(state(o).temperature, std::max(20.0f, before - 10 * (300 + 5) * Clock::fixedDeltaTime), 2);
    EXPECT_EQ(count("Sound Emitter(Clone)"), 1);
}

TEST_F(HeatTest, FireSpreadsOverTheConnectedPieceEvenAfterEarlierPiecesWentAway) {
    // A human: the root, the intact body (head and a part below it), then two torn-off pieces, the last of which
    // was the third child when torn off.
    Object& root = scene.create("Human");
    root.tag = "Ragdoll";
    Object& t = boxTemplate("Part", {2, 0.12f});
    t.add<SpriteRenderer>().sprite = plankPicture;
    t.get<RigidBody>()->bodyType = BodyType::Static;
    testing::addStillBodyPart(t);
    auto part = [&](const char* name, Object& parent, int rootIndex, bool head = false) -> Object& {
        Object& o = scene.instantiate(t, parent.ref());
        o.name = name;
        o.get<HumanController>()->rootIndex = rootIndex;
        o.get<HumanController>()->isHead = head;
        return o;
    };
    Object& head = part("Head", root, 0, true);
    Object& torso = part("Torso", head, 0);
    Object& arm = part("Arm", root, 1);
    Object& leg = part("Leg", root, 2);
    Object& foot = part("Foot", leg, 2);
    arm.destroy();
    frames(2, frame);

    state(foot).Ignite();
    EXPECT_TRUE(state(leg).isOnFire);
    EXPECT_FALSE(state(head).isOnFire);
    EXPECT_FALSE(state(torso).isOnFire);
    frames(60, frame);
    EXPECT_LT(foot.get<HumanController>()->health, 100);  // fire damage once a second
    state(leg).Extinguish();
    EXPECT_FALSE(state(foot).isOnFire);

    // The head brings its piece toward the mean, five degrees per change step at most.
    state(torso).temperature = 60;
    state(head).temperature = 40;
    frames(1, frame);
    EXPECT_NEAR(state(torso).temperature, 55, 0.2f);
}

/// Snow on a stand, with a pebble stuck in it; melting leaves a "Meltwater".
struct SnowTest : HeatTest {
    Object* stand = nullptr;
    Object* snow = nullptr;
    Object* pebble = nullptr;

    void SetUp() override {
        HeatTest::SetUp();
        scene.createTemplate("Meltwater");
        Object& t = boxTemplate("Snow", {0.3f, 0.3f});
        t.add<SnowMelt>().waterEffect = Template{scene.findTemplate("Meltwater")};
        stand = &scene.create("Stand");
        snow = &scene.instantiate(t, glm::vec3(0, 2, 0), 0, stand->ref());
        pebble = &scene.create("Pebble", snow->ref());
        frames(1, frame);
    }
};

TEST_F(SnowTest, SnowWarmerThan50DegreesMeltsOnTheNextFrameAndLetsGoOfWhatHangsOnIt) {
    state(*snow).temperature = 50;
    frames(1, frame);
    ASSERT_FALSE(snow->dying());
    EXPECT_EQ(count("Meltwater(Clone)"), 0);

    state(*snow).temperature = 60;
    const Ref<Object> snowRef = snow->ref();
    frames(1, frame);
    EXPECT_FALSE(snowRef) << "melted, and freed at the end of that frame";
    EXPECT_FALSE(pebble->dying());
    EXPECT_EQ(pebble->parent(), stand->ref());
    EXPECT_EQ(count("Meltwater(Clone)"), 1);
}

TEST_F(SnowTest, SnowDroppedInWaterIsGoneAtOnceWithWhatHangsOnIt) {
    Object& water = scene.create("Water");
    water.tag = "Water";
    water.setPosition(glm::vec3(0, -2, 0));
    auto& area = water.add<BoxCollider>();
    area.setSize({10, 4});
    area.setTrigger(true);
    const Ref<Object> snowRef = snow->ref(), pebbleRef = pebble->ref();
    for (int i = 0; i < 120 && snowRef; ++i) frames(1, frame);
    EXPECT_FALSE(snowRef);
    EXPECT_FALSE(pebbleRef) << "what hangs on it goes with it";
    EXPECT_EQ(count("Meltwater(Clone)"), 1);
}

}  // namespace
}  // namespace ka
