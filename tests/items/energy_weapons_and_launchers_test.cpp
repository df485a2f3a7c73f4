// The railgun, the homing gun, the crossbow and the grenade launcher as the content makes them: a railgun slug goes
// through a row of crates into the human behind; a homing round curves onto its mark, never turns back for a mark
// it has passed and gives up looking past a wall of other rounds; whatever flies far outside the world is gone; a
// crossbow bolt leaves at its animation's release frame and sticks in a plank, mirrored too; a launched grenade
// never meets its launcher and bursts where it lands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "game/register.h"
#include "humans/human_controller.h"
#include "items/explosives/detonator.h"
#include "items/firearms/gun.h"
#include "items/firearms/item_thrower.h"
#include "items/firearms/projectiles.h"
#include "items/melee/blade_script.h"
#include "platform/content/content_loader.h"
#include "platform/content/scene_loader.h"
#include "platform/core/log.h"
#include "platform/host/asset_stages.h"
#include "platform/physics/joint.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "support/content_fixture.h"
#include "world/breakable.h"
#include "world/global_setting.h"
#include "world/properties.h"

namespace ka {
namespace {

// Each test spawns the game's own content, holds shooters and targets still where aim matters, and
// steps the scene in sixtieths of a second. Rounds and bolts are then found by component type or
// by name.
struct EnergyWeaponsAndLaunchers : testing::ContentFixture {
    /// Held where it is put, as if in a steady hand.
    Object& held(const char* entry, glm::vec2 at, float angle = 0) {
        Object& o = spawn(entry, at, angle);
        // A kinematic body is moved by neither gravity nor recoil, so the aim stays as it was set.
        o.get<RigidBody>()->setBodyType(BodyType::Kinematic);
        return o;
    }
    void frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) scene.frame(dt);
    }
    // Only top-level objects are looked at, so a crossbow's own loaded bolt, which is its child,
    // isn't counted. Objects marked destroyed but still listed are left out.
    std::vector<Ref<Object>> named(const std::string& prefix) {
        std::vector<Ref<Object>> out;
        for (const Ref<Object>& o : scene.roots())
            if (o->name.starts_with(prefix) && !o->destroyed()) out.push_back(o);
        return out;
    }
    /// A bare homing round at `at`, flying along `angle`.
    ProtoBullet& homing(glm::vec2 at, float angle) {
        Object& o = scene.create("Homing");
        // The tag marks it as a round, which is what makes other homing rounds look past it.
        o.tag = projectile::bulletTag;
        o.setPosition(glm::vec3(at, 0));
        o.add<RigidBody>().setGravityScale(0);
        o.add<CircleCollider>().setRadius(0.02f);
        ProtoBullet& round = o.add<ProtoBullet>();
        // Angle and speed are set before the first frame, in which the round takes its look for a
        // mark along that line.
        round.angle = angle;
        round.speed = 14;
        return round;
    }
};

TEST_F(EnergyWeaponsAndLaunchers, ARailgunSlugGoesThroughARowOfCratesAndWoundsTheHumanBehind) {
    Object& man = spawn("Human", {26, 0.9f});
    frames(1);
    // Without this the body could sag or fall out of the line of fire while the shot is on its
    // way.
    for (const auto& body : man.getAllInChildren<RigidBody>()) body->setBodyType(BodyType::Kinematic);
    std::vector<Ref<Breakable>> crates;
    // The crates' middles run from 21.5 to 23.98, all of them between the gun at 19.5 and the
    // human at 26.
    for (int i = 0; i < 5; ++i) crates.push_back(held("Crate", {21.5f + 0.62f * i, 0.3f}).get<Breakable>());
    Object& railgun = held("Railgun", {19.5f, 0.4f});  // through the crates and the shins
    frames(1);

    railgun.get<Gun>()->Shoot();
    frames(30);
    // A reference that has gone null means that the crate was broken and destroyed, which counts
    // as hit just as lost health does.
    for (size_t i = 0; i < crates.size(); ++i)
        EXPECT_TRUE(!crates[i] || crates[i]->health < Breakable::defaultHealth) << "crate " << i << " was passed by";
    int wounds = 0;
    // The count is summed over the body parts because the round may pass through any of them;
    // going in and coming out count as separate wounds.
    for (const auto& part : man.getAllInChildren<HumanController>()) wounds += part->woundCount;
    EXPECT_GE(wounds, 2) << "in and out of a leg";
}

