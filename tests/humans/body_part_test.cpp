// A body part's own state: wounds and their caps, bleeding out, bones that break past their limits and mend, the
// kill counter, the dying head, heal waves that travel, freezing and tearing off.
#include <gtest/gtest.h>

#include "interface/settings_data.h"
#include "tests/humans/small_human.h"
#include "world/global_setting.h"

namespace ka {
namespace {

using test::SmallHumanTest;
using BodyPart = SmallHumanTest;

constexpr float frame = 1.0f / 60;

size_t liveEffects(const HumanController& part) {
    size_t n = 0;
    for (const Ref<Object>& o : part.woundsGameObjects)
        if (o) ++n;
    return n;
}

TEST_F(BodyPart, WoundCapsKeepThreeBleedingEffectsWithGoreAndCountEveryWoundWithout) {
    for (bool gore : {true, false}) {
        SCOPED_TRACE(gore ? "gore on" : "gore off");
        Human h = human({10.0f + (gore ? 0 : 10), 10});
        h.arm->bloodEffect = effect("Bleeding");
        h.arm->isGoreOn = gore;
        for (int i = 0; i < 5; ++i) h.arm->Hit(h.arm->object().position2(), 10, 0);
        EXPECT_EQ(liveEffects(*h.arm), gore ? 3u : 0u);
        EXPECT_EQ(h.arm->woundCount, gore ? 4 : 5);
        // Four or five units of blood a second.
        const float before = h.arm->blood;
        frames(60, frame);
        EXPECT_NEAR(before - h.arm->blood, gore ? 4 : 5, 0.2f);
    }
    EXPECT_EQ(exceptions(), 0);
}

TEST_F(BodyPart, APartThatBleedsOutKillsItselfAndEmptiesItsNeighbours) {
    Human h = human();
    h.arm->woundCount = 3;
    h.arm->blood = 0.01f;
    frames(1, frame);
    EXPECT_FLOAT_EQ(h.arm->health, 0);
    EXPECT_FLOAT_EQ(h.body->blood, 0) << "the parent";
    EXPECT_FLOAT_EQ(h.hand->blood, 0) << "the part below";
    frames(5, frame);
    for (HumanController* p : parts(h)) EXPECT_FLOAT_EQ(p->health, 0) << p->object().name << ": the whole piece dies";
}

TEST_F(BodyPart, ABoneBreaksFifteenDegreesPastItsLimitAndNotWhileTimeStands) {
    struct Case {
        float past;
        float timeScale;
        bool breaks;
    } cases[] = {{16, 1, true}, {14, 1, false}, {16, 0, false}, {-16, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.past);
        SCOPED_TRACE(c.timeScale);
        Human h = human({10, 10});
        // The forearm's bone allows -90..90 against the arm; narrow the limits so that the limb, lying straight,
        // stands that far past one of them, and look before the engine pushes it back.
        HingeJoint& hinge = *h.hand->hinge;
        const float angle = hinge.jointAngle();
        if (c.past > 0)
            hinge.setLimits(angle - c.past - 90, angle - c.past);
        else
            hinge.setLimits(angle - c.past, angle - c.past + 90);
        scene.setTimeScale(c.timeScale);
        h.hand->update();
        scene.setTimeScale(1);
        EXPECT_EQ(h.hand->isBoneBreak, c.breaks);
        EXPECT_FLOAT_EQ(h.hand->health, c.breaks ? 0 : 100);
        EXPECT_FLOAT_EQ(h.headState->integrity, c.breaks ? 1200 : 1500);
        h.root->destroy();
        frames(1, frame);
    }
}

TEST_F(BodyPart, AMendedBoneHasTheRangeItHadBeforeMirroredToo) {
    for (float mirror : {1.0f, -1.0f}) {
        SCOPED_TRACE(mirror);
        Human h = human({10 + 10 * (mirror < 0), 10});
        h.root->setLocalScale({mirror, 1, 1});
        h.hand->boneLimits = {-20, 60};
        for (HumanController* p : parts(h)) p->ResolveBones();
        HingeJoint& hinge = *h.hand->hinge;
        EXPECT_FLOAT_EQ(hinge.lowerAngle, mirror > 0 ? -20 : -60);
        EXPECT_FLOAT_EQ(hinge.upperAngle, mirror > 0 ? 60 : 20);
        h.hand->BreakBone();
        h.hand->health = 100;
        EXPECT_FALSE(hinge.useLimits);
        h.hand->ResolveBones();
        EXPECT_FALSE(hinge.useLimits) << "mirroring does not mend a broken bone";
        // Splinted while the limb lies within its range, it mends with the range it had.
        h.hand->HealBone();
        frames(2, frame);
        EXPECT_FALSE(h.hand->isBoneBreak);
        EXPECT_TRUE(hinge.useLimits);
        EXPECT_FLOAT_EQ(hinge.lowerAngle, mirror > 0 ? -20 : -60);
        EXPECT_FLOAT_EQ(hinge.upperAngle, mirror > 0 ? 60 : 20);
    }
}

TEST_F(BodyPart, TheKillCounterCountsADeathOnceAndTheDeadHeadsConditionDrainsInASecondAndAHalf) {
    Object& settingsHolder = scene.create("Settings");
    SettingsData& settings = settingsHolder.add<SettingsData>();
    GlobalSetting::settings = settings.ref<SettingsData>();
    Human h = human();
    const int before = settings.KillCount;  // as the settings file has it
    h.head->health = 0;
    frames(45, frame);
    EXPECT_EQ(settings.KillCount, before + 1);
    EXPECT_GT(h.headState->integrity, 0);
    EXPECT_LT(h.headState->integrity, 1500 - 600);
    frames(60, frame);
    EXPECT_FLOAT_EQ(h.headState->integrity, 0);
    EXPECT_EQ(settings.KillCount, before + 1) << "however long the head stays dead";
    for (HumanController* p : parts(h)) EXPECT_FLOAT_EQ(p->health, 0) << p->object().name;
    GlobalSetting::settings = {};
}

TEST_F(BodyPart, AHealWaveReachesTheNeighboursOnceAndNeverFlowsBack) {
    Human h = human();
    for (HumanController* p : parts(h)) p->health = 50;
    h.body->HealPx({0, 0});
    // Ticks of 0.01 s: the wave spreads at the tick where it stands in [10, 11] and ends past 30.
    for (int tick = 0; tick < 20; ++tick) steps(1);
    EXPECT_GT(h.head->healMultiply, 0) << "the parent";
    EXPECT_GT(h.arm->healMultiply, 0) << "the child";
    EXPECT_EQ(h.arm->originTransform, h.body->objectRef());
    EXPECT_EQ(h.head->originTransform, h.body->objectRef());
    const float bodyAfterSpread = h.body->healMultiply;
    for (int tick = 0; tick < 40; ++tick) steps(1);
    EXPECT_FLOAT_EQ(h.body->healMultiply, 0) << "ended";
    EXPECT_GT(bodyAfterSpread, 11);
    EXPECT_FLOAT_EQ(h.body->health, 100);
    EXPECT_FLOAT_EQ(h.hand->health, 100) << "it travelled on to the hand";
    EXPECT_EQ(exceptions(), 0);
}

TEST_F(BodyPart, AFrozenPartStopsBleedingAndWarmedReopensAtEveryRememberedWound) {
    Human h = human();
    h.arm->bloodEffect = effect("Bleeding");
    h.arm->Hit(h.arm->object().transformPoint({0, 0.05f}), 10, 0);
    h.arm->Hit(h.arm->object().transformPoint({0, -0.05f}), 10, 0);
    ASSERT_EQ(h.arm->woundCount, 2);
    h.arm->properties->temperature = -5;
    frames(1, frame);
    EXPECT_EQ(h.arm->woundCount, 0);
    EXPECT_TRUE(h.arm->woundsStopped);
    EXPECT_TRUE(h.arm->frictionJoint) << "the bone stiffens";
    EXPECT_EQ(h.arm->woundsPositions.size(), 2u);
    h.arm->properties->temperature = 5;
    frames(1, frame);
    EXPECT_EQ(h.arm->woundCount, 2);
    EXPECT_EQ(liveEffects(*h.arm), 2u);
    EXPECT_FALSE(h.arm->frictionJoint);
    EXPECT_EQ(exceptions(), 0);
}

TEST_F(BodyPart, TornOffPartsBecomePiecesOfTheirOwnAndKeepNamingThemWhenAnotherGoes) {
    Human h = human();
    // The hand's tearing joint breaks: it and what hangs below it leave the body as a piece of its own.
    h.hand->jointBreak(*h.hand->distJoint);
    frames(1, frame);
    EXPECT_EQ(h.hand->object().parentPtr(), h.root);
    EXPECT_EQ(h.hand->rootIndex, 1);
    EXPECT_FLOAT_EQ(h.hand->health, 0);
    EXPECT_FLOAT_EQ(h.arm->health, 0) << "the part it tore from";
    EXPECT_FALSE(h.hand->hinge);
    // Then the arm's bone goes: a second piece, the root's last child.
    h.arm->hinge->object().removeComponent(*h.arm->hinge);
    frames(2, frame);
    EXPECT_EQ(h.arm->object().parentPtr(), h.root);
    EXPECT_EQ(h.arm->rootIndex, 2);
    // The first piece is destroyed: the second is now the root's second child, and says so.
    h.hand->object().destroy();
    frames(2, frame);
    EXPECT_EQ(h.arm->rootIndex, 1);
    EXPECT_EQ(h.head->rootIndex, 0);
    EXPECT_EQ(exceptions(), 0);
}

}  // namespace
}  // namespace ka
