// The slower harms of body parts: the acid wave and its spreading, contact burns, bites and popping corn, on small
// humans built in code from the real body part and head, switched off so that only the harms under test move them.
#include <gtest/gtest.h>

#include "humans/bite.h"
#include "humans/effects.h"
#include "humans/head.h"
#include "humans/human_controller.h"
#include "humans/popcorn_human.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/particles/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "support/human_stand_in.h"
#include "tests/world/world_fixture.h"
#include "world/particle_color_set.h"
#include "world/sound_controller.h"

namespace ka {
namespace {

struct BodyPartEffectsTest : test::WorldTest {
    static void SetUpTestSuite() {
        WorldTest::SetUpTestSuite();
        if (!ComponentTypes::of<ParticleSystem>()) registerParticleComponents(componentTypes());
        if (!ComponentTypes::of<AudioSource>()) registerAudioComponents(componentTypes());
        if (!ComponentTypes::of<SpriteRenderer>()) registerRenderComponents(componentTypes());
        testing::registerHumanStandIn();
    }

    void SetUp() override {
        WorldTest::SetUp();
        Object& emitter = scene.createTemplate("Sound Emitter");
        emitter.add<AudioSource>().playOnAwake = false;
        GlobalSetting::soundEmmiter = {emitter.ref()};
        Object& camera = scene.create("Main Camera");
        camera.add<Camera>();
        auto sizzle = std::make_shared<AudioClip>();
        sizzle->takes = {std::vector<float>(4800, 0.0f)};
        camera.add<SoundController>().fastBurn = {sizzle, sizzle, sizzle};
        GlobalSetting::mainCamera = camera.get<Camera>();
        smoke = {scene.createTemplate("Burn Smoke").ref()};
    }

    /// A body part at `at` under `parent`, a 0.2 unit box with its effects; the head part also carries the head.
    HumanController& part(const char* name, Object* parent, glm::vec2 at) {
        Object& o = scene.create(name, parent ? parent->ref() : Ref<Object>());
        o.tag = "Ragdoll";
        o.setPosition(glm::vec3(at, 0));
        o.add<BoxCollider>().setSize({0.2f, 0.2f});
        o.add<Effects>().smokeEffect = smoke;
        HumanController& controller = testing::addStillBodyPart(o);
        if (head) {
            controller.head = head->objectRef();
            controller.headScript = head->ref<Head>();
        }
        return controller;
    }

    /// A root and its head part, then a chain of parts hanging down from the head.
    std::vector<HumanController*> human(int below) {
        Object& root = scene.create("Human");
        root.tag = "Ragdoll";
        HumanController& top = part("Head", &root, {0, 2});
        top.isHead = true;
        head = &top.object().add<Head>();
        head->setEnabled(false);
        top.head = top.objectRef();
        top.headScript = head->ref<Head>();
        std::vector<HumanController*> parts{&top};
        for (int i = 0; i < below; ++i)
            parts.push_back(&part("Part", &parts.back()->object(), {0, 1.8f - 0.2f * float(i)}));
        frames(1, 0);  // started, so that the first tick falls 0.1 s from now
        return parts;
    }

    void ticks(int n) { frames(n, 0.1f); }  // a frame a tick
    static Effects& effects(HumanController* p) { return *p->get<Effects>(); }

    size_t live(const char* name) const {
        size_t n = 0;
        for (const auto& r : scene.roots())
            if (r->name == name && !r->dying()) ++n;
        return n;
    }

