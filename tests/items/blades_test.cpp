// Blades as the content makes them: a knife thrown point first sticks in a plank and in a human on a slider along its
// blade and comes out again when pulled back; thrown sideways, or into metal, it does not stick.
#include "humans/human_controller.h"
#include "items/melee/light_saber.h"
#include "items/melee_fixture.h"
#include "platform/render/material.h"
#include "platform/render/sprite_renderer.h"

namespace ka::test {
namespace {

using Blades = MeleeTest;

TEST_F(Blades, AKnifeThrownPointFirstSticksInAPlankSlidesAlongItsBladeAndComesOutWhenPulledBack) {
    Object& plank = spawn("Plank", {22, 3}, 90);
    BladeScript& knife = thrown({21.2f, 3}, 0, {8, 0});
    frames(10);

    const Ref<SliderJoint> slider = sliderTo(knife, plank);
    ASSERT_TRUE(slider);
    ASSERT_EQ(knife.hitObjects.size(), 1u);
    EXPECT_EQ(knife.hitObjects.front(), plank.get<RigidBody>());
    EXPECT_TRUE(knife.source->isPlaying());
    EXPECT_EQ(knife.object().getAll<FrictionJoint>().size(), 1u);
    EXPECT_TRUE(ignoring(knife, *plank.get<Collider>()));
    // In, point first: the blade has passed into the plank's face.
    EXPECT_GT(knife.hitPos->position2().x, 22 - 0.06f);

    // Along its axis it slides, across it it is held.
    const float depth = slider->jointTranslation();
    knife.object().get<RigidBody>()->setVelocity({0.5f, 0.5f});
    frames(5);
    EXPECT_NE(slider->jointTranslation(), depth);
    EXPECT_NEAR(knife.object().position2().y, plank.position2().y, 0.02f);

    // Pulled back hard, it lets go and its blade meets the plank again.
    knife.object().get<RigidBody>()->setVelocity({-10, 0});
    frames(10);
    EXPECT_FALSE(sliderTo(knife, plank));
    EXPECT_TRUE(knife.hitObjects.empty());
    EXPECT_TRUE(knife.object().getAll<FrictionJoint>().empty());
    EXPECT_FALSE(ignoring(knife, *plank.get<Collider>()));
    noFaults();
}

TEST_F(Blades, AKnifeThatMeetsItsTargetSidewaysOrOfMetalDoesNotStick) {
    struct Case {
        const char* target;
        float knifeAngle;
        bool pulled;  // the knife's push into the target shows as speed toward it
    } cases[] = {
        {"Plank", 90, false},      // broadside: d . v is 0
        {"Metal Block", 0, true},  // point first, but metal does not take a blade
    };
    float x = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        Object& target = spawn(c.target, {x += 5, 3}, c.target == std::string("Plank") ? 90 : 0);
        BladeScript& knife = thrown({x - 0.9f, 3}, c.knifeAngle, {8, 0});
        frames(10);
        EXPECT_FALSE(sliderTo(knife, target));
        EXPECT_TRUE(knife.hitObjects.empty());
        EXPECT_FALSE(knife.source->isPlaying());
        EXPECT_FALSE(ignoring(knife, *target.get<Collider>()));
    }
    noFaults();
}

TEST_F(Blades, AKnifeThrownIntoAHumanWoundsThePartItEntersAndIsPulledOutAgain) {
    Object& man = spawn("Human", {40, 0.9f});
    frames(1);
    Object& chest = *man.findChild("Head/UpperBody");
    const glm::vec2 at = chest.position2();
    BladeScript& knife = thrown(at - glm::vec2(0.9f, 0), 0, {10, 0});
    frames(6);

    const Ref<SliderJoint> slider = sliderTo(knife, chest);
    ASSERT_TRUE(slider);
    EXPECT_LT(chest.get<HumanController>()->health, HumanController::fullHealth);
    EXPECT_TRUE(knife.source->isPlaying());

    knife.object().get<RigidBody>()->setVelocity({-12, 0});
    frames(10);
    EXPECT_FALSE(sliderTo(knife, chest));
    EXPECT_TRUE(knife.hitObjects.empty());
    for (const auto& part : man.getAllInChildren<Collider>()) EXPECT_FALSE(ignoring(knife, *part));
    noFaults();
}

TEST_F(Blades, OnlyASoftColliderWithABodyIsImpaled) {
    BladeScript& knife = thrown({20, 3}, 0, {0, 0});
    Object& wall = scene.create("Wall");  // wood, but fixed in the world
    wall.add<BoxCollider>().setMaterial(scene.findTemplate("Plank")->get<BoxCollider>()->material());
    Object& lump = scene.create("Lump");  // a body, but of no material
    lump.add<RigidBody>();
    lump.add<BoxCollider>();
    frames(1);
    knife.AddSlider(wall.get<Collider>());
    knife.AddSlider(lump.get<Collider>());
    EXPECT_TRUE(knife.hitObjects.empty());
    EXPECT_TRUE(knife.object().getAll<SliderJoint>().empty());
    EXPECT_TRUE(knife.object().getAll<FrictionJoint>().empty());
}

TEST_F(Blades, APlankRunningOntoARestingPointSticksOnTheSpearButNotOnTheKnifeWithItsTipTrigger) {
    struct Case {
        const char* blade;
        bool sticks;
    } cases[] = {{"Spear", true}, {"Knife", false}};
    float y = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blade);
        BladeScript& blade = thrown({20, y += 4}, 0, {0, 0}, c.blade);
        const float point = blade.hitPos->position2().x;
        Object& plank = spawn("Plank", {point + 0.4f, y}, 90);
        frames(1);
        plank.get<RigidBody>()->setVelocity({-6, 0});
        frames(8);
        EXPECT_EQ(bool(sliderTo(blade, plank)), c.sticks);
        EXPECT_EQ(blade.hitObjects.size(), c.sticks ? 1u : 0u);
    }
    noFaults();
}

