// Syringes as the content makes them: each, thrown needle first into a human's chest, injects its liquid there and
// does what it is named for, without a wound; a part already under an effect takes no injection.
#include <functional>

#include "humans/effects.h"
#include "humans/head.h"
#include "humans/human_controller.h"
#include "items/melee_fixture.h"

namespace ka::test {
namespace {

struct Syringes : MeleeTest {
    /// A human floating at x, and the syringe thrown into its chest.
    HumanController& injected(const char* entry, float x, const std::function<void(HumanController&)>& before = {}) {
        Object& man = spawn("Human", {x, 0.9f});
        frames(1);
        HumanController& chest = *man.findChild("Head/UpperBody")->get<HumanController>();
        if (before) before(chest);
        thrown<Syringe>(chest.object().position2() - glm::vec2(0.8f, 0), 0, {8, 0}, entry);
        frames(8);
        return chest;
    }
};

TEST_F(Syringes, EachSyringeInjectsItsEffectIntoThePartItPierces) {
    struct Case {
        const char* entry;
        std::function<bool(const HumanController&)> done;
    } cases[] = {
        {"Healing Syringe", [](const HumanController& c) { return !c.healPositions.empty() && c.healMultiply > 0; }},
        {"Infection Syringe", [](const HumanController& c) { return c.onInfectMultiply > 0; }},
        {"Revival Syringe", [](const HumanController& c) { return c.health == HumanController::fullHealth; }},
        {"Immortality Syringe", [](const HumanController& c) { return c.isImmortal; }},
        {"Fireproof Syringe", [](const HumanController& c) { return !c.properties->canBurn; }},
        {"Gills Syringe", [](const HumanController& c) { return c.headScript->canBreathUnderWater; }},
        {"Acid Syringe", [](const HumanController& c) { return !c.get<Effects>()->acidPositions.empty(); }},
    };
    float x = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        HumanController& chest = injected(c.entry, x += 5, [](HumanController& part) { part.health = 40; });
        EXPECT_TRUE(c.done(chest));
        EXPECT_EQ(chest.woundCount, 0);  // the needle makes no wound of its own
    }
    noFaults();
}

TEST_F(Syringes, APartUnderAnEffectTakesNoInjection) {
    // An infection wave runs through the whole body while the needle goes in.
    HumanController& chest = injected("Gills Syringe", 30, [](HumanController& part) {
        for (const auto& each : part.object().root()->getAllInChildren<HumanController>()) each->InfectPx({0, 0});
    });
    EXPECT_TRUE(chest.isOnEffect);
    EXPECT_FALSE(chest.headScript->canBreathUnderWater);
    noFaults();
}

}  // namespace
}  // namespace ka::test
