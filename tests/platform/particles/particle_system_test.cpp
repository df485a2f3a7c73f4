/*
 * Runs particle systems through whole scene frames of 0.02 s and then reads their particles,
 * counts and playing state. The tests build systems with system(), which gives a plain steady
 * stream, and change the settings they are about. Where an exact number of particles matters they
 * set the rate to 0 and call emit, which adds particles at once. The scene and physics world come
 * from PhysicsTest, so particles have real colliders to hit.
 */
#include "platform/particles/particle_system.h"

#include <gtest/gtest.h>

#include "platform/core/random.h"
#include "platform/particles/particle_contact.h"
#include "platform/physics/physics_world.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "tests/platform/physics/physics_fixture.h"

namespace ka::test {
namespace {

/// Counts the particle contacts its object hears, by entry point and by message.
class ParticleListener : public Component {
public:
    int contacts = 0, messages = 0;
    glm::vec2 lastNormal{0};
    // The name given here is the one a system's contactMessage is matched with. Setting
    // contactMessage to "Doused" leads to doused() being called.
    static void describe(Describe<ParticleListener>& d) { d.method("Doused", &ParticleListener::doused); }
    void particleContact(ParticleContact& contact) {
        ++contacts;
        lastNormal = contact.normal;
    }
    void doused() { ++messages; }
};

struct ParticlesTest : PhysicsTest {
    // At the rate of 50 a second that system() sets, this step makes 50 x 0.02 = 1 particle a
    // frame.
    static constexpr float frame = 0.02f;

    // This hides the base's function of the same name, so it must call it to get the physics types
    // registered. The checks keep a type from being added twice when another suite in the program
    // has added it.
    static void SetUpTestSuite() {
        PhysicsTest::SetUpTestSuite();
        if (!ComponentTypes::of<ParticleSystem>()) registerParticleComponents(componentTypes());
        if (!ComponentTypes::of<SpriteRenderer>()) registerRenderComponents(componentTypes());
        if (!ComponentTypes::of<ParticleListener>()) componentTypes().add<ParticleListener>("ParticleListener");
    }
    // Reseeding for each test keeps its random numbers the same whichever tests ran before it.
    ParticlesTest() { random().reseed(7); }