    Template smoke;
    Head* head = nullptr;
};

TEST_F(BodyPartEffectsTest, OneAcidInjectionKillsThePartInOneSecondAndTheHumanInOneAndAHalf) {
    auto parts = human(1);
    HumanController& arm = *parts[1];
    effects(&arm).Acid({0, 0});

    ticks(9);
    EXPECT_FLOAT_EQ(arm.health, 10);
    EXPECT_FLOAT_EQ(arm.blood, 0);  // 24 a tick while there is blood left
    ticks(1);
    EXPECT_FLOAT_EQ(arm.health, 0);
    ticks(4);
    EXPECT_FLOAT_EQ(head->integrity, 100);
    ticks(1);
    EXPECT_FLOAT_EQ(head->integrity, 0);

    // The wave ends after 40 ticks and forgets its centres.
    ticks(24);
    EXPECT_NEAR(effects(&arm).acidMultiply, 19.6f, 1e-4f);
    ticks(1);
    EXPECT_EQ(effects(&arm).acidMultiply, 0);
    EXPECT_TRUE(effects(&arm).acidPositions.empty());
}

TEST_F(BodyPartEffectsTest, AcidReachesEachNeighbourTwiceAndNeverFlowsBack) {
    // head - upper - middle - lower; the acid goes into the middle part.
    auto parts = human(3);
    HumanController &upper = *parts[1], &middle = *parts[2], &lower = *parts[3];
    effects(&middle).Acid({0.05f, 0});

    ticks(19);
    EXPECT_TRUE(effects(&upper).acidPositions.empty());
    ticks(1);  // the wave stands at 10.1
    EXPECT_EQ(effects(&upper).acidPositions.size(), 1u);
    EXPECT_EQ(effects(&lower).acidPositions.size(), 1u);
    ticks(1);  // and at 10.6
    EXPECT_EQ(effects(&upper).acidPositions.size(), 2u);
    EXPECT_EQ(effects(&lower).acidPositions.size(), 2u);
    EXPECT_EQ(effects(&upper).originTransform, middle.objectRef());
    EXPECT_FLOAT_EQ(effects(&upper).acidMultiply, 0.1f + 0.5f + 0.1f);
    // The centre is where the upper part's outline comes closest to the middle part, in the upper part's space.
    EXPECT_NEAR(effects(&upper).acidPositions[0].y, -0.105f, 0.006f);
    ticks(1);
    EXPECT_EQ(effects(&upper).acidPositions.size(), 2u);

    // The neighbours' own waves spread on to the head, but never back into the middle part, whose wave ends after
    // its fortieth tick.
    bool flowedBack = false;
    for (int tick = 23; tick <= 60; ++tick) {
        ticks(1);
        const size_t centres = effects(&middle).acidPositions.size();
        flowedBack = flowedBack || centres > 1 || (tick >= 40 && centres > 0);
    }
    EXPECT_FALSE(flowedBack);
    EXPECT_FALSE(effects(parts[0]).acidPositions.empty());
}

TEST_F(BodyPartEffectsTest, AHotContactBurnsForThreeTicksWithOneSizzle) {
    auto parts = human(1);
    HumanController& arm = *parts[1];
    Effects& burns = effects(&arm);
    const glm::vec2 contact{0.1f, 1.85f};
    burns.Burn(contact);
    burns.Burn(contact);  // a second contact during the burn adds to it without a second sizzle
    EXPECT_EQ(live("Sound Emitter(Clone)"), 1u);
    EXPECT_EQ(live("Burn Smoke(Clone)"), 2u);
    EXPECT_NEAR(burns.burnMultiply, 2.2f, 1e-5f);

    // The mark stays where the contact was in the world, however the part moves.
    arm.object().setPosition(glm::vec3(3, 1, 0));
    ticks(1);
    ASSERT_EQ(burns.burnPositions.size(), 2u);
    EXPECT_EQ(burns.burnPositions[0], contact);
    EXPECT_TRUE(arm.isOnEffect);

    ticks(2);
    EXPECT_FLOAT_EQ(arm.health, 94);
    EXPECT_FLOAT_EQ(arm.blood, 94);
    EXPECT_FLOAT_EQ(head->integrity, 1440);
    EXPECT_EQ(burns.burnMultiply, 2);
    EXPECT_TRUE(burns.burnPositions.empty());
    ticks(2);
    EXPECT_FLOAT_EQ(arm.health, 94);
    EXPECT_FALSE(arm.isOnEffect);

    burns.Burn(contact);  // a new burn sizzles again
    EXPECT_EQ(live("Sound Emitter(Clone)"), 2u);
}

TEST_F(BodyPartEffectsTest, ImmortalPartsAreUntouchedByAcidAndBurns) {
    auto parts = human(2);
    for (HumanController* p : parts) p->isImmortal = true;
    HumanController& middle = *parts[1];
    middle.isOnEffect = true;
    effects(&middle).Acid({0, 0});
    effects(&middle).Burn({0, 1.8f});
    ticks(30);
    EXPECT_FLOAT_EQ(middle.health, 100);
    EXPECT_FLOAT_EQ(middle.blood, 100);
    EXPECT_FLOAT_EQ(head->integrity, 1500);
    EXPECT_FALSE(middle.isOnEffect);
    EXPECT_TRUE(effects(parts[2]).acidPositions.empty());  // nor does the acid spread
}

struct BiteTest : BodyPartEffectsTest {
    void SetUp() override {
        BodyPartEffectsTest::SetUp();
        Object& burst = scene.createTemplate("Bite Burst");
        burst.add<ParticleSystem>().playOnAwake = false;
        auto& colours = burst.add<ParticleColorSet>();
        colours.particleSystems = {burst.get<ParticleSystem>()};
        Object& frozen = scene.createTemplate("Frozen Bite Burst");
        frozen.add<ParticleSystem>().playOnAwake = false;

        biter = human(0)[0];
        biter->infected = true;
        biter->BiteEffect = {burst.ref()};
        biter->FreezedBiteEffect = {frozen.ref()};
        biter->properties = biter->object().add<Properties>().ref<Properties>();
        biter->properties->setEnabled(false);
        head->color = {0.18f, 0, 0.35f, 1};
        Object& mouth = scene.create("Mouth", biter->objectRef());
        mouth.setPosition(glm::vec3(0.1f, 2, 0));
        auto clip = std::make_shared<AudioClip>();
        clip->takes = {std::vector<float>(4800, 0.0f)};
        AudioSource& sound = mouth.add<AudioSource>();
        sound.playOnAwake = false;
        sound.clip = clip;
        bite = &mouth.add<Bite>();
        bite->source = sound.ref<AudioSource>();
        steps(1);

        head = nullptr;
        Object& other = scene.create("Other");
        other.setPosition(glm::vec3(0.3f, 2, 0));
        victim = &part("Arm", &other, {0.3f, 2});
    }
    HumanController* biter = nullptr;
    HumanController* victim = nullptr;
    Bite* bite = nullptr;
};

TEST_F(BiteTest, BitesOnlyTheUninfectedWhileAlive) {
    ASSERT_TRUE(bite->head);
    struct Case {
        const char* what;
        bool victimInfected;
        float biterHealth;
        bool bites;
    } cases[] = {
        {"a healthy part", false, 100, true},
        {"an infected part", true, 100, false},
        {"by a dead infected human", false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        victim->infected = c.victimInfected;
        biter->health = c.biterHealth;
        const size_t before = live("Bite Burst(Clone)");
        bite->triggerEnter(*victim->get<BoxCollider>());
        EXPECT_EQ(live("Bite Burst(Clone)"), before + (c.bites ? 1 : 0));
        EXPECT_EQ(bite->source->isPlaying(), c.bites);
        bite->source->Stop();
    }
    // The burst takes the biter's blood colour.
    for (const auto& r : scene.roots()) {
        if (r->name != "Bite Burst(Clone)") continue;
        EXPECT_EQ(r->get<ParticleSystem>()->startColor.max, glm::vec4(0.18f, 0, 0.35f, 1));
    }

    biter->health = 100;
    biter->properties->temperature = -5;  // a frozen biter chips off ice instead
    bite->triggerEnter(*victim->get<BoxCollider>());
    EXPECT_EQ(live("Frozen Bite Burst(Clone)"), 1u);
}

TEST_F(BodyPartEffectsTest, ABurningPopcornPartPopsOnAverageEveryHundredStepsOnItsOutline) {
    Object& popTemplate = scene.createTemplate("Corn Pop");
    HumanController& popcorn = *human(0)[0];
    Properties& state = popcorn.object().add<Properties>();
    state.setEnabled(false);  // holds its temperature
    PopcornHuman& corn = popcorn.object().add<PopcornHuman>();
    corn.cornEffect = {popTemplate.ref()};
    state.temperature = 150;
    popcorn.isImmortal = true;  // fire takes no blood from it

    struct Case {
        const char* what;
        bool burning;
        float blood;
        bool pops;
    } cases[] = {{"burning", true, 100, true}, {"not burning", false, 100, false}, {"bled out", true, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        state.isOnFire = c.burning;
        popcorn.blood = c.blood;
        const size_t before = live("Corn Pop(Clone)");
        steps(3000);
        const size_t pops = live("Corn Pop(Clone)") - before;
        if (c.pops) {
            EXPECT_GT(pops, 15u);
            EXPECT_LT(pops, 45u);
        } else {
            EXPECT_EQ(pops, 0u);
        }
    }
    // Every pop sits on the part's outline, a 0.2 unit box around (0, 2).
    for (const auto& r : scene.roots()) {
        if (r->name != "Corn Pop(Clone)") continue;
        const glm::vec2 d = glm::abs(r->position2() - glm::vec2(0, 2));
        EXPECT_NEAR(std::max(d.x, d.y), 0.105f, 0.006f);  // the box and its polygon skin
    }
}

}  // namespace
}  // namespace ka