TEST_F(EnergyWeaponsAndLaunchers, ARoundPaysForEveryCrateOfATouchingRowNotOnlyForTheLast) {
    // Crates side by side: the round enters the next before it is told it left the one before.
    struct Case {
        const char* gun;
        int passed;  // crates it comes out of
    } cases[] = {{"Pistol", 0}, {"Rifle", 0}, {"Railgun", 5}};
    float y = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun);
        y += 3;
        // The middles are 0.6 apart, the width of a crate, so neighbours share a face. The first
        // face is at x = 21 and the last at 24.
        for (int i = 0; i < 5; ++i) held("Crate", {21.3f + 0.6f * i, y});
        Object& gun = held(c.gun, {20, y});
        frames(1);
        gun.get<Gun>()->Shoot();
        float reached = 0;
        // The farthest point is gathered frame by frame, since a round that has spent itself is no
        // longer there to ask afterwards.
        for (int i = 0; i < 30; ++i) {
            frames(1);
            for (const Ref<Bullet>& b : scene.findAll<Bullet>()) reached = std::max(reached, b->object().position2().x);
        }
        // Whole crate widths beyond the first face: a round that stops at 21.4 has passed 0, and
        // one that reaches 24.5 has passed 5, as 3.5 / 0.6 is 5.8. Flying on past the row gives
        // more, hence the cap at 5. If no round was ever seen, the result is negative and the
        // check fails.
        const int passed = int(std::floor((reached - 21) / 0.6f));
        EXPECT_EQ(std::min(passed, 5), c.passed) << "farthest " << reached;
    }
}

TEST_F(EnergyWeaponsAndLaunchers, ARailgunDischargesAtItsMuzzleAtEveryShotAndWaitsForItsChargeBeforeTheNext) {
    Object& railgun = held("Railgun", {20, 5});
    frames(1);
    Gun& gun = *railgun.get<Gun>();
    int shots = 0;
    gun.addOnShoot([&] { ++shots; });
    // Discharges are made as children of the muzzle flash transform, so they are counted there and
    // not among the scene's roots.
    const auto discharges = [&] {
        int n = 0;
        for (const Ref<Object>& o : gun.muzzleFlashTransform->children())
            if (o->name.starts_with("Railgun Discharge") && !o->destroyed()) ++n;
        return n;
    };

    // No frame runs between the message and the checks, so the shot and its discharge must both
    // happen within the call.
    railgun.sendMessage("Active");
    EXPECT_EQ(shots, 1);
    EXPECT_EQ(discharges(), 1);
    // Half a second is too short for the charge. With the 70 frames that follow, 100 have passed
    // since the first shot, which is enough both for the charge and for the old discharge to
    // vanish.
    frames(30);
    railgun.sendMessage("Active");
    EXPECT_EQ(shots, 1) << "not while it charges";
    frames(70);
    EXPECT_EQ(discharges(), 0) << "each discharge goes by itself";
    railgun.sendMessage("Active");
    EXPECT_EQ(shots, 2) << "charged again";
    EXPECT_EQ(discharges(), 1);
}

TEST_F(EnergyWeaponsAndLaunchers, AHomingRoundCurvesOntoWhatItsFirstLookFound) {
    Object& man = spawn("Human", {26, 0.9f});
    frames(1);
    for (const auto& body : man.getAllInChildren<RigidBody>()) body->setBodyType(BodyType::Kinematic);
    const glm::vec2 chest = man.findChild("Head/UpperBody")->position2();
    // Six units to the left of the chest and level with it, so a straight flight would show no
    // height difference at all.
    Object& gun = held("Homing Gun", {chest.x - 6, chest.y});
    frames(1);
    gun.get<Gun>()->Shoot();
    const std::vector<ProtoBullet*> rounds = [&] {
        std::vector<ProtoBullet*> out;
        for (const Ref<ProtoBullet>& r : scene.findAll<ProtoBullet>()) out.push_back(r.get());
        return out;
    }();
    ASSERT_EQ(rounds.size(), 1u);
    // This reference turns null when the round is destroyed, while the plain pointers in the list
    // would not. It is checked before rounds[0] is used again.
    const Ref<Object> round = rounds[0]->objectRef();
    // Make it weave hard to one side, so that the curve shows (its first frame draws the weave).
    frames(1);
    ASSERT_TRUE(round);
    rounds[0]->reversed = 1;
    float widest = 0;
    // Up to a second and a half of flight. The round may strike during the frame, so it is asked
    // for again before its position is read.
    for (int i = 0; i < 90 && round; ++i) {
        frames(1);
        if (round) widest = std::max(widest, std::abs(round->position2().y - chest.y));
    }
    EXPECT_FALSE(round) << "it struck";
    EXPECT_GT(widest, 0.3f) << "it flew an arc, not a line";
    // Damage is summed over the parts because the curve decides which of them is struck.
    float lost = 0;
    for (const auto& part : man.getAllInChildren<HumanController>()) lost += HumanController::fullHealth - part->health;
    EXPECT_GT(lost, 0);
}

