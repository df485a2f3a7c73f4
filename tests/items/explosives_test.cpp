// The catalogue's explosives as the content makes them, on the benchmark floor: what a blast does to a human, a crate
// and a wall, and that a bomb goes off once however often it is set off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/register.h"
#include "humans/head.h"
#include "humans/human_controller.h"
#include "interface/settings_data.h"
#include "items/explosives/detonator.h"
#include "items/explosives/detonator_triggers.h"
#include "platform/audio/audio_clip.h"
#include "platform/content/content_loader.h"
#include "platform/content/scene_loader.h"
#include "platform/core/log.h"
#include "platform/host/asset_stages.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/sprite_renderer.h"
#include "world/decal_manager.h"
#include "world/global_setting.h"
#include "world/properties.h"

namespace ka {
namespace {

constexpr LayerMask blastLayers = (1u << 0) | (1u << 7) | (1u << 8) | (1u << 9);  // as the playground's

struct Explosives : ::testing::Test {
    static void SetUpTestSuite() {
        registerAllComponents(componentTypes());
        addEngineAssetStages();
    }
    void SetUp() override {
        ContentErrors errors;
        ASSERT_TRUE(loadContent(scene, errors)) << errors.text();
        ASSERT_TRUE(loadScene(scene, "Bench", errors)) << errors.text();
        GlobalSetting::explosionLayerMask = blastLayers;
    }
    void TearDown() override {
        GlobalSetting::restoreClassDefaults();
        for (const auto& line : log.lines())
            EXPECT_TRUE(line.level != LogLevel::Error && line.level != LogLevel::Exception) << line.text;
    }

    Object& spawn(const char* entry, glm::vec2 at) {
        Object& o = scene.instantiate(*scene.findTemplate(entry), glm::vec3(at, 0), 0);
        for (const auto& p : o.getAllInChildren<Properties>()) p->ResizeColliders();
        return o;
    }
    void seconds(float s) {
        for (int i = 0; i < int(s * 60); ++i) scene.frame(1.0f / 60);
    }
    std::vector<Ref<HumanController>> partsOf(Object& human) { return human.getAllInChildren<HumanController>(); }
    Ref<HumanController> headOf(Object& human) {
        for (const auto& p : partsOf(human))
            if (p->isHead) return p;
        return {};
    }
    int count(const char* name) {
        int n = 0;
        for (const auto& r : scene.roots())
            if (r->name.rfind(name, 0) == 0) ++n;
        return n;
    }
    /// A static wall standing on the floor, as a map's walls are.
    Object& wall(float x) {
        Object& w = scene.create("Wall");
        w.setLayer(9);
        w.setPosition(glm::vec2(x, 1.5f));
        w.add<BoxCollider>().setSize({0.2f, 3});
        return w;
    }

