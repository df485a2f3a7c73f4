/*
 * Checks what happens when bodies and effect particles meet water or paint: the splash and sound
 * thrown on entry, the cases that throw none, the heat rule chosen by effect name, and the washing
 * of decals. The fixture stores splash and sound templates in GlobalSetting, so entering a trigger
 * area tagged as water makes clones, which the tests find among the scene's roots or under the
 * body. Bodies fall without gravity, so the speed at entry is the one given.
 */
#include <cmath>

#include "platform/audio/audio_clip.h"
#include "tests/world/decal_fixture.h"
#include "world/particle_effect.h"
#include "world/splash.h"

namespace ka {
namespace {

using test::DecalTest;

struct SplashTest : DecalTest {
    void SetUp() override {
        DecalTest::SetUp();
        auto clip = std::make_shared<AudioClip>();
        clip->takes = {std::vector<float>(4800, 0.0f)};
        // GlobalSetting refers to the clip by name, so both strings must agree.
        assets<AudioClip>().add("splash test", clip);
        GlobalSetting::splashSounds = {"splash test"};
        GlobalSetting::waterLevel = 20;

        Object& effect = scene.createTemplate("Splash Effect");
        // Off, so that a playing system later on shows that the splash itself started it.
        effect.add<ParticleSystem>().playOnAwake = false;
        // The order matters: the tests reach Foam as child(0) and Spray as child(1).
        for (const char* name : {"Foam", "Spray"}) scene.create(name, effect.ref()).add<ParticleSystem>();
        GlobalSetting::splashEffect = {effect.ref()};
        Object& emitter = scene.createTemplate("Sound Emitter");
        emitter.add<AudioSource>().playOnAwake = false;
        GlobalSetting::soundEmmiter = {emitter.ref()};
    }