// The rounds fly along +x, so the sign of the mark's x decides. A mark at (-0.05, 3) is almost
// straight above, yet already just behind, and the round has to coast on.
TEST_F(EnergyWeaponsAndLaunchers, AHomingRoundNeverTurnsBackForAMarkBehindIt) {
    struct Case {
        const char* what;
        glm::vec2 mark;  // relative to the round
        bool coasts;
    } cases[] = {
        {"ahead", {6, 0}, false},
        {"behind", {-1, 0.5f}, true},
        {"beside and behind", {-0.05f, 3}, true},
    };
    float y = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProtoBullet& round = homing({20, y += 10}, 0);
        frames(1);
        // Replaces the weave drawn in the first frame, so that every case flies alike.
        round.reversed = 0.5f;
        // The first look found nothing in the empty row, which sets the round to coasting. That is
        // undone here and a mark is given by hand.
        round.stopGoToTarget = false;
        round.targetPosition = glm::vec3(round.object().position2() + c.mark, 0);
        const glm::vec2 before = glm::vec2(round.lastDirection);
        frames(3);
        EXPECT_EQ(round.stopGoToTarget, c.coasts);
        const glm::vec2 v = round.object().get<RigidBody>()->velocity();
        // A coasting round keeps the velocity it had. One with a mark ahead may bend its path, so
        // only its forward motion is checked.
        if (c.coasts) {
            EXPECT_NEAR(v.x, before.x, 0.01f);
            EXPECT_NEAR(v.y, before.y, 0.01f);
        }
        EXPECT_GT(v.x, 0) << "never back";
    }
}

TEST_F(EnergyWeaponsAndLaunchers, AHomingRoundLooksPastABoundedNumberOfOtherRounds) {
    struct Case {
        int others;
        bool findsTheBlock;
    } cases[] = {{3, true}, {ProtoBullet::maxCasts + 8, false}};
    float y = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.others) + " rounds in the way");
        y += 10;
        held("Metal Block", {40, y});  // its face at 39.75
        for (int i = 0; i < c.others; ++i) {
            Object& other = scene.create("Other Round");
            other.tag = projectile::bulletTag;
            // The rounds stand on the line of flight, starting one unit ahead of the homing round,
            // so its look meets each of them before the block.
            other.setPosition({21 + 0.4f * i, y, 0});
            other.add<CircleCollider>().setRadius(0.05f);
        }
        ProtoBullet& round = homing({20, y}, 0);
        frames(1);
        EXPECT_EQ(!round.stopGoToTarget, c.findsTheBlock);
        if (c.findsTheBlock) {
            // The mark is the point where the look met the block's face, not the block's middle at
            // 40.
            EXPECT_NEAR(round.targetPosition.x, 39.75f, 0.03f);
        }
    }
}

// Both sides of the world are tried: at 2500 a projectile has to vanish within two frames, while
// at 300 it must be left alone.
TEST_F(EnergyWeaponsAndLaunchers, AnyProjectileFarOutsideTheWorldIsGone) {
    struct Case {
        const char* entry;
        float x;
        bool gone;
    } cases[] = {
        {"Bullet", 2500, true},       {"Rail Slug", -2500, true}, {"Laser Bolt", 2500, true},
        {"Homing Round", 2500, true}, {"Bullet", 300, false},     {"Homing Round", -300, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + " at " + std::to_string(c.x));
        const Ref<Object> shot = spawn(c.entry, {c.x, 50}).ref();
        frames(2);
        EXPECT_EQ(!shot, c.gone);
        // A survivor is removed and given a frame to go, so that it can't take part in the next
        // case.
        if (shot) shot->destroy();
        frames(1);
    }
}

