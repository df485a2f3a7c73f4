// Every hand weapon of the catalogue can be taken by a human's hand: it is light enough, marked as takeable, and,
// given a grip of its own, is held by that grip.
#include <gtest/gtest.h>

#include <string>

#include "game/register.h"
#include "humans/human_controller.h"
#include "platform/content/content_loader.h"
#include "platform/content/scene_loader.h"
#include "platform/core/log.h"
#include "platform/host/asset_stages.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "support/content_fixture.h"
#include "world/global_setting.h"
#include "world/properties.h"

namespace ka {
namespace {

// Steps the scene by the clock's own fixed step, so the waits in the test below are counts of
// steps rather than seconds.
struct HandWeapons : testing::ContentFixture {
    void frames(int n) {
        for (int i = 0; i < n; ++i) scene.frame(Clock::fixedDeltaTime);
    }
};

// Each weapon gets a fresh human and one press of the hand, and the hand's takenObj then tells
// whether the weapon was taken. The trace names the weapon in a failure. A failed ASSERT leaves
// the whole test, so the weapons after it in the list are not tried.
TEST_F(HandWeapons, AHumanTakesEachByItsGrip) {
    const char* weapons[] = {
        "Pistol",       "Revolver",       "Submachine Gun", "Rifle",         "Shotgun",  "Sniper Rifle",
        "Minigun",      "Laser Pistol",   "Railgun",        "Homing Gun",    "Crossbow", "Grenade Launcher",
        "Flamethrower", "Freeze Sprayer", "Extinguisher",   "Knife",         "Sword",    "Spear",
        "Axe",          "Light Blade",    "Dart",           "Bat",           "Hammer",   "Frost Staff",
        "Grenade",      "Flash Grenade",  "Dynamite",       "Sticky Charge",
    };
    for (const char* name : weapons) {
        SCOPED_TRACE(name);
        const auto weaponTemplate = scene.findTemplate(name);
        ASSERT_TRUE(weaponTemplate);
        Object& human = scene.instantiate(*scene.findTemplate("Human"), glm::vec3(20, 0.86f, 0), 0);
        frames(20);
        // Several parts of a human can carry a HumanController, so the hand is picked by its part
        // name. The Ref stays empty when no part matches, which the ASSERT catches before it is
        // used.
        Ref<HumanController> hand;
        for (const auto& part : human.getAllInChildren<HumanController>())
            if (part->object().name == "LowerArmFront") hand = part;
        ASSERT_TRUE(hand);
        // Placed 0.3 to the right of where the hand is after the 20 settling frames, not where the
        // human was spawned.
        Object& weapon =
            scene.instantiate(*weaponTemplate, glm::vec3(hand->object().position2() + glm::vec2(0.3f, 0), 0), 0);
        frames(2);
        const auto properties = weapon.get<Properties>();
        ASSERT_TRUE(properties);
        EXPECT_TRUE(properties->canBeTaken);
        EXPECT_LT(weapon.get<RigidBody>()->mass(), 3.5f);
        hand->Active();
        frames(10);
        EXPECT_EQ(hand->takenObj.get(), &weapon);
        // A weapon with no grabTransform, or whose grabTransform is the weapon itself, has no
        // separate grip to measure, so only the taking is checked.
        if (properties->grabTransform && properties->grabTransform.get() != &weapon) {
            // The hand may have a hold point of its own; without one its own position stands in.
            const glm::vec2 grip = hand->grabTransform ? hand->grabTransform->position2() : hand->object().position2();
            EXPECT_LT(glm::distance(properties->grabTransform->position2(), grip), 0.25f);
        }
        // Both go before the next round, which spawns its human at the same spot; the two frames
        // let the removal take effect.
        human.destroy();
        weapon.destroy();
        frames(2);
    }
}

}  // namespace
}  // namespace ka
