// The head's breathing and the small companions of a human: foot sensors and the random size.
#include <gtest/gtest.h>

#include "humans/human_parts.h"
#include "humans/is_on_ground.h"
#include "tests/humans/small_human.h"
#include "world/splash.h"

namespace ka {
namespace {

using test::SmallHumanTest;
using HeadTest = SmallHumanTest;

constexpr float frame = 1.0f / 60;

TEST_F(HeadTest, UnderWaterTheOxygenLastsTwentySecondsAndTheConditionSixMore) {
    Human h = human();
    Object& mouth = scene.create("Mouth", h.head->objectRef());
    Splash& splash = mouth.add<Splash>();
    h.headState->mouth = splash.ref<Splash>();
    splash.isUnderWater = true;
    // Oxygen falls by about 5 a second from 100, so some 5 are left after 19 seconds and none
    // after 21.
    frames(60 * 19, frame);
    EXPECT_GT(h.headState->oxygen, 0);
    EXPECT_FLOAT_EQ(h.headState->integrity, 1500);
    frames(60 * 2, frame);
    EXPECT_LE(h.headState->oxygen, 0);
    // The condition starts to fall at about 20 seconds. If it falls evenly, 1500 over six seconds
    // is 250 a second, which leaves about 250 here, and no part has lost health yet.
    frames(60 * 4, frame);  // 25 s under water
    EXPECT_GT(h.headState->integrity, 0);
    for (HumanController* p : parts(h)) EXPECT_FLOAT_EQ(p->health, 100) << p->object().name;
    frames(60 * 2, frame);  // 27 s
    for (HumanController* p : parts(h)) EXPECT_FLOAT_EQ(p->health, 0) << p->object().name << " drowned";

    // Out of the water a living head gets its breath back at 30 a second; with gills it never loses it.
    Human other = human({20, 10});
    Object& otherMouth = scene.create("Mouth", other.head->objectRef());
    Splash& wet = otherMouth.add<Splash>();
    other.headState->mouth = wet.ref<Splash>();
    wet.isUnderWater = true;
    frames(60 * 4, frame);
    // Four seconds at 5 a second take 20 from the full 100.
    EXPECT_NEAR(other.headState->oxygen, 80, 0.5f);
    wet.isUnderWater = false;
    // Half a second at 30 a second gives back 15, from 80 to 95.
    frames(30, frame);
    EXPECT_NEAR(other.headState->oxygen, 95, 0.5f);
    other.headState->canBreathUnderWater = true;
    wet.isUnderWater = true;
    // Longer than the 26 seconds that drown a human without gills. The oxygen even rises from 95
    // and stops at 100.
    frames(60 * 30, frame);
    EXPECT_FLOAT_EQ(other.headState->oxygen, 100);
    EXPECT_FLOAT_EQ(other.headState->integrity, 1500);
}

TEST_F(HeadTest, AFootCountsAsGroundedForTenStepsAfterItsLastTouchWhileItLives) {
    Human h = human();
    IsOnGround& foot = h.hand->object().add<IsOnGround>();
    foot.controller = h.hand->ref<HumanController>();
    // No contact has been reported yet, so a new foot starts as if it had just touched the ground.
    for (int i = 0; i < 10; ++i) {
        steps(1);
        EXPECT_TRUE(foot.isGrounded) << "step " << i;
    }
    steps(1);
    EXPECT_FALSE(foot.isGrounded);
    // One touch is enough to ground the foot again, and its contents do not matter here.
    foot.contactStay(Contact{});
    steps(1);
    EXPECT_TRUE(foot.isGrounded);
    // The last touch is only one step old, so a living foot would stay grounded. Death therefore
    // ends it at once, without waiting for the ten steps to run out.
    h.hand->health = 0;
    foot.contactStay(Contact{});
    steps(1);
    EXPECT_FALSE(foot.isGrounded) << "a dead foot feels no ground";
}

TEST_F(HeadTest, AHumanSpawnedAtScaleOneIsBornALittleSmallerOrLargerAndOneSpawnedLargeKeepsItsSize) {
    for (float spawned : {1.0f, 1.5f}) {
        // The size is random, so one human could fall within the limits by luck; twenty make a
        // wrong range likely to show.
        for (int i = 0; i < 20; ++i) {
            Object& o = scene.create("Human");
            o.setLocalScale(glm::vec3(spawned, spawned, 1));
            o.add<HumanRandomizer>();
            frames(1, frame);
            const glm::vec3 s = o.localScale();
            if (spawned == 1.0f) {
                EXPECT_GE(s.x, 0.95f);
                EXPECT_LE(s.x, 1.03f);
                // One factor serves both axes, so the human is never stretched.
                EXPECT_EQ(s.x, s.y);
            } else {
                EXPECT_EQ(s, glm::vec3(1.5f, 1.5f, 1));
            }
            EXPECT_EQ(s.z, 1);
        }
    }
}

}  // namespace
}  // namespace ka

namespace ka {
namespace {

TEST_F(HeadTest, ARestoredBloodColourLeavesTheTemplatesForHealingToReturnTo) {
    // Loading restores a saved colour before the head starts; healing then cures it back to the template's.
    Object& root = scene.create("Human");
    Object& part = scene.create("Head", root.ref());
    Head& head = part.add<Head>();
    head.color = {0.6f, 0, 0, 1};
    // Called before the first frame, as loading does. The head must still remember the colour it
    // had before this call as its original.
    head.ChangeBloodColorOnStart({0.1764f, 0, 0.349f, 1});
    frames(1, frame);
    EXPECT_EQ(head.color, glm::vec4(0.1764f, 0, 0.349f, 1));
    EXPECT_EQ(head.originalColor, glm::vec4(0.6f, 0, 0, 1));
    // After the start a further change of colour must leave the original alone too.
    head.ChangeBloodColorOnStart({0, 0, 1, 1});
    EXPECT_EQ(head.originalColor, glm::vec4(0.6f, 0, 0, 1));
}

}  // namespace
}  // namespace ka
