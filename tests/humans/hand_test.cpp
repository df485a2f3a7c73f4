// The hand: grabbing the nearest takeable object on the activation message, holding it, and letting it go.
#include "tests/humans/small_human.h"

namespace ka::test {
namespace {

struct Hand : SmallHumanTest {
    // Makes an object with two colliders, its own box and that of a child handle at the same
    // place. By default it is light and takeable; a test spoils one of these conditions at a time.
    Object& prop(glm::vec2 at, float mass = 1, bool takeable = true) {
        Object& o = scene.create("Prop");
        o.setPosition(glm::vec3(at, 0));
        o.add<RigidBody>().setMass(mass);
        o.add<BoxCollider>().setSize({0.2f, 0.2f});
        Object& handle = scene.create("Handle", o.ref());
        handle.setPosition(glm::vec3(at, 0));
        handle.add<BoxCollider>().setSize({0.05f, 0.3f});
        auto& p = o.add<Properties>();
        p.canBeTaken = takeable;
        return o;
    }
    // Counts the hinges on the hand's object, including those that join it to the body, so a test
    // must take the count before the grab and compare with that.
    static int hinges(const HumanController& hand) { return int(hand.object().getAll<HingeJoint>().size()); }
    static glm::vec2 gripOf(const Human& h) { return h.hand->grabTransform->position2(); }
};

TEST_F(Hand, TheHandTakesTheClosestLightTakeableObjectWithinReachAndLetsItGoOnTheNextMessage) {
    Human h = human();
    const glm::vec2 from = h.hand->object().position2();
    // Both unsuitable props lie nearer than the right one, at 0.8 and 0.9 against 1.5 units. A
    // hand that looked at distance alone would pick the wrong object.
    prop(from + glm::vec2(0.8f, 0), 3.5f);          // too heavy
    prop(from + glm::vec2(0, 0.9f), 1, false);      // not takeable
    Object& far = prop(from + glm::vec2(1.5f, 0));  // the one
    const int ownHinges = hinges(*h.hand);

    h.hand->object().sendMessage("Active");
    ASSERT_EQ(h.hand->takenObj, far.ref());
    EXPECT_NEAR(glm::distance(far.position2(), gripOf(h)), 0, 1e-4f) << "moved into the grip";
    EXPECT_EQ(hinges(*h.hand), ownHinges + 2);
    EXPECT_TRUE(h.hand->takenHinge1 && h.hand->takenHinge2);
    auto held = far.get<Properties>();
    EXPECT_EQ(held->takenBy, h.hand->objectRef());
    // Both of the object's colliders ignore every collider of the human, recorded on the object.
    EXPECT_EQ(held->collidersPairs.size(), 2u * 4u);
    EXPECT_TRUE(h.hand->object().get<Properties>()->collidersPairs.empty());
    EXPECT_TRUE(physics.isIgnoring(*far.get<Collider>(), *h.head->object().get<Collider>()));

    h.hand->object().sendMessage("Active");
    EXPECT_FALSE(h.hand->takenObj);
    EXPECT_FALSE(held->takenBy);
    // The references are cleared at once, but the two hinges are counted only after a frame has
    // passed, when their removal is complete.
    frames(1);
    EXPECT_EQ(hinges(*h.hand), ownHinges);
    ASSERT_EQ(h.hand->lastTakenObjects.size(), 1u) << "its collisions come back only once it is clear of the body";
    EXPECT_EQ(h.hand->lastTakenObjects[0], far.ref());
    EXPECT_EQ(exceptions(), 0);
}

TEST_F(Hand, AHandThatFindsNothingWithinTwoUnitsStaysEmptyAndGrabsAgainNextTime) {
    Human h = human();
    // Half a unit beyond the reach of two units, so the first message finds nothing.
    Object& p = prop(h.hand->object().position2() + glm::vec2(2.5f, 0));
    h.hand->object().sendMessage("Active");
    EXPECT_FALSE(h.hand->takenObj);
    EXPECT_EQ(p.position2(), h.hand->object().position2() + glm::vec2(2.5f, 0)) << "left where it lay";

    // Now 0.1 inside the reach. The failed attempt must not have left the hand believing that it
    // holds something, or this message would be taken as letting go.
    p.setPosition(h.hand->object().position2() + glm::vec2(1.9f, 0));
    h.hand->object().sendMessage("Active");
    EXPECT_EQ(h.hand->takenObj, p.ref()) << "the second message grabs instead of letting go";

    // A part that is not a hand never grabs.
    h.arm->object().sendMessage("Active");
    EXPECT_FALSE(h.arm->takenObj);
}

TEST_F(Hand, AnObjectsOwnGrabPointLandsOnTheGripInFrontOfTheHand) {
    Human h = human();
    Object& p = prop(h.hand->object().position2() + glm::vec2(1, 0));
    p.setPosition(glm::vec3(p.position2(), 2));
    Object& point = scene.create("Grab Point", p.ref());
    // The grab point sits beside the prop's centre and 0.5 further along z, so the test can tell
    // whether the point or the centre is brought to the grip.
    point.setPosition(glm::vec3(p.position2() + glm::vec2(0.1f, 0.05f), 2.5f));
    p.get<Properties>()->grabTransform = point.ref();

    h.hand->object().sendMessage("Active");
    ASSERT_EQ(h.hand->takenObj, p.ref());
    EXPECT_NEAR(glm::distance(point.position2(), gripOf(h)), 0, 1e-4f);
    // The point ends one unit below the grip in z, and the prop another 0.5 below the point. With
    // the grip at z 0 that puts the point at -1 and the prop at -1.5.
    EXPECT_FLOAT_EQ(p.position().z, h.hand->grabTransform->position().z - 0.5f - 1);
}

TEST_F(Hand, TakeObjectHoldsAnObjectWhereItLiesAndTheHoldSurvivesThePhysics) {
    Human h = human();
    Object& p = prop(h.hand->object().position2() + glm::vec2(0.3f, 0.1f));
    // Taken before the hold, to show first that the prop was not moved and later that it keeps its
    // place in the hand.
    const glm::vec2 offset = p.position2() - h.hand->object().position2();
    h.hand->TakeObject(p.ref());
    EXPECT_EQ(h.hand->takenObj, p.ref());
    EXPECT_NEAR(glm::distance(p.position2() - h.hand->object().position2(), offset), 0, 1e-5f) << "not moved";
    EXPECT_EQ(p.get<Properties>()->takenBy, h.hand->objectRef());
    // The object is on this list while still held, not only after it has been let go.
    EXPECT_EQ(h.hand->lastTakenObjects.size(), 1u);

    // The hand swings: the object goes with it at the same place in the hand.
    for (HumanController* part : parts(h)) part->object().get<RigidBody>()->setVelocity({2, 0});
    // The prop was given no velocity of its own, so it can keep up with the human only if the hold
    // drags it.
    steps(25);
    // Measured in the hand's own space, so that the hand's movement and turning drop out and only
    // slipping in the grip remains.
    const glm::vec2 local = h.hand->object().inverseTransformPoint(p.position2());
    const glm::vec2 atStart = offset;  // the hand has not turned at the start
    EXPECT_NEAR(glm::distance(local, atStart), 0, 0.02f);
    EXPECT_EQ(exceptions(), 0);
}

}  // namespace
}  // namespace ka::test
