// The catalogue's explosives as the content makes them, on the benchmark floor: what a blast does to a human, a crate
// and a wall, and that a bomb goes off once however often it is set off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "control/camera_movement_for_phone.h"
#include "game/register.h"
#include "humans/head.h"
#include "humans/human_controller.h"
#include "interface/settings_data.h"
#include "items/explosives/detonator.h"
#include "items/explosives/detonator_triggers.h"
#include "items/firearms/projectiles.h"
#include "platform/audio/audio_clip.h"
#include "platform/content/content_loader.h"
#include "platform/content/scene_loader.h"
#include "platform/core/log.h"
#include "platform/host/asset_stages.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/object.h"
#include "world/decal_manager.h"
#include "world/global_setting.h"
#include "world/properties.h"

namespace ka {
namespace {

// Bits 0, 7, 8 and 9, which is 897 as a number. The wall() helper puts its walls on layer 9, so
// they count among what a blast can meet.
constexpr LayerMask blastLayers = (1u << 0) | (1u << 7) | (1u << 8) | (1u << 9);  // as the playground's

// Each test gets a fresh scene, loaded with the Bench floor, and places its things along x, with
// separate set-ups many units apart so that one blast does not reach the next. Time passes only
// through scene.frame(), called by seconds() or by a test's own loop when it must measure every
// frame.
struct Explosives : ::testing::Test {
    // Runs once, before the first SetUp, so the component types and asset stages are in place when
    // loadContent first needs them.
    static void SetUpTestSuite() {
        registerAllComponents(componentTypes());
        addEngineAssetStages();
    }
    void SetUp() override {
        ContentErrors errors;
        // A fatal failure here or on the next load makes the framework skip the test's body, while
        // TearDown still runs, so the lines logged while loading are reported too.
        ASSERT_TRUE(loadContent(scene, errors)) << errors.text();
        ASSERT_TRUE(loadScene(scene, "Bench", errors)) << errors.text();
        // A static value that outlives the scene. TearDown puts the class defaults back, or the
        // mask and any settings a test installs would leak into the next test.
        GlobalSetting::explosionLayerMask = blastLayers;
    }
    void TearDown() override {
        GlobalSetting::restoreClassDefaults();
        // A test whose own expectations all hold still fails if something logged an error or an
        // exception meanwhile. EXPECT rather than ASSERT lets every such line be reported.
        for (const auto& line : log.lines())
            EXPECT_TRUE(line.level != LogLevel::Error && line.level != LogLevel::Exception) << line.text;
    }

    // The template is dereferenced unchecked, so the entry must exist in the catalogue. The
    // returned reference is good only while the object lives; a test that expects the object to
    // vanish keeps a Ref instead, which turns false once it is gone.
    Object& spawn(const char* entry, glm::vec2 at) {
        Object& o = scene.instantiate(*scene.findTemplate(entry), glm::vec3(at, 0), 0);
        for (const auto& p : o.getAllInChildren<Properties>()) p->ResizeColliders();
        return o;
    }
    // Whole frames only, at 60 a second: 0.05 gives three frames, a fraction of a frame is
    // dropped, and zero runs none at all.
    void seconds(float s) {
        for (int i = 0; i < int(s * 60); ++i) scene.frame(1.0f / 60);
    }
    std::vector<Ref<HumanController>> partsOf(Object& human) { return human.getAllInChildren<HumanController>(); }
    // Gives an empty Ref when no part is marked as a head. The tests dereference the result
    // directly, so they need a human that has one.
    Ref<HumanController> headOf(Object& human) {
        for (const auto& p : partsOf(human))
            if (p->isHead) return p;
        return {};
    }
    int count(const char* name) {
        int n = 0;
        // Looks at root objects only, and the name must start with the given text, whatever
        // follows it. "Heavy Explosion" is therefore not counted as an "Explosion". Objects
        // already gone are not counted either, so callers ask soon after the blast.
        for (const auto& r : scene.roots())
            if (r->name.rfind(name, 0) == 0) ++n;
        return n;
    }
    /// A static wall standing on the floor, as a map's walls are.
    Object& wall(float x) {
        Object& w = scene.create("Wall");
        w.setLayer(9);
        // Centred at 1.5 with a height of 3, it spans 0 to 3, leaving no gap at the floor. It is
        // 0.2 thick, so its faces lie 0.1 to either side of x.
        w.setPosition(glm::vec2(x, 1.5f));
        w.add<BoxCollider>().setSize({0.2f, 3});
        return w;
    }

