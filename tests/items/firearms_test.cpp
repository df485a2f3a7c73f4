// The catalogue's guns and what they fire, as the content makes them: a round wounds a forearm where it enters and
// where it leaves and still reaches the glass behind, at any frame rate and in slow motion; a rifle round passes a
// plank and stops in steel; nothing passes armour; a laser burns without a wound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "game/register.h"
#include "humans/human_controller.h"
#include "items/firearms/gun.h"
#include "items/firearms/item_thrower.h"
#include "items/firearms/projectiles.h"
#include "items/firearms/spinning_barrels.h"
#include "items/firearms/spray.h"
#include "platform/content/content_loader.h"
#include "platform/content/scene_loader.h"
#include "platform/core/log.h"
#include "platform/host/asset_stages.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "support/content_fixture.h"
#include "world/breakable.h"
#include "world/global_setting.h"
#include "world/properties.h"
#include "world/splash.h"

namespace ka {
namespace {

// The tests shoot in two ways: fire() places a bare bullet with chosen values, so only the
// projectile and what it meets matter, while heldGun() with Shoot() or Active() takes the gun's
// own values and rules as well. Frames are then run by flyOut(), which tracks how far the
// projectiles get, or by run(). Guns, obstacles and often the humans are made kinematic, so that
// neither gravity nor a hit moves them away from the positions the checks are based on.
struct Firearms : testing::ContentFixture {
    /// An obstacle held where it is put, so that only its material counts.
    Object& wall(const char* entry, glm::vec2 at, float angle = 90) {
        Object& o = spawn(entry, at, angle);
        o.get<RigidBody>()->setBodyType(BodyType::Kinematic);
        return o;
    }
    // Angle 0 sends the bullet towards larger x. The values are set before the first frame, so it
    // never flies with the ones from its template. The returned Ref turns false once the bullet is
    // gone.
    Ref<Bullet> fire(glm::vec2 from, float penetration, float damage = 35) {
        Object& shot = spawn("Bullet", from);
        const Ref<Bullet> bullet = shot.get<Bullet>();
        bullet->penetration = penetration;
        bullet->damage = damage;
        bullet->angle = 0;
        return bullet;
    }
    /// Runs frames until every projectile is gone (or `seconds` of game time pass) and returns the farthest x that a
    /// projectile reached.
    float flyOut(float seconds = 0.5f, float frameRate = 60) {
        // Stays at this value if no live projectile is seen after a frame, as when the round is
        // stopped within the first one. Upper limits then hold, and lower limits fail.
        float farthest = -1e9f;
        // The time meant is game time, so slow motion needs more frames: 0.3 s at 60 frames a
        // second and a quarter speed is 72 frames instead of 18. The floor of 0.01 avoids dividing
        // by zero when time stands still.
        const int frameCount = int(seconds * frameRate / std::max(scene.timeScale(), 0.01f));
        for (int i = 0; i < frameCount; ++i) {
            scene.frame(1.0f / frameRate);
            for (const Ref<Object>& o : scene.findWithTag(projectile::bulletTag))
                if (!o->destroyed()) farthest = std::max(farthest, o->position2().x);
        }
        return farthest;
    }

