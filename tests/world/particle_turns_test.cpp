/*
 * Checks the components that steer a particle system from outside: two correct particle rotations
 * while an object turns, one picks a sprite and starts the effect. The rotation tests play and
 * emit by hand and then run a frame, in which the correction is made. What they read back is the
 * stored rotation, to which the turn of the object or its root has to be added.
 */
#include "world/particle_turns.h"
#include "platform/particles/particle_system.h"
#include "tests/world/world_fixture.h"

namespace ka {
namespace {

using test::WorldTest;

// Emits nothing by itself and gives particles no speed or rotation of their own, so what a test
// reads comes from emit() and the component under test. The lifetime of 10 outlasts the few frames
// run here.
ParticleSystem& quietSystem(Object& o, int maxParticles) {
    auto& system = o.add<ParticleSystem>();
    system.playOnAwake = false;
    system.looping = false;
    system.rateOverTime = 0;
    system.startLifetime = FloatRange{10};
    system.startSpeed = FloatRange{0};
    system.startRotation = FloatRange{0};
    system.maxParticles = maxParticles;
    return system;
}

TEST_F(WorldTest, SparksKeepTheirOwnWorldAnglesWhileTheThrowerTurns) {
    Object& gun = scene.create("Gun");
    gun.setAngle(30);
    Object& muzzle = scene.create("Muzzle", gun.ref());
    muzzle.setLocalAngle(15);  // only the root's turn is taken off
    ParticleSystem& system = quietSystem(muzzle, 6);
    auto& sparks = muzzle.add<SparkRandomize>();
    sparks.system = system.ref<ParticleSystem>();
    sparks.min = 10;
    sparks.max = 20;
    frames(1);
    system.play();
    system.emit(6);
    frames(1);
    ASSERT_EQ(system.particleCount(), 6);
    std::vector<float> worldAngles;
    for (const Particle& p : system.particles()) {
        // Undoes what the component took off: the stored rotation is the chosen angle minus the
        // root's 30 and the quarter turn.
        const float angle = p.rotation + 30 + SparkRandomize::quarterTurn;
        EXPECT_GE(angle, 10 - 1e-3f);
        EXPECT_LE(angle, 20 + 1e-3f);
        worldAngles.push_back(angle);
    }
    EXPECT_NE(worldAngles.front(), worldAngles.back()) << "each spark has an angle of its own";

    // The root turns by -80, so each stored rotation has to grow by 80 for the world angle to
    // stay.
    gun.setAngle(-50);
    frames(1);
    for (size_t i = 0; i < worldAngles.size(); ++i)
        EXPECT_NEAR(system.particles()[i].rotation - 50 + SparkRandomize::quarterTurn, worldAngles[i], 1e-3f) << i;
}

TEST_F(WorldTest, TheFirstParticleStaysUprightWhateverItsObjectDoes) {
    Object& lamp = scene.create("Lamp");
    ParticleSystem& system = quietSystem(lamp, 2);
    lamp.add<ParticleLocalRotation>().system = system.ref<ParticleSystem>();
    frames(1);
    system.play();
    system.emit(2);
    for (float angle : {0.0f, 45.0f, -120.0f}) {
        lamp.setAngle(angle);
        frames(1);
        EXPECT_NEAR(system.particles()[0].rotation, -angle, 1e-4f) << angle;
        EXPECT_EQ(system.particles()[1].rotation, 0) << "only the first";
    }
}

TEST_F(WorldTest, AnEffectPicksOneOfItsLooksEachTimeAndStartsPlaying) {
    auto chip = std::make_shared<Sprite>();
    auto splinter = std::make_shared<Sprite>();
    Object& effect = scene.createTemplate("Debris");
    ParticleSystem& own = quietSystem(effect, 4);
    Object& bits = scene.create("Bits", effect.ref());
    quietSystem(bits, 4);
    auto& randomizer = effect.add<ParticleRandomizer>();
    // The second entry has no sprites: its system is still started but keeps its look. playOnAwake
    // is off in quietSystem, so the start seen below comes from the randomizer.
    randomizer.particles = {{bits.get<ParticleSystem>(), {chip, splinter}}, {own.ref<ParticleSystem>(), {}}};

    int chips = 0, splinters = 0;
    for (int i = 0; i < 40; ++i) {
        Object& copy = scene.instantiate(effect);
        const Ref<ParticleSystem> drawn = copy.child(0)->get<ParticleSystem>();
        chips += drawn->sprite == chip;
        splinters += drawn->sprite == splinter;
        EXPECT_TRUE(copy.get<ParticleSystem>()->isEmitting()) << "its own system starts";
        EXPECT_FALSE(copy.get<ParticleSystem>()->sprite) << "an entry without looks keeps its own";
    }
    EXPECT_EQ(chips + splinters, 40);
    EXPECT_GT(chips, 0);
    EXPECT_GT(splinters, 0);
}

}  // namespace
}  // namespace ka