    Scene scene;
    PhysicsWorld physics{scene};
    LogCapture log;
};

TEST_F(Explosives, AGrenadeKillsAHumanHalfAUnitAwayAndScorchesTheFloor) {
    Object& man = spawn("Human", {20, 0.9f});
    seconds(0.5f);
    Object& grenade = spawn("Grenade", {20.5f, 0.2f});
    const Ref<Object> bomb = grenade.ref();
    grenade.get<Detonator>()->Active();
    seconds(1);
    EXPECT_TRUE(bomb) << "the fuse burns three seconds";
    EXPECT_NE(grenade.get<SpriteRenderer>()->sprite, scene.findTemplate("Grenade")->get<SpriteRenderer>()->sprite)
        << "the armed grenade has lost its pin and spoon";
    grenade.get<Detonator>()->Active();  // a second pull does nothing
    seconds(2.2f);
    EXPECT_FALSE(bomb);
    EXPECT_EQ(count("Explosion"), 1);
    EXPECT_EQ(headOf(man)->health, 0);
    int scorches = 0;
    for (const auto& d : scene.findWithTag(DecalManager::decalTag))
        if (d->parentPtr() && d->parentPtr()->name == "Floor") ++scorches;
    EXPECT_GE(scorches, 1);
}

TEST_F(Explosives, AGrenadeThrowsACrateSeveralUnitsAndAWallShieldsAHuman) {
    Object& man = spawn("Human", {30.6f, 0.9f});
    wall(30.3f);
    const Ref<Object> crate = spawn("Crate", {29, 0.3f}).ref();
    seconds(0.5f);
    spawn("Jacket", {30, 1.2f});  // worn by nobody: its pieces have no part to pass the blast on to
    Detonator& bomb = *spawn("Grenade", {30, 0.2f}).get<Detonator>();
    bomb.delay = 0;
    bomb.Active();
    float farthest = 0, highest = 0;
    for (int i = 0; i < 120 && crate; ++i) {
        farthest = std::max(farthest, 29 - crate->position2().x);
        highest = std::max(highest, crate->position2().y);
        scene.frame(1.0f / 60);
    }
    EXPECT_GT(farthest, 2);
    EXPECT_LT(farthest, 20) << "thrown, not shot off the map";
    EXPECT_LT(highest, 15);
    for (const auto& part : partsOf(man)) EXPECT_EQ(part->health, HumanController::fullHealth) << part->object().name;
}

TEST_F(Explosives, ABombGoesOffOnceOnTwoImpactsOrAnImpactAsItsFuseEnds) {
    Object& grenade = spawn("Grenade", {40, 0.2f});
    Detonator& bomb = *grenade.get<Detonator>();
    bomb.Active();
    seconds(2.9f);
    bomb.Detonate(grenade.position2());
    bomb.Detonate(grenade.position2());
    seconds(0.5f);
    EXPECT_EQ(count("Explosion"), 1);
}

TEST_F(Explosives, NeighboursGoOffInAChainOnceEachWhileTheSettingIsOn) {
    for (const bool chain : {true, false}) {
        SCOPED_TRACE(chain ? "chain reactions on" : "chain reactions off");
        Object& settings = scene.create("Settings");
        SettingsData& data = settings.add<SettingsData>();
        data.setEnabled(false);  // holds the values only: no file is read or written
        data.ExplosionChainReaction = chain;
        GlobalSetting::settings = data.ref<SettingsData>();
        const float x = chain ? 50 : 70;
        Object& first = spawn("Grenade", {x, 0.2f});
        const Ref<Object> second = spawn("Grenade", {x + 1, 0.2f}).ref();
        const Ref<Object> third = spawn("Grenade", {x + 0.5f, 0.9f}).ref();
        seconds(0.2f);
        const int before = count("Explosion");
        first.get<Detonator>()->delay = 0;
        first.get<Detonator>()->Active();
        seconds(0.05f);
        EXPECT_TRUE(second) << "a chained bomb waits 0.1 to 0.2 s";
        seconds(0.4f);
        EXPECT_EQ(!second, chain);
        EXPECT_EQ(!third, chain);
        EXPECT_EQ(count("Explosion") - before, chain ? 3 : 1);
        settings.destroy();
        seconds(0.1f);
    }
}

TEST_F(Explosives, AFlashGrenadeBlindsTheHeadsInSightButNotBehindAWall) {
    Object& seen = spawn("Human", {82, 0.9f});
    Object& hidden = spawn("Human", {78, 0.9f});
    wall(79);
    seconds(0.5f);
    Detonator& bomb = *spawn("Flash Grenade", {80, 0.2f}).get<Detonator>();
    bomb.delay = 0;
    bomb.Active();
    seconds(0.1f);
    EXPECT_TRUE(headOf(seen)->object().get<Head>()->isFlashed);
    EXPECT_FALSE(headOf(hidden)->object().get<Head>()->isFlashed);
    EXPECT_GT(headOf(seen)->health, 90) << "a flash, not a blast";
}

TEST_F(Explosives, AnImpactBombGoesOffOnAHardLandingAndALandMineUnderAFallingCrate) {
    const Ref<Object> dropped = spawn("Impact Bomb", {110, 4}).ref();
    const Ref<Object> setDown = spawn("Impact Bomb", {120, 0.31f}).ref();
    const Ref<Object> mine = spawn("Land Mine", {130, 0.1f}).ref();
    const Ref<Object> quiet = spawn("Land Mine", {140, 0.1f}).ref();
    seconds(0.3f);
    EXPECT_TRUE(mine && quiet) << "the floor does not set a mine off";
    spawn("Crate", {130, 1.5f});
    seconds(1.2f);
    EXPECT_FALSE(dropped);
    EXPECT_TRUE(setDown);
    EXPECT_FALSE(mine);
    EXPECT_TRUE(quiet);
}

TEST_F(Explosives, ABlastNeverHealsWhatLiesAtItsEdge) {
    Object& man = spawn("Human", {60, 0.9f});
    seconds(0.5f);
    for (const auto& part : partsOf(man)) part->health = 50;
    // The parts' centres lie beyond the radius while their near edges are within reach of the rays.
    Detonator& bomb = *spawn("Grenade", {60 - 3.1f, 0.9f}).get<Detonator>();
    bomb.delay = 0;
    bomb.Active();
    seconds(0.1f);
    for (const auto& part : partsOf(man)) EXPECT_LE(part->health, 50) << part->object().name;
}

TEST_F(Explosives, EveryBombHasABoomThatIsLoudAndNeverClips) {
    for (const char* entry : {"Grenade", "Flash Grenade", "Dynamite", "Impact Bomb", "Land Mine"}) {
        SCOPED_TRACE(entry);
        const Ref<Detonator> bomb = scene.findTemplate(entry)->get<Detonator>();
        ASSERT_TRUE(bomb && bomb->explosionSound && bomb->explosionEffect && bomb->explosionEffectUnderWater);
        for (const auto& take : bomb->explosionSound->takes) {
            float peak = 0;
            for (float v : take) peak = std::max(peak, std::abs(v));
            EXPECT_GT(peak, 0.3f);
            EXPECT_LT(peak, 0.99f);
        }
    }
}

}  // namespace
}  // namespace ka