    Scene scene;
    // Built on the scene, so it must be declared after it: members are constructed in this order
    // and destroyed in reverse.
    PhysicsWorld physics{scene};
    LogCapture log;
};

TEST_F(Explosives, AGrenadeKillsAHumanHalfAUnitAwayAndScorchesTheFloor) {
    Object& man = spawn("Human", {20, 0.9f});
    seconds(0.5f);
    Object& grenade = spawn("Grenade", {20.5f, 0.2f});
    // The Ref is what can be asked after the blast; the plain reference must not be touched once
    // the grenade is gone.
    const Ref<Object> bomb = grenade.ref();
    grenade.get<Detonator>()->Active();
    seconds(1);
    EXPECT_TRUE(bomb) << "the fuse burns three seconds";
    EXPECT_NE(grenade.get<SpriteRenderer>()->sprite, scene.findTemplate("Grenade")->get<SpriteRenderer>()->sprite)
        << "the armed grenade has lost its pin and spoon";
    // One second of the fuse has burnt. If this pull restarted it, the blast would come at four
    // seconds and the grenade would still be there at the check 3.2 seconds after the first pull.
    grenade.get<Detonator>()->Active();  // a second pull does nothing
    seconds(2.2f);
    EXPECT_FALSE(bomb);
    EXPECT_EQ(count("Explosion"), 1);
    EXPECT_EQ(headOf(man)->health, 0);
    int scorches = 0;
    // Only decals attached to the floor count; one without a parent, or stuck to something else
    // such as the human, is passed over.
    for (const auto& d : scene.findWithTag(DecalManager::decalTag))
        if (d->parentPtr() && d->parentPtr()->name == "Floor") ++scorches;
    EXPECT_GE(scorches, 1);
}

// The bomb lies at 30, the crate one unit to its left, and the human 0.6 to its right behind a
// wall whose faces are at 30.2 and 30.4. One blast thus shows both the throw and the shielding.
TEST_F(Explosives, AGrenadeThrowsACrateSeveralUnitsAndAWallShieldsAHuman) {
    Object& man = spawn("Human", {30.6f, 0.9f});
    wall(30.3f);
    const Ref<Object> crate = spawn("Crate", {29, 0.3f}).ref();
    seconds(0.5f);
    spawn("Jacket", {30, 1.2f});  // worn by nobody: its pieces have no part to pass the blast on to
    Detonator& bomb = *spawn("Grenade", {30, 0.2f}).get<Detonator>();
    // Set before Active, so the blast does not wait out the usual three seconds.
    bomb.delay = 0;
    bomb.Active();
    float farthest = 0, highest = 0;
    // Up to two seconds, ending early if the crate is destroyed, since its position can then no
    // longer be read. The crate flies towards smaller x, so 29 minus its position grows as it
    // goes.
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
    // A tenth of a second short of the three-second fuse. The half second after the impacts
    // carries the clock to 3.4, so a fuse that still ran on would add a second explosion.
    seconds(2.9f);
    bomb.Detonate(grenade.position2());
    // No frame runs between the two calls, so the second meets the bomb just as the first left it.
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
        // The two rounds stand twenty units apart, so nothing left over from the first takes part
        // in the second.
        const float x = chain ? 50 : 70;
        Object& first = spawn("Grenade", {x, 0.2f});
        const Ref<Object> second = spawn("Grenade", {x + 1, 0.2f}).ref();
        // Half a unit along and 0.7 up from the first, about 0.86 away, so both neighbours are
        // close to the blast.
        const Ref<Object> third = spawn("Grenade", {x + 0.5f, 0.9f}).ref();
        seconds(0.2f);
        // Explosions of the first round may still be in the scene; only the increase counts.
        const int before = count("Explosion");
        first.get<Detonator>()->delay = 0;
        first.get<Detonator>()->Active();
        seconds(0.05f);
        EXPECT_TRUE(second) << "a chained bomb waits 0.1 to 0.2 s";
        // Brings the time since the blast to 0.45 s: past the longest chain wait of 0.2 s, even
        // twice over, yet far short of a grenade's own three seconds. A neighbour that is gone by
        // now went off in the chain.
        seconds(0.4f);
        EXPECT_EQ(!second, chain);
        EXPECT_EQ(!third, chain);
        EXPECT_EQ(count("Explosion") - before, chain ? 3 : 1);
        settings.destroy();
        seconds(0.1f);
    }
}

TEST_F(Explosives, AFlashGrenadeBlindsTheHeadsInSightButNotBehindAWall) {
    // Both humans stand two units from the bomb at 80, so the wall at 79 is the only thing that
    // sets them apart.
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

// Each kind comes in a pair: one bomb gets the cause, and its twin, set down without it, must
// survive the same time. This tells a real trigger from a bomb that goes off by itself.
TEST_F(Explosives, AnImpactBombGoesOffOnAHardLandingAndALandMineUnderAFallingCrate) {
    const Ref<Object> dropped = spawn("Impact Bomb", {110, 4}).ref();
    const Ref<Object> setDown = spawn("Impact Bomb", {120, 0.31f}).ref();
    const Ref<Object> mine = spawn("Land Mine", {130, 0.1f}).ref();
    const Ref<Object> quiet = spawn("Land Mine", {140, 0.1f}).ref();
    // Long enough for both mines to settle on the floor before the crate is dropped over the first
    // one.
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
    // Below full health, so that a gain would show. A damage formula that falls with distance
    // turns negative past the radius, and subtracting that would heal.
    for (const auto& part : partsOf(man)) part->health = 50;
    // The parts' centres lie beyond the radius while their near edges are within reach of the rays.
    Detonator& bomb = *spawn("Grenade", {60 - 3.1f, 0.9f}).get<Detonator>();
    bomb.delay = 0;
    bomb.Active();
    seconds(0.1f);
    for (const auto& part : partsOf(man)) EXPECT_LE(part->health, 50) << part->object().name;
}

// Reads the templates directly, without spawning or setting anything off. ASSERT guards the sound
// that is dereferenced next, so the first incomplete bomb ends the test.
TEST_F(Explosives, EveryBombHasABoomThatIsLoudAndNeverClips) {
    for (const char* entry :
         {"Grenade", "Flash Grenade", "Dynamite", "Impact Bomb", "Land Mine", "Fuel Barrel", "Heavy Bomb"}) {
        SCOPED_TRACE(entry);
        const Ref<Detonator> bomb = scene.findTemplate(entry)->get<Detonator>();
        ASSERT_TRUE(bomb && bomb->explosionSound && bomb->explosionEffect && bomb->explosionEffectUnderWater);
        for (const auto& take : bomb->explosionSound->takes) {
            // The largest absolute sample of the take, where 1 is full scale. A silent or empty
            // take stays at 0 and fails the lower bound.
            float peak = 0;
            for (float v : take) peak = std::max(peak, std::abs(v));
            EXPECT_GT(peak, 0.3f);
            EXPECT_LT(peak, 0.99f);
        }
    }
}

TEST_F(Explosives, AFuelBarrelBurstsWhenHitHardShotOrSetAlightAndSetsWhatIsNearOnFire) {
    struct Case {
        const char* how;
        float x;
        float fuse;  // seconds from the cause to the blast, at most, and more than 0.3 s before it
    };
    // The barrel must still stand 0.3 s before its limit and be gone at it: hit hard, between 1.3
    // and 1.6 s. For the shot the first wait is zero frames, so the barrel is checked right after
    // the bullet appears.
    const Case cases[] = {{"hit hard", 150, 1.6f}, {"shot", 160, 0.3f}, {"set alight", 170, 2.1f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        const Ref<Object> barrel = spawn("Fuel Barrel", {c.x, 0.46f}).ref();
        const Ref<Object> crate = spawn("Crate", {c.x + 1.2f, 0.3f}).ref();
        Object& man = spawn("Human", {c.x - 1.2f, 0.9f});
        seconds(0.5f);
        ASSERT_TRUE(barrel) << "set down, it stands";
        const int before = count("Fuel Blast");
        // Compares addresses, not text. This works because c refers to an element of the same
        // array, so its pointer is the very one stored there.
        if (c.how == cases[0].how) {
            barrel->setPosition(glm::vec3(c.x, 11, 0));  // lifted, and let go: it lands at 14 units a second
            // The fall must start from rest for the timing to hold: about 10.5 units at an average
            // of 7 a second takes 1.5 s, inside the window.
            barrel->get<RigidBody>()->setVelocity({0, 0});
        } else if (c.how == cases[1].how) {
            Object& bullet = spawn("Bullet", {c.x - 0.6f, 0.5f});
            bullet.get<Bullet>()->damage = 20;
            bullet.get<Bullet>()->penetration = 10;
        } else {
            barrel->get<Properties>()->Ignite();
        }
        seconds(c.fuse - 0.3f);
        EXPECT_TRUE(barrel) << "not before its time";
        seconds(0.3f);
        EXPECT_FALSE(barrel);
        EXPECT_EQ(count("Fuel Blast") - before, 1);
        seconds(0.5f);
        EXPECT_TRUE(crate && crate->get<Properties>()->isOnFire) << "the crate beside it burns";
        int burning = 0;
        for (const auto& part : man.getAllInChildren<Properties>()) burning += part->isOnFire;
        EXPECT_GT(burning, 0) << "the human beside it burns";
        // Lets the flames and flying pieces die down before the next case, which stands ten units
        // on.
        seconds(5);
    }
}

TEST_F(Explosives, AHeavyBombKillsFartherThanAGrenadeAndGoesOffOnAHardLanding) {
    Object& near = spawn("Human", {98, 0.9f});
    Object& far = spawn("Human", {105.5f, 0.9f});
    const Ref<Object> bomb = spawn("Heavy Bomb", {100, 0.3f}).ref();
    // Shows that the bomb does not go off merely from being set down, which the hard landing at
    // the end is compared with.
    seconds(0.5f);
    ASSERT_TRUE(bomb) << "set down, it lies still";
    bomb->get<Detonator>()->Active();
    seconds(1.5f);
    EXPECT_TRUE(bomb) << "two seconds of fuse";
    seconds(1);
    EXPECT_FALSE(bomb);
    // Counted before the second bomb is dropped, so the one explosion belongs to the fuse.
    EXPECT_EQ(count("Heavy Explosion"), 1);
    EXPECT_EQ(headOf(near)->health, 0) << "two units away";
    int hurt = 0;
    // Adds one for each part below full health; a single hurt part is enough at this distance.
    for (const auto& part : partsOf(far)) hurt += part->health < HumanController::fullHealth;
    EXPECT_GT(hurt, 0) << "five and a half units away, beyond a grenade's reach";

    const Ref<Object> dropped = spawn("Heavy Bomb", {120, 6}).ref();
    seconds(1.5f);
    EXPECT_FALSE(dropped) << "a hard landing sets it off";
}

TEST_F(Explosives, AHeavyBombThrowsCratesButKeepsEverythingOnTheMap) {
    // One crate 1.5 units to the left and two stacked 1.5 to the right, so the throw is tested on
    // both sides and on a crate resting on another.
    const glm::vec2 starts[] = {{138.5f, 0.3f}, {141.5f, 0.3f}, {141.5f, 0.9f}};
    std::vector<Ref<Object>> crates;
    for (const glm::vec2 at : starts) crates.push_back(spawn("Crate", at).ref());
    float thrown[3] = {};
    Detonator& bomb = *spawn("Heavy Bomb", {140, 0.3f}).get<Detonator>();
    seconds(0.5f);
    bomb.delay = 0;
    bomb.Active();
    float farthest = 0, highest = 0;
    for (int i = 0; i < 240; ++i) {
        scene.frame(1.0f / 60);
        // Searched anew every frame, because the blast may add bodies and remove others. Those
        // already dying are skipped, so the limits hold for everything that stays in the scene.
        for (const auto& body : scene.findAll<RigidBody>()) {
            if (body->object().dying()) continue;
            farthest = std::max(farthest, std::abs(body->object().position2().x - 140));
            highest = std::max(highest, body->object().position2().y);
        }
        for (size_t k = 0; k < crates.size(); ++k)
            if (crates[k]) thrown[k] = std::max(thrown[k], glm::distance(crates[k]->position2(), starts[k]));
    }
    for (size_t k = 0; k < crates.size(); ++k) EXPECT_GT(thrown[k], 2) << "crate " << k;
    EXPECT_LT(farthest, 30) << "thrown, not shot off the map";
    EXPECT_LT(highest, 20);
}

TEST_F(Explosives, ABlastInViewShakesTheViewClearlyAndBrieflyAFarOneLittle) {
    Camera* camera = Camera::main();
    ASSERT_TRUE(camera);
    camera->size = 5;  // the playground's: ten units high, 72 pixels a unit on a 720 pixel screen
    Object& eye = camera->object();
    GlobalSetting::mainCamera = camera->ref<Camera>();
    CameraMovementForPhone& controller = eye.add<CameraMovementForPhone>();
    controller.maxPos = {200, 100};
    struct Case {
        const char* entry;
        float away;                 // along the floor from the point below the camera
        // At 72 pixels a unit, 0.12 is about 9 pixels and 0.45 about 32; the far grenade's 0.06 is
        // about 4.
        float leastJolt, mostJolt;  // the farthest the view moves, world units (each jump is drawn at random)
        float longest;              // seconds the shake lasts
    };
    const Case cases[] = {{"Grenade", 0, 0.12f, 0.45f, 0.7f},  // ten to thirty pixels
                          {"Grenade", 6, 0.1f, 0.45f, 0.7f},
                          {"Grenade", 40, 0, 0.06f, 0.15f},
                          {"Heavy Bomb", 0, 0.4f, 1.1f, 1.6f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + " " + std::to_string(c.away) + " units away");
        const glm::vec3 home(90, 4, -10);  // the camera looks at the ground from four units above it
        // Puts the view back exactly, since the previous case may have left it slightly off and
        // every distance is measured from home.
        eye.setPosition(home);
        Detonator& bomb = *spawn(c.entry, {90 + c.away, 0.3f}).get<Detonator>();
        bomb.delay = 0;
        bomb.Active();
        float jolt = 0, lasted = 0;
        for (int i = 0; i < 300; ++i) {
            scene.frame(1.0f / 60);
            jolt = std::max(jolt, glm::distance(eye.position(), home));
            // Keeps the time of the last frame that still had some shake. If that is the 42nd,
            // lasted is 0.7, just within a grenade's limit. The loop runs five seconds, well past
            // the longest shake allowed.
            if (controller.shakeIntensity > 0) lasted = float(i + 1) / 60;
        }
        EXPECT_GE(jolt, c.leastJolt);
        EXPECT_LE(jolt, c.mostJolt);
        EXPECT_LE(lasted, c.longest);
        // Each jump leaves the last small offset (under a hundredth) where it was, so a few pixels may stay.
        EXPECT_LT(glm::distance(eye.position(), home), 0.1f) << "the view comes back";
    }
}

}  // namespace
}  // namespace ka