    /// A water area tagged "Water" whose top is at `top`.
    Object& water(float top, float x = 0) {
        Object& o = scene.create("Water");
        o.tag = Splash::waterTag;
        // The box is 10 high and centred on the object: a top of 12 puts the centre at 7 and the
        // bottom at 2.
        o.setPosition(glm::vec3(x, top - 5, 0));
        auto& box = o.add<BoxCollider>();
        box.setSize({10, 10});
        // A trigger lets the body pass in and reports the entry instead of stopping it.
        box.setTrigger(true);
        return o;
    }
    /// A 30 pixel wide body (0.6 units at 50 a unit) moving at `velocity`, above the water's top.
    Object& faller(glm::vec2 at, glm::vec2 velocity) {
        Object& o = box(at, {0.6f, 0.6f});
        auto picture = std::make_shared<Sprite>();
        picture->rect = {0, 0, 30, 30};
        picture->pivot = {15, 15};
        o.add<SpriteRenderer>().sprite = picture;
        o.add<Splash>();
        o.get<RigidBody>()->setVelocity(velocity);
        o.get<RigidBody>()->setGravityScale(0);
        return o;
    }
    std::vector<Ref<Object>> splashes() const {
        std::vector<Ref<Object>> out;
        // Clones are counted among the roots only, and those already marked for destruction are
        // left out.
        for (const auto& r : scene.roots())
            if (r->name == "Splash Effect(Clone)" && !r->dying()) out.push_back(r);
        return out;
    }
};

TEST_F(SplashTest, EnteringWaterFastThrowsOneSplashAtTheWaterHeightWithASound) {
    water(12);  // the area's top is below the scene's water height: the splash still rises at 20
    // The crate's bottom starts at 12.5 - 0.3 = 12.2, so at 10 units a second it reaches the
    // area's top at 12 in 0.02 s, having drifted only 0.02 sideways.
    Object& crate = faller({3, 12.5f}, {1, -10});
    steps(10);
    ASSERT_TRUE(crate.get<Splash>()->isUnderWater);
    const auto thrown = splashes();
    ASSERT_EQ(thrown.size(), 1u);
    const Object& splash = *thrown[0];
    EXPECT_FLOAT_EQ(splash.position().y, 20);
    EXPECT_NEAR(splash.position().x, 3, 0.2f);
    // Leaning the way the crate moved: atan2(1, -10) folded to 5.71 degrees off upright.
    EXPECT_NEAR(splash.angle(), -5.71f, 0.05f);
    // The lean belongs to the root alone; this child stays upright.
    EXPECT_NEAR(splash.child(0)->angle(), 0, 1e-4f);

    const ParticleSystem& drops = *splash.get<ParticleSystem>();
    // Sizes scale with the picture's 30 pixels, speeds with the crate's. That speed is sqrt(1 +
    // 100) = 10.05, not 10, hence the wider tolerance on speeds: 10.05 / 15 = 0.670 against 0.667.
    EXPECT_NEAR(drops.radius, 30.0f / 80, 1e-4f);
    EXPECT_EQ(drops.maxParticles, 6);
    EXPECT_NEAR(drops.startSize.min, 0.75f, 1e-4f);
    EXPECT_NEAR(drops.startSpeed.min, 10.0f / 15, 0.01f);
    EXPECT_NEAR(drops.startSpeed.max, 1, 0.01f);
    EXPECT_TRUE(drops.isPlaying());
    EXPECT_NEAR(splash.child(0)->get<ParticleSystem>()->startSize.min, 1.5f, 1e-4f);
    const ParticleSystem& spray = *splash.child(1)->get<ParticleSystem>();
    EXPECT_NEAR(spray.startSize.min, 30.0f / 7, 1e-4f);
    EXPECT_NEAR(spray.startSpeed.max, 1 / 1.3f, 0.01f);

    // The sound clone hangs under the crate, not under the splash.
    const Ref<AudioSource> voice = crate.getInChildren<AudioSource>();
    ASSERT_TRUE(voice);
    EXPECT_TRUE(voice->isPlaying());
    EXPECT_NEAR(voice->volume, 0.1f, 0.001f);  // |v| / 100

    crate.destroy();
    frames(1);
    EXPECT_TRUE(splashes().empty());  // the last splash goes with its object
}

TEST_F(SplashTest, SlowBodiesAndQuickSecondEntriesDoNotSplash) {
    struct Case {
        const char* what;
        glm::vec2 velocity;
        bool secondWater;
        size_t splashes;
    };
    // The body's bottom starts at 10.02, just above the water at 10, so even the slow one gets in
    // after about 0.044 s and its lack of a splash is not a miss. In the last case the second area
    // begins 0.1 lower, reached about 0.017 s after the first at speed 6.
    for (const Case c : {Case{"slow", {0, -0.45f}, false, 0}, Case{"fast", {0, -6}, false, 1},
                         Case{"two areas within 0.1 s", {0, -6}, true, 1}}) {
        SCOPED_TRACE(c.what);
        Object& sea = water(10);
        Object* second = c.secondWater ? &water(9.9f, 0.2f) : nullptr;
        Object& body = faller({0, 10.32f}, c.velocity);
        steps(5);
        EXPECT_EQ(splashes().size(), c.splashes);
        // The sound must agree with the splash: present when one was thrown, absent otherwise.
        EXPECT_EQ(body.getInChildren<AudioSource>() ? 1u : 0u, c.splashes);
        for (Object* o : {&sea, second, &body})
            if (o) o->destroy();
        // Lets the destroyed objects go, so the next case counts from zero.
        frames(1);
    }
}

TEST_F(SplashTest, EffectParticlesWarmCoolAndWash) {
    struct Case {
        const char* name;
        float before, after;
    };
    // With ambient at 20, Extinguish moves one degree toward it without overshooting (20.5 gives
    // 20). Freezer takes off five but never ends below -217, so -300 is raised to it. Ignite adds
    // five.
    for (const Case c :
         {Case{"Extinguish", 25, 24}, Case{"Extinguish", 20.5f, 20}, Case{"Extinguish", -10, -9},
          Case{"Freezer", -217, -217}, Case{"Freezer", -300, -217}, Case{"Freezer", 2, -3}, Case{"Ignite", 30, 35}}) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.before));
        Object& target = paintable({32, 32});
        auto& properties = *target.get<Properties>();
        properties.temperature = c.before;
        ParticleEffect::applyHeatRule(c.name, properties, 20);
        EXPECT_FLOAT_EQ(properties.temperature, c.after);
        target.destroy();
    }
}

TEST_F(SplashTest, WaterParticlesWashOnlyTheDecalsNearWhereTheyHitAWall) {
    Object& wall = paintable({32, 32}, false);
    wall.add<BoxCollider>().setSize({20, 20});
    // Three marks 6 apart in height; the hose below is level with the middle one.
    for (float y : {26.0f, 32.0f, 38.0f}) paint(wall, {22.1f, y});
    frames(12);
    Object& hose = scene.create("Hose");
    hose.setPosition(glm::vec3(10, 32, 0));
    hose.setAngle(-90);  // spraying to the right
    auto& jet = hose.add<ParticleSystem>();
    jet.shape = ParticleShape::Cone;
    // No spread, no radius and no steady rate: the single particle from emit(1) flies straight
    // along y = 32.
    jet.angle = 0;
    jet.radius = 0;
    jet.rateOverTime = 0;
    jet.startSpeed = 40;
    jet.collision = true;
    jet.simulationSpace = SimulationSpace::World;
    hose.add<ParticleEffect>().effectName = ParticleEffect::extinguish;
    jet.emit(1);
    // At 40 units a second the particle covers the 12 units from the hose to the marks in about
    // 0.3 s, well within these frames.
    frames(30);
    int fading = 0;
    for (const auto& decal : wall.children()) fading += appear(decal) < 1 ? 1 : 0;
    EXPECT_EQ(fading, 1);
    // The washed decal leaves the manager's list at once, while its object is still fading under
    // the wall.
    EXPECT_EQ(manager->decalGameObjects.size(), 2u);
}

}  // namespace
}  // namespace ka
