// The small special items: a sticky charge, a spinner, tea, corn and a paper plane.
#include <gtest/gtest.h>

#include <cmath>

#include "game/register.h"
#include "items/special/corn_pop.h"
#include "items/special/fly_control.h"
#include "items/special/spinning.h"
#include "items/special/sticky.h"
#include "items/special/tea.h"
#include "platform/render/sprite_renderer.h"
#include "tests/world/world_fixture.h"
#include "world/breakable.h"
#include "world/splash.h"

namespace ka {
namespace {

// Adds the game's component types to the world fixture, along with a material named "Ground" that
// the sticky charge test gives to its floor.
struct SpecialItems : test::WorldTest {
    static void SetUpTestSuite() {
        WorldTest::SetUpTestSuite();
        registerAllComponents(componentTypes());
    }
    void SetUp() override {
        WorldTest::SetUp();
        assets<PhysicsMaterial>().add("Ground", std::make_shared<PhysicsMaterial>());
    }
    // Makes a body with one box collider centred on `at`. Tests that need it to stay put change
    // the body type afterwards.
    Object& box(glm::vec2 at, glm::vec2 size, const char* materialName) {
        Object& o = scene.create("Box");
        o.setPosition(glm::vec3(at, 0));
        o.add<RigidBody>();
        auto& c = o.add<BoxCollider>();
        c.setSize(size);
        c.setMaterial(material(materialName));
        return o;
    }
};

// Compares the same charge before and after arming, then an armed one that meets only the ground.
// The counts must be exactly one joint of each kind, however many of the 60 frames the contact
// lasts.
TEST_F(SpecialItems, AnArmedChargeSticksToWhatItTouchesButTheGroundWithOnePairOfJointsABody) {
    Object& ground = floor(0);
    ground.get<Collider>()->setMaterial(material("Ground"));
    Object& crate = box({0, 0.5f}, {1, 1}, "DL Wood");
    // The crate's top lies at y 1 and the charge's lower edge starts at 1.1, so the charge drops
    // onto it; being static, the crate does not shift under it.
    crate.get<RigidBody>()->setBodyType(BodyType::Static);
    Object& charge = box({0, 1.2f}, {0.2f, 0.2f}, "8A Metal");
    Sticky& sticky = charge.add<Sticky>();
    frames(60);
    EXPECT_TRUE(charge.getAll<Joint>().empty()) << "unarmed, it only rests";
    // Lifted clear of the crate, so that the armed charge lands in a new contact instead of
    // resting in the old one.
    charge.setPosition(glm::vec3(0, 1.5f, 0));
    sticky.Activate();
    frames(60);
    EXPECT_EQ(charge.getAll<DistanceJoint>().size(), 1u);
    EXPECT_EQ(charge.getAll<FixedJoint>().size(), 1u);
    // Armed, on the ground alone it stays loose.
    Object& other = box({5, 0.3f}, {0.2f, 0.2f}, "8A Metal");
    // At x 5 this one is well away from the crate, which ends at x 0.5, so the floor is all it can
    // land on.
    other.add<Sticky>().Activate();
    frames(60);
    EXPECT_TRUE(other.getAll<Joint>().empty());
}

// The spinner's bar spans y 1.9 to 2.1 while level. The locked box starts above it, and at a
// centre below 1.5 its top is under 1.6, so it has passed right through rather than sunk in.
TEST_F(SpecialItems, ARotationLockedBodyPassesThroughASpinnerAndMeetsItAgainOnceClear) {
    Object& spinner = box({0, 2}, {2, 0.2f}, "8A Metal");
    // Kinematic, so neither gravity nor the falling boxes move it.
    spinner.get<RigidBody>()->setBodyType(BodyType::Kinematic);
    Spinning& spinning = spinner.add<Spinning>();
    Object& locked = box({0, 3}, {0.2f, 0.2f}, "DL Wood");
    locked.get<RigidBody>()->setFreeze(false, false, true);
    frames(60);
    EXPECT_LT(locked.position().y, 1.5f) << "it fell through the spinner";
    EXPECT_NEAR(spinner.get<RigidBody>()->angularVelocity(), -60, 0.01f);
    // The spinner keeps a list of colliders it lets through; it must empty again once the body has
    // left, or the pair would go on ignoring each other.
    frames(30);
    EXPECT_TRUE(spinning.colliders.empty()) << "clear of it, it meets the spinner again";
    Object& free = box({0.5f, 3}, {0.2f, 0.2f}, "DL Wood");
    frames(20);
    EXPECT_GT(free.position().y, 1.9f) << "a body that may turn does not pass";
}

// Paint is called directly for the case on land, while under water the tint has to come from
// breaking the cup.
TEST_F(SpecialItems, TeaTintsTheWaterItBreaksInByTwoPercentAndNothingOnLand) {
    Object& water = scene.create("Sea");
    water.tag = "Water";
    SpriteRenderer& sea = water.add<SpriteRenderer>();
    sea.color = {0, 0, 1, 1};
    Object& cup = box({0, 0}, {0.2f, 0.2f}, "DL Wood");
    Splash& splash = cup.add<Splash>();
    cup.add<Breakable>();
    Tea& tea = cup.add<Tea>();
    tea.teaColor = {1, 0, 0, 1};
    frames(1);
    // Set by hand after the only frame of the test, so these values are the ones in force when
    // Paint and Break run.
    splash.isUnderWater = false;
    splash.water = water.ref();
    tea.Paint();
    EXPECT_EQ(sea.color, glm::vec4(0, 0, 1, 1));
    splash.isUnderWater = true;
    cup.get<Breakable>()->Break();
    // Two percent of the way from blue to red: red goes from 0 to 0.02 and blue from 1 to 0.98. A
    // second tint would have brought red to about 0.0396, so this also shows that breaking paints
    // once.
    EXPECT_NEAR(sea.color.r, 0.02f, 1e-5f);
    EXPECT_NEAR(sea.color.b, 0.98f, 1e-5f);
}

// Three stages share one corn: hot without fire, hot and burning until the limit, then as hot and
// still burning past it.
TEST_F(SpecialItems, CornPopsOnlyWhileItBurnsHotAndStopsAfterAHundredAndThirty) {
    Object& corn = box({0, 5}, {0.4f, 0.15f}, "DL Wood");
    corn.get<RigidBody>()->setBodyType(BodyType::Static);
    corn.add<SpriteRenderer>().sprite = std::make_shared<Sprite>();
    corn.get<SpriteRenderer>()->sprite->rect = {0, 0, 20, 8};
    Object& fire = scene.createTemplate("Fire");
    // The fire effect points to a bare template of this scene, and is set before Ignite is called.
    GlobalSetting::fireEffect = Template{fire.ref()};
    Properties& state = corn.add<Properties>();
    CornPop& pop = corn.add<CornPop>();
    state.temperature = 150;
    steps(800);
    EXPECT_EQ(pop.popCounter, 0) << "hot but not burning";
    state.Ignite();
    ASSERT_TRUE(state.isOnFire);
    // The temperature is put back to 150 before each step, so cooling or heating by the fire
    // cannot build up. The bound of 40000 steps makes a corn that never pops enough fail instead
    // of hanging the test.
    for (int i = 0; i < 40000 && pop.popCounter < 130; ++i) {
        state.temperature = 150;
        steps(1);
    }
    EXPECT_EQ(pop.popCounter, 130);
    // Kept just as hot for 800 more steps, so a counter that stays at 130 shows the limit and not
    // a lack of heat.
    for (int i = 0; i < 800; ++i) {
        state.temperature = 150;
        steps(1);
    }
    EXPECT_EQ(pop.popCounter, 130);
}

// The flight points to 90 degrees while the nose starts at 0. Passing 20 degrees is enough, since
// the test is about the direction of the turn and not its speed.
TEST_F(SpecialItems, APaperPlaneTurnsIntoItsFlight) {
    Object& plane = box({0, 50}, {0.5f, 0.1f}, "DL Wood");
    plane.add<FlyControl>();
    // Without gravity the flight direction comes from the velocity set below and is not bent
    // downwards.
    plane.get<RigidBody>()->setGravityScale(0);
    frames(1);
    plane.get<RigidBody>()->setVelocity({0, 8});  // climbing straight up, nose to the right
    frames(60);
    EXPECT_GT(plane.angle(), 20) << "it turns its nose up";
}

TEST_F(SpecialItems, APaperPlaneThatHasTurnedOverManyTimesTurnsTheShortWayIntoItsFlight) {
    // Angles are not wrapped: a plane spun ten times over lies at 3610 degrees. It turns the ten degrees back to its
    // flight, not 3610 degrees round, which grew with every turn into a spin without end.
    Object& plane = box({0, 50}, {0.5f, 0.1f}, "DL Wood");
    plane.add<FlyControl>();
    plane.get<RigidBody>()->setGravityScale(0);
    plane.setAngle(3610);
    frames(1);
    plane.get<RigidBody>()->setVelocity({8, 0});
    frames(60);
    // 3600 is ten full turns, the same heading as 0 degrees and so the direction of flight. From
    // 3610 the short way is 10 degrees back.
    EXPECT_NEAR(plane.angle(), 3600, 10);
    EXPECT_LT(std::abs(plane.get<RigidBody>()->angularVelocity()), 360);
}

}  // namespace
}  // namespace ka