    /// A system that emits straight up from a point, at one particle per frame unless told otherwise.
    ParticleSystem& system(glm::vec2 at = {0, 0}) {
        Object& o = scene.create("Effect");
        o.setPosition(glm::vec3(at, 0));
        ParticleSystem& p = o.add<ParticleSystem>();
        p.shape = ParticleShape::Edge;
        // An edge of length 0 is a single point, so with a start speed of 0 the particles stay
        // exactly where the object stands.
        p.edgeLength = 0;
        p.rateOverTime = 50;
        p.startSpeed = 0;
        p.startLifetime = 1;
        p.simulationSpace = SimulationSpace::World;
        return p;
    }
};

TEST_F(ParticlesTest, EmitsAtItsRateAndBurstsUpToItsLimit) {
    ParticleSystem& steady = system();
    ParticleSystem& bursting = system();
    bursting.rateOverTime = 0;
    // Bursts of 30 start at 0.1 s and run for 2 rounds 0.2 s apart, which makes 60 in all.
    bursting.bursts = {{0.1f, 30, 2, 0.2f}};
    ParticleSystem& capped = system();
    capped.maxParticles = 12;

    frames(25, frame);  // 0.5 s
    // The lifetime of 1 s is longer than the 0.5 s run, so no particle has died and the count
    // equals the number emitted.
    EXPECT_EQ(steady.particleCount(), 25);
    EXPECT_EQ(bursting.particleCount(), 60);  // at 0.1 s and at 0.3 s
    EXPECT_EQ(capped.particleCount(), 12);
}

TEST_F(ParticlesTest, ParticlesDieAtTheirLifetimeAndAOneShotStops) {
    ParticleSystem& p = system();
    p.looping = false;
    p.duration = 0.2f;
    p.startLifetime = 0.5f;
    frames(10, frame);
    EXPECT_EQ(p.particleCount(), 10);
    EXPECT_FALSE(p.isEmitting());
    frames(17, frame);  // the first particles have passed their lifetime, the last not yet
    EXPECT_GT(p.particleCount(), 0);
    EXPECT_LT(p.particleCount(), 10);
    // This brings the time to 0.74 s. The last particle was born at about 0.2 s and lives 0.5 s,
    // so it is gone by 0.7 s, and with nothing left to emit the system stops playing by itself.
    frames(10, frame);
    EXPECT_EQ(p.particleCount(), 0);
    EXPECT_FALSE(p.isPlaying());
}

TEST_F(ParticlesTest, GravityDragAndTheSpeedCurveMoveParticles) {
    ParticleSystem& falling = system();
    falling.gravityModifier = 1;
    falling.rateOverTime = 0;
    falling.emit(1);
    ParticleSystem& thrown = system();
    thrown.rateOverTime = 0;
    thrown.startSpeed = 10;
    thrown.drag = 2;
    thrown.emit(1);
    ParticleSystem& slowing = system();
    slowing.rateOverTime = 0;
    slowing.startSpeed = 10;
    // The curve is 0 from birth to death, so it cancels the start speed of 10 and the particle
    // stays at its origin.
    slowing.speedOverLifetime.keys = {{0, 0}, {1, 0}};
    slowing.emit(1);

    frames(25, frame);  // 0.5 s
    // Under gravity a particle falls g t^2 / 2, give or take the step's rounding.
    EXPECT_NEAR(falling.particles()[0].position.y, -0.5f * 9.81f * 0.25f, 0.06f);
    const float undragged = 10 * 0.5f;
    // If drag slows a particle in proportion to its speed, it gets 10 / 2 x (1 - 1/e), about 3.2
    // units, in 0.5 s. The bounds of 1.5 and 4 leave room for the rounding of the steps.
    EXPECT_GT(thrown.particles()[0].position.y, 0.3f * undragged);
    EXPECT_LT(thrown.particles()[0].position.y, 0.8f * undragged);
    EXPECT_FLOAT_EQ(slowing.particles()[0].position.y, 0);
}

TEST_F(ParticlesTest, ParticlesBounceOffCollidersOfTheirLayersAndTellTheHitObject) {
    Object& ground = floor(0);
    ParticleListener& heard = ground.add<ParticleListener>();
    ParticleSystem& p = system({0, 1});
    p.gravityModifier = 1;
    p.rateOverTime = 0;
    p.collision = true;
    p.bounce = 0.5f;
    p.contactMessage = "Doused";
    p.emit(3);
    ParticleSystem& ghost = system({0, 1});
    ghost.gravityModifier = 1;
    ghost.rateOverTime = 0;
    ghost.collision = true;
    // The mask has one bit for each layer, so 1u << 3 matches layer 3 and not the floor's bit 0.
    ghost.collidesWith = 1u << 3;  // the floor is on layer 0
    ghost.emit(1);

    // Falling 1 unit takes about 0.45 s. A bounce at half speed stays up for about as long again,
    // so within these 0.6 s each particle hits just once.
    frames(30, frame);
    EXPECT_EQ(heard.contacts, 3);
    EXPECT_EQ(heard.messages, 3);
    EXPECT_NEAR(heard.lastNormal.y, 1, 1e-4f);
    for (const Particle& particle : p.particles()) EXPECT_GE(particle.position.y, 0);
    // With nothing in its way the ghost falls about 1.8 units, from 1 to about -0.8.
    EXPECT_LT(ghost.particles()[0].position.y, -0.5f);
}

TEST_F(ParticlesTest, AHitOnAChildColliderIsToldToItsBodyToo) {
    Object& body = scene.create("Body");
    body.setPosition(glm::vec3(0, 0, 0));
    // A kinematic body is not pulled by gravity, so the target stays in place under the falling
    // particles.
    body.add<RigidBody>().setBodyType(BodyType::Kinematic);
    ParticleListener& bodyHeard = body.add<ParticleListener>();
    Object& part = scene.create("Part", body.ref());
    part.add<BoxCollider>().setSize({4, 1});
    ParticleListener& partHeard = part.add<ParticleListener>();
    ParticleSystem& p = system({0, 2});
    p.gravityModifier = 1;
    p.rateOverTime = 0;
    p.collision = true;
    p.emit(2);

    // The part's top is at 0.5, so the particles fall 1.5 units and arrive after about 0.55 s,
    // just inside the 0.6 s run.
    frames(30, frame);
    EXPECT_EQ(partHeard.contacts, 2);
    EXPECT_EQ(bodyHeard.contacts, 2);
    EXPECT_EQ(partHeard.messages, 0);  // no message is named
}

TEST_F(ParticlesTest, LocalParticlesFollowTheirObjectAndWorldOnesStayBehind) {
    ParticleSystem& local = system();
    local.simulationSpace = SimulationSpace::Local;
    local.rateOverTime = 0;
    local.emit(1);
    ParticleSystem& world = system();
    world.rateOverTime = 0;
    world.emit(1);
    // Both objects move after emission and no frame runs before the check. The local particle is
    // still stored at 0 from its object and so shows at 5, while the world one keeps the place
    // where it was born.
    local.object().setPosition(glm::vec2(5, 0));
    world.object().setPosition(glm::vec2(5, 0));
    EXPECT_FLOAT_EQ(local.worldPosition(local.particles()[0]).x, 5);
    EXPECT_FLOAT_EQ(world.worldPosition(world.particles()[0]).x, 0);
}

TEST_F(ParticlesTest, UnscaledTimeRunsWhileGameTimeIsStopped) {
    ParticleSystem& game = system();
    ParticleSystem& real = system();
    real.useUnscaledTime = true;
    // The frames still pass 0.02 s each, but scaled time gains 0 from them. Only the system on
    // unscaled time emits its one particle a frame.
    scene.setTimeScale(0);
    frames(10, frame);
    EXPECT_EQ(game.particleCount(), 0);
    EXPECT_EQ(real.particleCount(), 10);
}

TEST_F(ParticlesTest, TheDestroyStopActionRemovesTheObjectWhenDone) {
    ParticleSystem& p = system();
    p.looping = false;
    p.duration = 0.1f;
    p.startLifetime = 0.1f;
    p.stopAction = ParticleStopAction::Destroy;
    // A Ref turns false once its object is destroyed, so it can still be asked at the end, when p
    // must no longer be used.
    const Ref<Object> effect = p.object().ref();
    // At 0.1 s emission is over but the latest particles are still alive. The object has to wait
    // for them, and they are gone soon after 0.2 s.
    frames(5, frame);
    EXPECT_TRUE(effect);
    frames(10, frame);
    EXPECT_FALSE(effect);
}

TEST_F(ParticlesTest, StopLetsParticlesFinishAndClearRemovesThem) {
    ParticleSystem& p = system();
    frames(10, frame);
    p.stop();
    // After 0.4 s none has reached its lifetime of 1 s, so all 10 remain, and the system counts as
    // playing while they do.
    frames(10, frame);
    EXPECT_EQ(p.particleCount(), 10);
    EXPECT_TRUE(p.isPlaying());
    p.clear();
    EXPECT_FALSE(p.isPlaying());
    p.play();
    frames(1, frame);
    EXPECT_EQ(p.particleCount(), 1);
}

TEST_F(ParticlesTest, ShapesEmitWithinTheirOutlineAndTheSpriteShapeFromOpaqueTexels) {
    struct Case {
        ParticleShape shape;
        glm::vec2 min, max;
    };
    // The bounds follow from the sizes set in the loop: radius 2 gives 2 to each side, a 3 x 1 box
    // gives 1.5 and 0.5, and an edge of 4 gives 2. The cone starts its particles on its base line,
    // so their y is 0.
    const Case cases[] = {{ParticleShape::Circle, {-2, -2}, {2, 2}},
                          {ParticleShape::Box, {-1.5f, -0.5f}, {1.5f, 0.5f}},
                          {ParticleShape::Cone, {-2, 0}, {2, 0}},
                          {ParticleShape::Edge, {-2, 0}, {2, 0}}};
    for (const Case& c : cases) {
        ParticleSystem& p = system();
        p.shape = c.shape;
        p.radius = 2;
        p.boxSize = {3, 1};
        p.edgeLength = 4;
        p.rateOverTime = 0;
        // No frame runs between this and the checks, so the positions read are those the particles
        // were born at.
        p.emit(200);
        for (const Particle& particle : p.particles()) {
            EXPECT_GE(particle.position.x, c.min.x - 1e-4f) << int(c.shape);
            EXPECT_LE(particle.position.x, c.max.x + 1e-4f) << int(c.shape);
            EXPECT_GE(particle.position.y, c.min.y - 1e-4f) << int(c.shape);
            EXPECT_LE(particle.position.y, c.max.y + 1e-4f) << int(c.shape);
        }
    }

    // Only the top right texel of a 4 x 4 picture, one unit a texel, is opaque.
    Image picture(4, 4);
    picture.at(3, 3) = {255, 255, 255, 255};
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = std::make_shared<Texture>(picture);
    sprite->rect = {0, 0, 4, 4};
    sprite->pixelsPerUnit = 1;
    ParticleSystem& p = system({10, 0});
    // The Sprite shape takes its picture from the SpriteRenderer on the same object.
    p.object().add<SpriteRenderer>().sprite = sprite;
    p.shape = ParticleShape::Sprite;
    p.rateOverTime = 0;
    p.emit(50);
    // The object stands at x = 10 and the opaque texel spans 3 to 4 from the picture's lower left
    // corner, which gives 13 to 14 across and 3 to 4 up.
    for (const Particle& particle : p.particles()) {
        EXPECT_GE(particle.position.x, 13);
        EXPECT_LE(particle.position.x, 14);
        EXPECT_GE(particle.position.y, 3);
        EXPECT_LE(particle.position.y, 4);
    }
}

TEST_F(ParticlesTest, OneSeedGivesOneEffect) {
    auto run = [&] {
        // The first run uses up random numbers, so the seed is set anew inside the run and not
        // just once for the test.
        random().reseed(99);
        ParticleSystem& p = system();
        p.shape = ParticleShape::Cone;
        p.startSpeed = {1, 4};
        p.startLifetime = {0.5f, 1};
        p.gravityModifier = 0.5f;
        frames(20, frame);
        std::vector<glm::vec2> out;
        for (const Particle& particle : p.particles()) out.push_back(particle.position);
        p.object().destroy();
        // The first effect must be gone before the next run. If it were still emitting, it would
        // draw from the same generator and shift the second run's numbers.
        scene.flushDestruction();
        return out;
    };
    const auto first = run();
    // The run lasts 0.4 s and the shortest lifetime is 0.5 s, so all 20 particles are still there
    // to compare.
    EXPECT_EQ(first.size(), 20u);
    EXPECT_EQ(first, run());
}

}  // namespace
}  // namespace ka::test