    /// A gun held still where it is put.
    Object& heldGun(const char* entry, glm::vec2 at) {
        Object& gun = spawn(entry, at);
        gun.get<RigidBody>()->setBodyType(BodyType::Kinematic);
        return gun;
    }
    int copiesOf(std::string_view name) const {
        int n = 0;
        // Copies are told by the start of their name, whatever follows it, and only live roots
        // count, so a part hanging on a gun is left out.
        for (const Ref<Object>& o : scene.roots()) n += o->name.starts_with(name) && !o->destroyed();
        return n;
    }
    void run(float seconds, float frameRate = 60) {
        // Counts real frames and ignores the time scale, unlike flyOut().
        for (int i = 0; i < int(seconds * frameRate); ++i) scene.frame(1.0f / frameRate);
    }
};

TEST_F(Firearms, ARoundWoundsAForearmGoingInAndOutAndReachesTheGlassBehindAtAnyFrameRate) {
    struct Case {
        float frameRate, timeScale;
    };
    float x = 20;
    // Both a low frame rate, where a round covers much ground in one frame, and slow motion, where
    // it covers little, must give the same two wounds.
    for (const Case c : {Case{30, 1}, Case{60, 1}, Case{144, 1}, Case{60, 0.25f}}) {
        SCOPED_TRACE(std::to_string(c.frameRate) + " fps at " + std::to_string(c.timeScale));
        // The case before may have left slow motion on; the set-up frame should be the same for
        // all cases.
        scene.setTimeScale(1);
        // Each human stands six units past the last, at 26, 32, 38 and 44, clear of the earlier
        // one and his glass.
        Object& man = spawn("Human", {x += 6, 0.9f});
        scene.frame(1.0f / 60);
        const Ref<Object> forearm = man.findChild("LowerArmFront");
        ASSERT_TRUE(forearm);
        const glm::vec2 at = forearm->position2();
        // Holds the whole body, so the forearm stays where it was just measured and the bullet,
        // fired at that height, meets it.
        for (const auto& body : man.getAllInChildren<RigidBody>()) body->setBodyType(BodyType::Kinematic);
        Object& pane = wall("Glass Pane", {at.x + 1, at.y}, 0);
        const Ref<Breakable> glass = pane.get<Breakable>();

        scene.setTimeScale(c.timeScale);
        fire({at.x - 1.5f, at.y}, 120);
        flyOut(0.3f, c.frameRate);
        EXPECT_EQ(forearm->get<HumanController>()->woundCount, 2);
        // The pane may have shattered and be gone, or still stand with less than its starting
        // health; either shows that the round reached it.
        EXPECT_TRUE(!glass || glass->health < Breakable::defaultHealth);
    }
}

TEST_F(Firearms, ARifleRoundPassesAPlankAndStopsInAMetalBlock) {
    wall("Plank", {21, 1.2f});
    Object& block = wall("Metal Block", {23, 1}, 0);
    // Read from the catalogue's rifle, so a change to its penetration in the content is tested
    // here too.
    const float rifle = scene.findTemplate("Rifle")->get<Gun>()->penetration;
    fire({20, 1}, rifle);
    const float reached = flyOut();
    EXPECT_GT(reached, 21.1f) << "through the plank";
    // The block is half a unit wide, so 0.25 past its centre is its far face: the round may go in
    // but not come out.
    EXPECT_LT(reached, block.position2().x + 0.25f) << "stopped in the block";
    EXPECT_TRUE(scene.findWithTag(projectile::bulletTag).empty());
}

TEST_F(Firearms, NoGunsRoundPassesAnArmourPlate) {
    float y = 1;
    for (const char* name : {"Pistol", "Revolver", "Rifle", "Shotgun", "Sniper Rifle", "Minigun", "Laser Pistol"}) {
        SCOPED_TRACE(name);
        // Gives each gun and its plate a lane of its own, three units above the last, so no shot
        // meets an earlier plate.
        y += 3;
        Object& gun = spawn(name, {20, y});
        gun.get<RigidBody>()->setBodyType(BodyType::Kinematic);
        Object& plate = wall("Armour Plate", {21.5f, y});
        scene.frame(1.0f / 60);
        gun.get<Gun>()->Shoot();
        // flyOut() reports the farthest of all the projectiles, so when a gun fires several at
        // once, a single one getting past the plate fails the check.
        EXPECT_LT(flyOut(), plate.position2().x + 0.13f);
        EXPECT_TRUE(scene.findWithTag(projectile::bulletTag).empty());
    }
}

TEST_F(Firearms, ASniperRoundGoesThroughAPlankAndTheHumanBehindItWoundingHimGoingInAndOut) {
    Object& man = spawn("Human", {26, 0.9f});
    scene.frame(1.0f / 60);
    for (const auto& body : man.getAllInChildren<RigidBody>()) body->setBodyType(BodyType::Kinematic);
    const Ref<Object> chest = man.findChild("MiddleBody");
    ASSERT_TRUE(chest);
    const glm::vec2 at = chest->position2();
    // The plank stands one unit before the chest and the gun 2.5 before it, all on one line, so
    // the round has to get through the wood first.
    wall("Plank", {at.x - 1, at.y + 0.2f});
    heldGun("Sniper Rifle", {at.x - 2.5f, at.y});
    scene.frame(1.0f / 60);
    // Takes the first gun found, which is the right one because this test spawns no other.
    scene.findAll<Gun>().front()->Shoot();
    const float reached = flyOut(0.5f);
    EXPECT_EQ(chest->get<HumanController>()->woundCount, 2);
    EXPECT_GT(reached, at.x + 1) << "out through his back";
}

TEST_F(Firearms, ALaserBurnsThePartItMeetsFirstWithoutABleedingWoundAndGoesOut) {
    Object& man = spawn("Human", {26, 0.9f});
    scene.frame(1.0f / 60);
    for (const auto& body : man.getAllInChildren<RigidBody>()) body->setBodyType(BodyType::Kinematic);
    const glm::vec2 at = man.findChild("LowerArmFront")->position2();
    Object& gun = spawn("Laser Pistol", {at.x - 1.5f, at.y});
    gun.get<RigidBody>()->setBodyType(BodyType::Kinematic);
    scene.frame(1.0f / 60);
    gun.get<Gun>()->Shoot();
    flyOut();
    float lost = 0;
    // Summed over the whole body rather than read from one part: a beam that went on to burn a
    // second part would make the total exceed one shot's damage.
    for (const auto& part : man.getAllInChildren<HumanController>()) {
        EXPECT_EQ(part->woundCount, 0) << part->object().name;
        lost += HumanController::fullHealth - part->health;
    }
    EXPECT_FLOAT_EQ(lost, gun.get<Gun>()->damage);
    EXPECT_TRUE(scene.findWithTag(projectile::bulletTag).empty());
}

TEST_F(Firearms, AGunFiresOnItsOwnRulesMirroredUnderWaterAndFromAButton) {
    Object& gun = spawn("Pistol", {20, 3});
    gun.get<RigidBody>()->setBodyType(BodyType::Kinematic);
    const Ref<Gun> pistol = gun.get<Gun>();
    int shots = 0;
    // Called at every shot, so the count shows the shots themselves, however soon the rounds
    // disappear.
    pistol->addOnShoot([&] { ++shots; });
    scene.frame(1.0f / 60);

    // Mirrored, it fires the other way, and its shell and flash go with it.
    gun.setLocalScale({-1, 1, 1});
    pistol->Shoot();
    // Collected before a frame runs, while the round still has the angle it was fired with.
    const std::vector<Ref<Bullet>> fired = scene.findAll<Bullet>();
    ASSERT_EQ(fired.size(), 1u);
    // 180 degrees is straight back, and the round may stray from it by the gun's spread; the tiny
    // addition covers rounding.
    EXPECT_NEAR(fired[0]->angle, 180, pistol->spread + 1e-3f);
    // Lets the first round fly off before the gun is turned back.
    flyOut(0.2f);
    gun.setLocalScale({1, 1, 1});

    // Under water it does nothing and keeps its countdown where it was; out of the water it fires at once.
    Object& water = scene.create("Pool");
    water.tag = "Water";
    BoxCollider& pool = water.add<BoxCollider>();
    pool.setTrigger(true);
    pistol->ticker = 0;
    // The pool is only a stand for the call: it was never moved to the gun, so entering and
    // leaving are called by hand rather than left to the physics.
    pistol->triggerEnter(pool);
    // The countdown is at zero and the trigger held, so the water is the only thing that can keep
    // this frame from firing.
    pistol->isShooting = true;
    scene.frame(1.0f / 60);
    EXPECT_EQ(shots, 1);
    // Not started again under water, which is why the first frame after leaving fires without a
    // wait.
    EXPECT_LE(pistol->ticker, 0);
    pistol->triggerExit(pool);
    scene.frame(1.0f / 60);
    EXPECT_EQ(shots, 2);
    pistol->isShooting = false;

    // Once its flash is over, "Active" fires although the countdown runs; one step of "ActiveOn" lets go within the
    // next two.
    for (int i = 0; i < 8; ++i) scene.frame(1.0f / 60);
    // Makes sure the countdown is really running, or the next shot would not prove that "Active"
    // passes over it.
    ASSERT_GT(pistol->ticker, 0);
    pistol->Active();
    EXPECT_EQ(shots, 3);
    pistol->ActiveOn();
    for (int i = 0; i < 3; ++i) pistol->step();
    EXPECT_EQ(pistol->activation, 0);
}

// The revolver's cylinder and the sniper rifle's bolt are worked by the shot animation, and "Active" waits for it.
TEST_F(Firearms, AShotAnimationTurnsTheCylinderOrWorksTheBoltAndHoldsTheNextActiveShotUntilItEnds) {
    Object& revolver = heldGun("Revolver", {20, 3});
    Object& sniper = heldGun("Sniper Rifle", {20, 6});
    scene.frame(1.0f / 60);
    const Ref<MaterialSpin> cylinder = revolver.get<MaterialSpin>();
    ASSERT_TRUE(cylinder && cylinder->thisMaterial);
    EXPECT_EQ(revolver.findChild("Cylinder")->get<SpriteRenderer>()->material, cylinder->thisMaterial);
    // The same steps for both guns: a shot, a second pull one frame later that must do nothing,
    // then a wait that outlasts the animation and a pull that fires again.
    for (Object* gun : {&revolver, &sniper}) {
        SCOPED_TRACE(gun->name);
        int shots = 0;
        gun->get<Gun>()->addOnShoot([&] { ++shots; });
        gun->get<Gun>()->Active();
        scene.frame(1.0f / 60);
        gun->get<Gun>()->Active();
        EXPECT_EQ(shots, 1) << "not while the animation runs";
        // The revolver's turn comes first and drops no such case, so this is zero for the sniper
        // rifle too until its bolt is worked.
        EXPECT_EQ(copiesOf("Rifle Shell"), 0) << "no case before the bolt is drawn";
        run(1.1f);
        EXPECT_FALSE(gun->get<Gun>()->shootingAnimator->GetBool("Shoot"));
        gun->get<Gun>()->Active();
        EXPECT_EQ(shots, 2);
        run(1.1f);
    }
    // Two shots were fired, so two chambers have passed. The same number must have reached the
    // material, or the cylinder would turn in the code but not on the screen.
    EXPECT_NEAR(cylinder->thisRotation, 2, 1e-4f) << "a chamber a shot";
    EXPECT_NEAR(cylinder->thisMaterial->getVector(barrel_key::offset).y, 2, 1e-4f);
    EXPECT_EQ(copiesOf("Rifle Shell"), 2) << "a case a shot";
}

// While the aim gesture fires it the barrels spin at full speed with the loop sound; let go, they run down with the
// wind-down sound and come to rest with a barrel in line, at any frame rate; they glow as hot as the gun.
TEST_F(Firearms, AMinigunSpinsWhileFiringThenRunsDownToRestInLineAndGlowsWithItsHeat) {
    for (const float frameRate : {30.0f, 60.0f, 144.0f, 50.0f}) {
        SCOPED_TRACE(std::to_string(frameRate) + " fps");
        Object& minigun = heldGun("Minigun", {20, 3});
        scene.frame(1.0f / frameRate);
        const Ref<MinigunSpinning> spin = minigun.get<MinigunSpinning>();
        const Ref<Gun> gun = minigun.get<Gun>();
        ASSERT_TRUE(spin->thisMaterial);
        const Ref<SpriteRenderer> barrels = minigun.findChild("Barrels")->get<SpriteRenderer>();
        EXPECT_EQ(barrels->material, spin->thisMaterial) << "its own copy";
        // With a shared material, one gun's offset would show on every other, and writing the
        // body's would move the whole gun.
        EXPECT_NE(spin->thisMaterial, spin->spinMaterial);
        EXPECT_NE(spin->thisMaterial, minigun.get<Properties>()->thisMaterial);

        // Hot enough to glow, so that the two glow values compared below are not merely both zero.
        minigun.get<Properties>()->temperature = 1300;
        gun->isShooting = true;
        run(0.5f, frameRate);
        EXPECT_TRUE(spin->loopSource->isPlaying());
        EXPECT_FLOAT_EQ(spin->spinSpeed, MinigunSpinning::fullSpeed);
        // Full speed times the time of whole frames, 15 of them at 30 a second. It comes out only
        // if the barrels turn at full speed from the first frame, without running up.
        EXPECT_NEAR(spin->offset(), MinigunSpinning::fullSpeed * int(0.5f * frameRate) / frameRate, 1e-3f);
        EXPECT_NEAR(barrels->material->vertexFloat("_Offset.y"), spin->offset(), 1e-6f) << "what the shader reads";
        const float glow = minigun.get<Properties>()->thisMaterial->getFloat(material_key::glow);
        EXPECT_GT(glow, 1.5f);
        EXPECT_FLOAT_EQ(spin->thisMaterial->getFloat(material_key::glow), glow);

        gun->isShooting = false;
        scene.frame(1.0f / frameRate);
        // One frame after letting go is enough for the sounds to change over, while the barrels
        // are still turning.
        EXPECT_FALSE(spin->loopSource->isPlaying());
        EXPECT_TRUE(spin->stopSource->isPlaying());
        EXPECT_GT(spin->offset(), 0);
        // The offset is set to zero when the barrels stop, so the value from the frame before is
        // the only trace of where they stopped.
        float last = spin->offset();
        int frames = 0;
        // At most three seconds' worth of frames, so barrels that never slow down fail the check
        // below instead of hanging the test.
        while (spin->spinSpeed > 0 && frames++ < int(3 * frameRate)) {
            last = spin->offset();
            scene.frame(1.0f / frameRate);
        }
        EXPECT_EQ(spin->spinSpeed, 0) << "at rest within three seconds";
        EXPECT_EQ(spin->thisMaterial->getVector(barrel_key::offset), glm::vec4(0));
        // A whole offset means a barrel in line, so this is the distance to the nearest one: 7.93
        // gives 0.07. The limit adds what one frame at settling speed can cover, which is more at
        // a low frame rate.
        const float fromEdge = std::abs(last - std::round(last));
        EXPECT_LT(fromEdge, 0.1f + MinigunSpinning::settleSpeed / frameRate) << "it came to rest near a barrel edge";
        minigun.destroy();
        scene.frame(1.0f / frameRate);
    }
}

TEST_F(Firearms, AThrowerLaunchesOncePerDelayClearOfItselfOrOnlyFromItsAnimationWithoutADelay) {
    Object& launcher = scene.create("Launcher");
    launcher.setPosition({20, 5, 0});
    launcher.add<RigidBody>().setBodyType(BodyType::Kinematic);
    BoxCollider& own = launcher.add<BoxCollider>();
    launcher.add<Properties>();
    ItemThrower& thrower = launcher.add<ItemThrower>();
    thrower.obj = Template{scene.findTemplate("Ball")};
    thrower.rotationAddition = 0;
    // Runs out within the fifth frame of 0.05 s, so the twenty frames below hold four launches.
    thrower.shootingDelay = 0.24f;
    scene.frame(0.05f);
    // Looks the balls up afresh at each call, so the same check serves before and after a launch.
    const auto balls = [&] {
        std::vector<Ref<Object>> out;
        for (const Ref<Object>& o : scene.roots())
            if (o->name.starts_with("Ball") && !o->destroyed()) out.push_back(o);
        return out;
    };

    thrower.isShooting = true;
    for (int i = 0; i < 20; ++i) scene.frame(0.05f);
    thrower.isShooting = false;
    const auto launched = balls();
    ASSERT_EQ(launched.size(), 4u);
    // The ball starts at the launcher, and without this pair being ignored it would strike the
    // launcher's own collider.
    EXPECT_TRUE(physics.isIgnoring(*launched.front()->get<Collider>(), own));
    EXPECT_GT(launched.front()->get<RigidBody>()->velocity().x, 0) << "pushed along the launch point";

    thrower.shootingDelay = 0;
    thrower.isShooting = true;
    for (int i = 0; i < 10; ++i) scene.frame(0.05f);
    EXPECT_EQ(balls().size(), 4u) << "without a delay only the animation's \"Shot\" launches";
    // No frame runs before the next check, so the ball comes from the message itself and not from
    // the held trigger.
    launcher.sendMessage("Shot");
    EXPECT_EQ(balls().size(), 5u);
}

TEST_F(Firearms, ASprayKeepsOneJetAndSwapsItForTheUnderWaterJetInTheFrameItEntersWater) {
    Object& can = scene.create("Spray Can");
    can.setPosition({20, 5, 0});
    // Any scale other than 1 would do; it lets the check below tell whether the jet takes on the
    // size of the can.
    can.setLocalScale({2, 2, 1});
    Spray& spray = can.add<Spray>();
    spray.sprayEffect = Template{scene.findTemplate("Steam")};
    spray.underWaterSprayEffect = Template{scene.findTemplate("Sparks")};
    spray.isShooting = true;
    scene.frame(1.0f / 60);
    ASSERT_TRUE(spray.thisEffect);
    EXPECT_TRUE(spray.thisEffect->name.starts_with("Sparks")) << "without a splash the under-water jet serves";
    EXPECT_TRUE(spray.thisEffect->isDescendantOf(can));
    EXPECT_FLOAT_EQ(spray.thisEffect->lossyScale().x, 2) << "the jet grows with the spray";

    // Removes the first jet, so the next frame has to make a new one and choose it by the splash
    // just given.
    spray.thisEffect->destroy();
    Splash& splash = can.add<Splash>();
    spray.splash = splash.ref<Splash>();
    scene.frame(1.0f / 60);
    ASSERT_TRUE(spray.thisEffect);
    EXPECT_TRUE(spray.thisEffect->name.starts_with("Steam"));
    // Keeps the object itself, because a jet made anew each frame would have the same name and
    // pass a check on that alone.
    const Ref<Object> inAir = spray.thisEffect;
    scene.frame(1.0f / 60);
    EXPECT_EQ(spray.thisEffect, inAir) << "one jet while nothing changes";

    splash.isUnderWater = true;
    scene.frame(1.0f / 60);
    ASSERT_TRUE(spray.thisEffect);
    EXPECT_TRUE(spray.thisEffect->name.starts_with("Sparks"));
    // The old jet must go in the same frame, or two would spray at once.
    EXPECT_TRUE(!inAir || inAir->destroyed());

    spray.isShooting = false;
    scene.frame(1.0f / 60);
    ASSERT_TRUE(spray.thisEffect);
    // Letting go only stops new particles; the jet object stays, so those already in the air can
    // live out their time.
    EXPECT_FALSE(spray.thisEffect->get<ParticleSystem>()->isEmitting());
}

TEST_F(Firearms, AHomingRoundLooksPastOtherProjectilesForItsTargetAndFliesStraightWithoutOne) {
    wall("Metal Block", {23, 5}, 0);
    Object& other = scene.create("Other Round");
    other.tag = projectile::bulletTag;
    // Right on the line between the homing round and the block. If projectiles counted as targets,
    // the round would aim here, near 21.5.
    other.setPosition({21.5f, 5, 0});
    other.add<CircleCollider>().setRadius(0.05f);
    const auto homing = [&](float angle) {
        Object& o = scene.create("Homing");
        o.setPosition({20, 5, 0});
        // Without gravity, the round sent upward can be expected to keep its speed and direction.
        o.add<RigidBody>().setGravityScale(0);
        o.add<CircleCollider>().setRadius(0.02f);
        ProtoBullet& round = o.add<ProtoBullet>();
        round.angle = angle;
        return o.ref();
    };
    const Ref<Object> toBlock = homing(0), upward = homing(90);
    scene.frame(1.0f / 60);
    const Ref<ProtoBullet> seeker = toBlock->get<ProtoBullet>();
    // The near face of the block, a quarter unit before its centre at 23. The tolerance covers the
    // round's own radius of 0.02.
    EXPECT_NEAR(seeker->targetPosition.x, 22.75f, 0.03f);
    EXPECT_FALSE(seeker->stopGoToTarget);
    const Ref<ProtoBullet> straight = upward->get<ProtoBullet>();
    // Nothing lies above it, so it gives up the search and simply flies at its speed along 90
    // degrees.
    EXPECT_TRUE(straight->stopGoToTarget);
    const glm::vec2 v = upward->get<RigidBody>()->velocity();
    EXPECT_NEAR(v.x, 0, 0.5f);
    EXPECT_NEAR(v.y, straight->speed, 1);
    for (int i = 0; i < 30; ++i) scene.frame(1.0f / 60);
    EXPECT_FALSE(toBlock) << "it struck the block";
}

}  // namespace
}  // namespace ka