TEST_F(Blades, ABladeUnderAParentKeepsItsJointsOnTheParentAndLetsGoOfWhatLeavesOrIsDestroyed) {
    Object& holder = scene.create("Holder");
    holder.setPosition(glm::vec2(21.2f, 3));
    holder.add<RigidBody>().setMass(1);
    spawn("Plank", {22, 3}, 90);
    BladeScript& knife = thrown({21.2f, 3}, 0, {8, 0});
    knife.object().setParent(holder.ref());
    holder.get<RigidBody>()->setVelocity({8, 0});
    frames(10);
    ASSERT_EQ(knife.hitObjects.size(), 1u);
    ASSERT_EQ(holder.getAll<SliderJoint>().size(), 1u);
    EXPECT_TRUE(knife.object().getAll<SliderJoint>().empty());

    // Pulled back out, the parent's joints go.
    holder.get<RigidBody>()->setVelocity({-10, 0});
    knife.object().get<RigidBody>()->setVelocity({-10, 0});
    frames(10);
    EXPECT_TRUE(knife.hitObjects.empty());
    EXPECT_TRUE(holder.getAll<SliderJoint>().empty());
    EXPECT_TRUE(holder.getAll<FrictionJoint>().empty());

    // Stuck again and the body destroyed: the physics step clears the parent's joints and the list.
    Object& second = spawn("Plank", {knife.object().position2().x + 0.8f, 3}, 90);
    holder.get<RigidBody>()->setVelocity({8, 0});
    knife.object().get<RigidBody>()->setVelocity({8, 0});
    frames(10);
    ASSERT_EQ(knife.hitObjects.size(), 1u);
    second.destroy();
    frames(2);
    EXPECT_TRUE(knife.hitObjects.empty());
    EXPECT_TRUE(holder.getAll<SliderJoint>().empty());
    EXPECT_TRUE(holder.getAll<FrictionJoint>().empty());
    noFaults();
}

TEST_F(Blades, ALightBladesBeamIsOffUntilActiveAndItsOwnMaterialFollowsTheHiltsSpeed) {
    Object& hilt = spawn("Light Blade", {30, 3});
    frames(2);
    LightSaber& saber = *hilt.get<LightSaber>();
    EXPECT_FALSE(saber.blade->activeSelf());
    ASSERT_TRUE(saber.loaclBladeMaterial);
    EXPECT_NE(saber.loaclBladeMaterial, saber.bladeMaterial);
    EXPECT_EQ(saber.spriteRenderer->material, saber.loaclBladeMaterial);

    hilt.sendMessage("Active");
    hilt.get<RigidBody>()->setVelocity({5, 0});  // 0.1 a step: half speed
    frames(3);
    EXPECT_TRUE(saber.blade->activeSelf());
    EXPECT_NEAR(saber.loaclBladeMaterial->getFloat("_Speed"), 0.5f, 0.02f);
    EXPECT_EQ(saber.bladeMaterial->getFloat("_Speed"), 0);
    noFaults();
}

}  // namespace
}  // namespace ka::test
