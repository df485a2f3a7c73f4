// The effect messages that syringes and bites send to a body part by name.
#include "tests/humans/small_human.h"

namespace ka::test {
namespace {

// Messages go by name to a part's object, as a syringe sends them. Where a test needs to say which
// neighbour a wave came from, it calls the part's method directly and passes that neighbour as the
// second argument.
struct EffectMessages : SmallHumanTest {
    /// Wounds the part with a shot, so that it bleeds.
    void shoot(HumanController& p) { p.Hit(p.object().position2(), 30, 0); }
    // The colour that infection gives the blood. The tests compare it exactly, so it must equal
    // the value in the infection code to the last digit.
    static constexpr glm::vec4 purple{0.1764f, 0, 0.349f, 1};
};

TEST_F(EffectMessages, HealingClosesTheWoundsCuresAndStartsAWaveThatAnotherMessagePushesOn) {
    Human h = human();
    h.body->bloodEffect = effect("Bleeding");
    // Read before anything changes the head, because healing must return to this head's own colour
    // and not to a fixed red.
    const glm::vec4 red = h.headState->color;
    shoot(*h.body);
    // Each state that healing must clear is first set to something else. On a fresh human the
    // checks for zero and false below would pass even if the message did nothing.
    h.body->infected = true;
    h.body->isFlashed = h.headState->isFlashed = true;
    h.body->get<Effects>()->acidMultiply = 3;
    h.headState->color = purple;
    ASSERT_TRUE(h.body->object().get<Properties>()->thisMaterial);
    h.body->object().get<Properties>()->thisMaterial->setFloat(material_key::burn, 0.5f);

    // The point is the centre of the wave in the part. One message leaves one centre and a
    // multiplier of 0.1.
    h.body->object().sendMessage("HealPx", {point({0.01f, 0.02f})});
    EXPECT_EQ(h.body->woundCount, 0);
    EXPECT_TRUE(h.body->woundsPositions.empty());
    EXPECT_TRUE(h.body->woundsGameObjects.empty());
    EXPECT_FALSE(h.body->infected);
    EXPECT_FALSE(h.body->isFlashed);
    EXPECT_FALSE(h.headState->isFlashed);
    EXPECT_EQ(h.body->get<Effects>()->acidMultiply, 0);
    EXPECT_EQ(h.body->object().get<Properties>()->thisMaterial->getFloat(material_key::burn), 0);
    EXPECT_EQ(h.headState->color, red) << "the blood is red again";
    EXPECT_FLOAT_EQ(h.body->healMultiply, 0.1f);
    ASSERT_EQ(h.body->healPositions.size(), 1u);
    EXPECT_EQ(h.body->healPositions[0], glm::vec2(0.01f, 0.02f));

    // A second message adds to the running wave and does not restart it: 0.1 + 0.1 = 0.2, with a
    // second centre beside the first.
    h.body->object().sendMessage("HealPx", {point({0, 0})});
    EXPECT_FLOAT_EQ(h.body->healMultiply, 0.2f);
    EXPECT_EQ(h.body->healPositions.size(), 2u);

    // A wave that reaches a neighbour leaves the blood colour alone and remembers where it came from.
    h.headState->color = purple;
    h.arm->HealPx({0, 0}, h.body->objectRef());
    EXPECT_EQ(h.arm->originTransform, h.body->objectRef());
    EXPECT_EQ(h.headState->color, purple);
}

TEST_F(EffectMessages, InfectionTurnsTheBloodPurpleAndStartsAWaveButNeverTwice) {
    Human h = human();
    // A raised damage multiplier, so that the return to 1 below is the work of the infection.
    h.arm->damageMultiply = 4;
    h.arm->object().sendMessage("InfectPx", {point({0, 0})});
    EXPECT_EQ(h.headState->color, purple);
    EXPECT_FLOAT_EQ(h.arm->onInfectMultiply, 0.1f);
    EXPECT_EQ(h.arm->damageMultiply, 1);
    EXPECT_EQ(h.arm->infectedWounds, 0);
    EXPECT_FALSE(h.arm->infected) << "the part is infected only when the wave ends";

    // The wave passes from the arm to the hand. The hand starts its own wave at 0.1 and keeps the
    // arm as its origin.
    h.hand->InfectPx({0, 0}, h.arm->objectRef());
    EXPECT_EQ(h.hand->originTransform, h.arm->objectRef());
    EXPECT_FLOAT_EQ(h.hand->onInfectMultiply, 0.1f);

    // Already infected, so the message must be refused: the multiplier stays at 0 and the fresh
    // wound is still counted afterwards.
    h.body->infected = true;
    shoot(*h.body);
    h.body->object().sendMessage("InfectPx", {point({0, 0})});
    EXPECT_EQ(h.body->onInfectMultiply, 0) << "an infected part takes no second infection";
    EXPECT_EQ(h.body->woundCount, 1);
}

TEST_F(EffectMessages, RegenerationMakesEveryPartWholeSeveredPiecesIncluded) {
    Human h = human();
    // Cut off before the message is sent to the arm, so the hand can recover only if regeneration
    // reaches parts that are no longer joined to it.
    sever(h, *h.hand);
    for (HumanController* p : parts(h)) {
        shoot(*p);
        // Set after the shot, so that each part starts from exactly 20 whatever the shot itself
        // took.
        p->blood = 20;
    }
    h.headState->integrity = 100;
    h.arm->infected = true;
    h.body->isBoneBreak = true;

    h.arm->object().sendMessage("Regen", {point({0, 0})});
    for (HumanController* p : parts(h)) {
        SCOPED_TRACE(p->object().name);
        EXPECT_EQ(p->health, 100);
        EXPECT_EQ(p->blood, 100);
        EXPECT_EQ(p->woundCount, 0);
    }
    EXPECT_EQ(h.headState->integrity, 1500);
    EXPECT_TRUE(h.arm->infected) << "regeneration cures nothing";
    EXPECT_TRUE(h.body->isBoneBreak) << "nor mends bones";
    EXPECT_EQ(h.arm->healMultiply, 0) << "nor starts a wave";
}

TEST_F(EffectMessages, ImmortalityAndFireproofingReachTheWholePieceButNotASeveredHand) {
    Human h = human();
    sever(h, *h.hand);
    h.arm->health = 30;
    h.arm->blood = 40;
    h.headState->integrity = 900;

    h.arm->object().sendMessage("MakeImmortal");
    // The hand is left out because it was severed; it is checked on its own below.
    for (HumanController* p : {h.head, h.body, h.arm}) {
        SCOPED_TRACE(p->object().name);
        EXPECT_TRUE(p->isImmortal);
        EXPECT_FALSE(p->object().get<Properties>()->canBurn);
    }
    EXPECT_FALSE(h.hand->isImmortal) << "the severed hand is a piece of its own";
    EXPECT_TRUE(h.hand->object().get<Properties>()->canBurn);
    // An infinite break force is the mark of a joint that cannot be torn, so a finite one shows
    // that the hand's joint was not touched.
    EXPECT_LT(h.hand->distJoint->breakForce(), std::numeric_limits<float>::infinity());
    EXPECT_EQ(h.arm->health, 100);
    EXPECT_EQ(h.arm->blood, 100);
    EXPECT_EQ(h.headState->integrity, 1500);

    // The same holds the other way round: the hand alone becomes immortal and can no longer be torn.
    h.hand->object().sendMessage("MakeImmortal");
    EXPECT_TRUE(h.hand->isImmortal);
    EXPECT_EQ(h.hand->distJoint->breakForce(), std::numeric_limits<float>::infinity());
}

TEST_F(EffectMessages, BreathingUnderWaterIsGivenOnlyThroughTheHeadsPiece) {
    Human h = human();
    sever(h, *h.hand);
    // The severed hand has to go first. The flag sits on the head and nothing here clears it, so
    // after the arm's message a wrong answer from the hand would no longer show.
    h.hand->object().sendMessage("UnderWaterBreath");
    EXPECT_FALSE(h.headState->canBreathUnderWater);
    h.arm->object().sendMessage("UnderWaterBreath");
    EXPECT_TRUE(h.headState->canBreathUnderWater);
}

}  // namespace
}  // namespace ka::test