TEST_F(EnergyWeaponsAndLaunchers, ACrossbowBoltLeavesAtTheReleaseFrameAndSticksInAPlankMirroredToo) {
    struct Case {
        const char* what;
        float scaleX;
    } cases[] = {{"facing right", 1}, {"mirrored", -1}};
    float y = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        y += 4;
        Object& crossbow = held("Crossbow", {30, y});
        // A negative x scale turns the crossbow to face left; the plank's place uses the same
        // sign, at 32.2 or at 27.8.
        crossbow.setLocalScale({c.scaleX, 1, 1});
        Object& plank = spawn("Plank", {30 + 2.2f * c.scaleX, y}, 90);
        const Ref<Object> loaded = crossbow.findChild("Bolt");
        // The bolt of an earlier pass is still in the scene, so the new one is recognised by the
        // count going up.
        const std::vector<Ref<Object>> before = named("Crossbow Bolt");
        frames(1);

        ItemThrower& thrower = *crossbow.get<ItemThrower>();
        // The flag stays set for six frames, over which the release may let go of one bolt only.
        thrower.isShooting = true;
        frames(1);
        EXPECT_EQ(named("Crossbow Bolt").size(), before.size()) << "not before the release frame";
        frames(5);
        thrower.isShooting = false;
        const std::vector<Ref<Object>> after = named("Crossbow Bolt");
        ASSERT_EQ(after.size(), before.size() + 1) << "one bolt at the release";
        EXPECT_FALSE(loaded->activeSelf()) << "the bolt left the tiller";
        EXPECT_TRUE(crossbow.findChild("String Loose")->activeSelf());

        // Taken as the newest of the bolts, the one just launched.
        const Ref<Object> bolt = after.back();
        frames(40);
        ASSERT_TRUE(bolt);
        const BladeScript& blade = *bolt->get<BladeScript>();
        ASSERT_EQ(blade.hitObjects.size(), 1u) << "stuck";
        EXPECT_EQ(blade.hitObjects.front(), plank.get<RigidBody>());
        EXPECT_FALSE(bolt->getAll<SliderJoint>().empty());
        frames(30);
        // The tiller's bolt, hidden at the release, has to show again within the 70 frames since
        // the flag was cleared.
        EXPECT_TRUE(loaded->activeSelf()) << "loaded again";
        EXPECT_FALSE(crossbow.get<Animator>()->GetBool("Shoot")) << "ready for the next";
    }
}

// Here a single message starts the shot and no flag is held from outside, so the animation has to
// run to its release and end by itself.
TEST_F(EnergyWeaponsAndLaunchers, ACrossbowActivatedOnceLaunchesOneBoltAtItsReleaseFrame) {
    Object& crossbow = held("Crossbow", {30, 4});
    frames(1);
    crossbow.sendMessage("Active");
    EXPECT_TRUE(named("Crossbow Bolt").empty()) << "not before the release frame";
    frames(80);
    EXPECT_EQ(named("Crossbow Bolt").size(), 1u);
    EXPECT_FALSE(crossbow.get<Animator>()->GetBool("Shoot"));
}

TEST_F(EnergyWeaponsAndLaunchers, ALaunchedGrenadeNeverMeetsItsLauncherAndBurstsWhereItLands) {
    Object& launcher = held("Grenade Launcher", {20, 1}, 30);
    frames(1);
    launcher.get<ItemThrower>()->Active();
    const std::vector<Ref<Object>> shells = named("Launcher Grenade");
    ASSERT_EQ(shells.size(), 1u);
    const Ref<Object> shell = shells.front();
    // Checked before any frame has run: the pair must be ignored before the first physics step, as
    // the shell starts at its launcher and would strike it.
    EXPECT_TRUE(physics.isIgnoring(*shell->get<Collider>(), *launcher.get<Collider>()));
    glm::vec2 last = shell->position2();
    for (int i = 0; i < 300 && shell; ++i) {
        // Noted before each frame, so when the shell is gone this still holds where it was just
        // before it burst.
        last = shell->position2();
        frames(1);
    }
    ASSERT_FALSE(shell) << "it went off";
    const std::vector<Ref<Object>> blasts = named("Explosion");
    ASSERT_EQ(blasts.size(), 1u);
    // The launcher stands at x = 20, so the shell has to get at least two units away; a burst at
    // the muzzle would fail here.
    EXPECT_GT(last.x, 22) << "it flew before it landed";
    EXPECT_LT(last.y, 0.5f) << "on the floor";
    EXPECT_NEAR(blasts.front()->position2().x, last.x, 0.5f);
}

}  // namespace
}  // namespace ka
