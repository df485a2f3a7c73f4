// The catalogue's sprays as the content makes them: each keeps one jet while it sprays, swaps it for its under-water
// jet on entering water and back on leaving, and lets a stopped jet die away and remove itself so that the next press
// sprays again; the flame lights wood and humans, the frost freezes a human, the powder puts a burning human out.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/register.h"
#include "items/firearms/spray.h"
#include "platform/content/content_loader.h"
#include "platform/content/scene_loader.h"
#include "platform/core/log.h"
#include "platform/host/asset_stages.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/light.h"
#include "support/content_fixture.h"
#include "world/global_setting.h"
#include "world/properties.h"
#include "world/splash.h"

namespace ka {
namespace {

// Without gravity a spray, a target or a pool keeps its place, so a test moves things by setting
// their position.
struct Sprays : testing::ContentFixture {
    void SetUp() override {
        ContentFixture::SetUp();
        physics.setGravity({0, 0});  // everything stays where it is put
    }

    Spray& spray(const char* entry, glm::vec2 at, float angle = 0) { return *spawn(entry, at, angle).get<Spray>(); }
    /// A pool tagged "Water", 6 by 6 around `centre`.
    Object& pool(glm::vec2 centre) {
        Object& o = scene.create("Pool");
        o.tag = Splash::waterTag;
        o.setPosition(glm::vec3(centre, 0));
        auto& box = o.add<BoxCollider>();
        box.setSize({6, 6});
        box.setTrigger(true);
        return o;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) scene.frame(1.0f / 50);
    }
    // One system still emitting anywhere in the jet is enough, since a jet may be built of
    // several.
    static bool anyEmitting(const Object& jet) {
        for (const auto& system : jet.getAllInChildren<ParticleSystem>(true))
            if (system->isEmitting()) return true;
        return false;
    }
};

// Pairs a spray with the names of its two jets. They are compared as prefixes, because an
// instance's name goes on with "(Clone)".
struct JetCase {
    const char* entry;
    const char* airJet;
    const char* waterJet;
};
constexpr JetCase jetCases[] = {
    {"Flamethrower", "Flame Jet", "Flame Jet Under Water"},
    {"Freeze Sprayer", "Frost Jet", "Frost Jet Under Water"},
    {"Extinguisher", "Powder Jet", "Spray Bubbles"},
};

// Moves each spray out of, into and out of a pool while it keeps shooting. The pool spans y 2 to
// 8, so y 20 is in air and y 5 is in water. Cases lie 20 apart, well clear of each other's pools,
// which are 6 wide.
TEST_F(Sprays, EachSpraySwapsItsJetOnEnteringAndLeavingWater) {
    float x = 20;
    for (const JetCase& c : jetCases) {
        SCOPED_TRACE(c.entry);
        Spray& s = spray(c.entry, {x, 20});
        pool({x, 5});
        s.isShooting = true;
        frames(3);
        ASSERT_TRUE(s.thisEffect);
        EXPECT_TRUE(s.thisEffect->name.starts_with(c.airJet)) << s.thisEffect->name;
        // Keeps hold of the first jet, as thisEffect will name another after the swap. The Ref
        // turns empty once the object is gone, so the check below accepts either an empty Ref or a
        // jet marked as dying.
        const Ref<Object> inAir = s.thisEffect;

        s.object().setPosition({x, 5, 0});
        // A single frame must be enough for the swap.
        frames(1);
        ASSERT_TRUE(s.thisEffect);
        EXPECT_TRUE(s.thisEffect->name.starts_with(c.waterJet)) << s.thisEffect->name;
        EXPECT_TRUE(!inAir || inAir->dying()) << "the jet in air goes at once";

        s.object().setPosition({x, 20, 0});
        frames(1);
        ASSERT_TRUE(s.thisEffect);
        EXPECT_TRUE(s.thisEffect->name.starts_with(c.airJet)) << s.thisEffect->name;
        x += 20;
    }
}

// Follows one jet through its life: half a second of spraying, the release, the fading and the
// removal, then a new press. Each spray does this in air and under water, at a fresh x so that
// nothing is shared between rounds.
TEST_F(Sprays, AStoppedJetDiesAwayAndRemovesItselfAndTheNextPressSpraysAFreshOne) {
    float x = 20;
    for (const JetCase& c : jetCases)
        for (const bool underWater : {false, true}) {
            SCOPED_TRACE(std::string(c.entry) + (underWater ? " under water" : " in air"));
            if (underWater) pool({x, 10});
            Spray& s = spray(c.entry, {x, 10}, 30);
            s.isShooting = true;
            frames(25);
            const Ref<Object> jet = s.thisEffect;
            ASSERT_TRUE(jet);
            EXPECT_TRUE(jet->name.starts_with(underWater ? c.waterJet : c.airJet)) << jet->name;
            const Ref<Light> light = jet->getInChildren<Light>();
            // The intensity to compare with is read from the jet's template, found by cutting the
            // instance name at "(Clone)": "Frost Jet(Clone)" gives "Frost Jet". It is empty for a
            // jet without a light, and the light check is then skipped.
            const Ref<Light> authored =
                scene.findTemplate(jet->name.substr(0, jet->name.find("(Clone)")))->getInChildren<Light>(true);
            float lastLight = 0;

            s.isShooting = false;
            frames(2);
            // Releasing must only stop the emission; a jet removed at once would take its flying
            // particles with it.
            ASSERT_TRUE(jet && !jet->dying()) << "the last particles still fly";
            EXPECT_FALSE(anyEmitting(*jet)) << "nothing below the jet goes on emitting";
            int frame = 0;
            // At 50 frames a second the bound of 250 is 5 seconds. The light is read before each
            // step, so lastLight ends as the value from the last frame in which the jet was still
            // alive.
            for (; jet && !jet->dying() && frame < 250; ++frame) {
                if (light) lastLight = light->intensity;
                frames(1);
            }
            EXPECT_TRUE(!jet || jet->dying()) << "still there after 5 s";
            EXPECT_LT(frame, 60) << "gone within 1.2 s, so that the next press soon sprays again";
            if (authored) {
                EXPECT_LT(lastLight, 0.3f * authored->intensity) << "the light dies away with the last particles";
            }

            s.isShooting = true;
            frames(2);
            ASSERT_TRUE(s.thisEffect);
            // By now the old jet is gone or dying, so the spray must have made another one instead
            // of starting the old one again.
            EXPECT_NE(s.thisEffect, jet);
            EXPECT_TRUE(s.thisEffect->get<ParticleSystem>()->isEmitting());
            EXPECT_GT(s.thisEffect->get<ParticleSystem>()->particleCount(), 0);
            x += 15;
        }
}

// Mirroring is a local scale of -1 in x. Multiplying an offset by the mirror makes forward
// positive both ways: a particle 1.5 to the left of a mirrored spray counts as 1.5 ahead.
TEST_F(Sprays, AJetStartsAtTheNozzleAndSpraysForwardAlsoWhenMirrored) {
    float x = 20;
    for (const JetCase& c : jetCases)
        for (const float mirror : {1.0f, -1.0f}) {
            SCOPED_TRACE(std::string(c.entry) + (mirror < 0 ? " mirrored" : ""));
            Spray& s = spray(c.entry, {x, 10});
            s.object().setLocalScale({mirror, 1, 1});
            s.isShooting = true;
            frames(15);
            ASSERT_TRUE(s.thisEffect);
            const ParticleSystem& jet = *s.thisEffect->get<ParticleSystem>();
            // Guards the loop below, which would pass without checking anything if the jet had no
            // particles.
            ASSERT_GT(jet.particleCount(), 5);
            const glm::vec2 origin = s.object().position2();
            float reach = 0;
            for (const Particle& p : jet.particles()) {
                const glm::vec2 offset = jet.worldPosition(p) - origin;
                reach = std::max(reach, offset.x * mirror);
                EXPECT_GT(offset.x * mirror, 0.3f) << "every particle is out in front of the nozzle";
            }
            EXPECT_GT(reach, 1.2f) << "the jet reaches well ahead";
            x += 15;
        }
}

// Each case sprays a target for 150 frames, 3 seconds, and then compares fire and temperature with
// the table.
TEST_F(Sprays, TheFlameLightsWoodAndHumansTheFrostFreezesAHumanStiffThePowderPutsOneOut) {
    struct Case {
        const char* spray;
        const char* target;  // an entry
        bool burningFirst;
        bool onFire;    // the part sprayed at
        float coldest;  // every part ends at or below this temperature
    };
    // So high that the temperature check holds for the cases where only the fire matters.
    constexpr float anyTemperature = 1e9f;
    const Case cases[] = {
        {"Flamethrower", "Plank", false, true, anyTemperature},
        {"Flamethrower", "Human", false, true, anyTemperature},
        {"Freeze Sprayer", "Human", false, false, -1},
        {"Extinguisher", "Human", true, false, anyTemperature},
    };
    float x = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.spray) + " on " + c.target);
        // The plank is stood upright and sprayed at one height; a human is swept over instead.
        const bool plank = std::string(c.target) == "Plank";
        Object& target = spawn(c.target, {x, 5}, plank ? 90.0f : 0.0f);
        // A human is aimed at by its upper body. The plank has no such child, so the target itself
        // is used.
        Object* part = target.findChild("Head/UpperBody").get();
        if (!part) part = &target;
        frames(1);
        Properties& state = *part->get<Properties>();
        // The extinguisher needs a fire to put out; the ASSERT makes sure that it is really
        // burning before the powder comes.
        if (c.burningFirst) {
            state.Ignite();
            frames(5);
            ASSERT_TRUE(state.isOnFire);
        }
        // Swept up and down over the target, as a player would.
        Spray& s = spray(c.spray, part->position2() - glm::vec2(1.4f, 0));
        s.isShooting = true;
        for (int i = 0; i < 150; ++i) {
            // Swings 0.8 up and down, one full swing taking about 79 frames, so the 150 frames
            // cover nearly two.
            const float sweep = plank ? 0 : 0.8f * std::sin(float(i) * 0.08f);
            // Placed anew from the part's current position each frame, so the spray stays 1.4 to
            // its left even if the target is pushed or falls over.
            s.object().setPosition(glm::vec3(part->position2() - glm::vec2(1.4f, sweep), 0));
            frames(1);
        }
        EXPECT_EQ(state.isOnFire, c.onFire);
        for (const auto& p : target.getAllInChildren<Properties>()) {
            EXPECT_LE(p->temperature, c.coldest) << p->object().name;
            // When fire is expected, only the part aimed at has to burn; when it is not, no part
            // may.
            if (!c.onFire) {
                EXPECT_FALSE(p->isOnFire) << p->object().name;
            }
        }
        x += 20;
    }
}

}  // namespace
}  // namespace ka
