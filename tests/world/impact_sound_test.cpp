// Object sounds: which pack a contact plays from, how loud, at what pitch, and when the scrape loops.
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/audio/audio_source.h"
#include "tests/world/world_fixture.h"
#include "world/camera_sound_effect.h"
#include "world/impact_sound.h"
#include "world/sound_controller.h"

namespace ka {
namespace {

constexpr int letters = 13;  // 'A' to 'M'

/// A bank whose every clip is named after its pack and kind ("6 impact"), so that a play tells where it came from.
struct SoundTest : test::WorldTest {
    static void SetUpTestSuite() {
        test::WorldTest::SetUpTestSuite();
        if (!ComponentTypes::of<AudioSource>()) registerAudioComponents(componentTypes());
    }
    void SetUp() override {
        test::WorldTest::SetUp();
        for (const char* name : {"DC Wood", "8G Metal", "8B Metal", "Ground", "Cloth", "AK Rubber", "4H Fruit"})
            assets<PhysicsMaterial>().add(name, std::make_shared<PhysicsMaterial>(PhysicsMaterial{name, 0.5f, 0}));
        auto& bank = scene.create("Main Camera").add<SoundController>();
        for (int i = 0; i < letters; ++i) {
            SoundPack& p = bank.pack.emplace_back();
            // One clip to a kind leaves nothing to chance, so the name that is heard can be
            // predicted.
            p.softImpact = {clip(std::to_string(i) + " impact")};
            p.bulletImpact = {clip(std::to_string(i) + " bullet")};
            p.friction = {clip(std::to_string(i) + " friction")};
        }
        // Replaced after the loop, so the packs behind it keep their indices. The 4H Fruit case
        // relies on this one to find a letter but nothing to play.
        bank.pack[7] = SoundPack{"empty", {}, {}, {}};  // 'H' has no clips at all
    }
    static std::shared_ptr<AudioClip> clip(std::string name) {
        auto c = std::make_shared<AudioClip>();
        c->name = std::move(name);
        c->takes = {std::vector<float>(48000, 0.1f)};
        return c;
    }
    Object& sounding(glm::vec2 at, const char* material, std::string tag = "") {
        Object& o = box(at);
        o.tag = std::move(tag);
        // Qualified because the parameter hides the function of the same name. A null name leaves
        // the box without a material, a case the tests use.
        if (material) o.get<BoxCollider>()->setMaterial(test::WorldTest::material(material));
        o.add<HitSoundController>();
        return o;
    }
    Object& groundFloor() {
        Object& f = floor(0);
        f.get<BoxCollider>()->setMaterial(material("Ground"));
        return f;
    }
    /// The one-shots its impact source played, as "clip name @ volume".
    static std::vector<std::string> heard(const Object& o) {
        std::vector<std::string> out;
        for (const auto& p : o.get<HitSoundController>()->impactSource()->playing()) {
            // Two decimals turn the volume into text that can be compared exactly, whatever the
            // last digits of the float.
            char volume[16];
            std::snprintf(volume, sizeof volume, "%.2f", double(p.volumeScale));
            out.push_back(p.clip->name + " @ " + volume);
        }
        return out;
    }
};

// A pack's index is its letter's distance from 'A', and the letter is the second character of the
// material's name: C gives 2, L gives 11. Metal splits the two lookups: 8G keeps letter pack 6
// while the tag makes the impact pack 2, 1 or 3, and an empty tag gives the same as Untagged. With
// no material both answer -1.
TEST_F(SoundTest, ThePackFollowsTheSoundLetterAndMetalImpactsGoByTag) {
    const struct {
        const char* material;
        const char* tag;
        int impact, letter;
    } cases[] = {
        {"DC Wood", "", 2, 2},
        {"DL Wood", "Weapon", 11, 11},
        {"8G Metal", "Weapon", 2, 6},
        {"8G Metal", "Mechanic", 1, 6},
        {"8G Metal", "MelleeWeapon", 3, 6},
        {"8B Metal", "Untagged", 6, 1},
        {"8B Metal", "", 6, 1},
        {nullptr, "", -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.material ? c.material : "no material") + " " + c.tag);
        Object& o = sounding({0, 0}, c.material, c.tag);
        EXPECT_EQ(impact_sound::impactPack(*o.get<BoxCollider>()), c.impact);
        EXPECT_EQ(impact_sound::letterPack(*o.get<BoxCollider>()), c.letter);
    }
}

TEST_F(SoundTest, ImpactsAboveOneUnitASecondPlayAtASpeedOverTwentyUpToThreeTenths) {
    groundFloor();
    // Volume is speed / 20 with a cap of 0.3: 4 gives 0.20, 10 would give 0.50 and is held at
    // 0.30, while 0.8 stays under the threshold of 1.
    const struct {
        float speed;
        const char* heard;  // empty: silent
    } cases[] = {{0.8f, ""}, {4, "11 impact @ 0.20"}, {10, "11 impact @ 0.30"}};
    float x = -15;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        // Six units apart so that the boxes do not meet, and just above the floor so that the hit
        // comes within three steps and gravity adds little to the given speed.
        Object& o = sounding({x += 6, 0.301f}, "DL Wood");
        o.get<RigidBody>()->setVelocity({0, -c.speed});
        steps(3);
        const auto h = heard(o);
        // Compares the whole list, so a second play for the same hit would fail too.
        EXPECT_EQ(h, *c.heard ? std::vector<std::string>{c.heard} : std::vector<std::string>{});
    }
}

TEST_F(SoundTest, NoLetterNoMaterialAFleshyOtherOrAnEmptyPackIsSilent) {
    groundFloor();
    // Second characters that are no sound letter, a missing material, a pack without clips, and flesh underneath.
    std::vector<Ref<Object>> quiet;
    float x = -15;
    // The l of Cloth is lower case and so does not count as the L of pack 11. The cast gives the
    // null the type of the other entries, without which the list has no common element type.
    for (const char* m : {"Ground", "Cloth", static_cast<const char*>(nullptr), "4H Fruit"})
        quiet.push_back(sounding({x += 4, 0.5f}, m).ref());
    Object& onFlesh = sounding({x += 4, 0.5f}, "DL Wood");
    Object& fleshPad = box({x, 0.1f}, {1, 0.1f});
    fleshPad.get<RigidBody>()->setBodyType(BodyType::Static);
    fleshPad.get<BoxCollider>()->setMaterial(std::make_shared<PhysicsMaterial>(PhysicsMaterial{"Flesh", 0.8f, 0}));
    quiet.push_back(onFlesh.ref());
    Object& loud = sounding({x += 4, 0.5f}, "DL Wood");  // the same fall with a sound letter is heard
    // Down for an impact and sideways for a scrape, since both sources are checked below.
    for (auto& o : quiet) o->get<RigidBody>()->setVelocity({3, -10});
    loud.get<RigidBody>()->setVelocity({3, -10});
    steps(30);
    // Comes first: if this box made no sound, the silence of the others would prove nothing.
    EXPECT_FALSE(heard(loud).empty());
    for (auto& o : quiet) {
        SCOPED_TRACE(o->get<BoxCollider>()->material() ? o->get<BoxCollider>()->material()->name : "none");
        EXPECT_TRUE(heard(*o).empty());
        EXPECT_FALSE(o->get<HitSoundController>()->slideSource()->isPlaying());
    }
}

TEST_F(SoundTest, ABulletHitPlaysTheBulletClipOfTheLetterAtThreeTenths) {
    Object& target = sounding({0, 0}, "DC Wood", "Weapon");
    target.get<RigidBody>()->setGravityScale(0);
    Object& bullet = box({-1, 0}, {0.05f, 0.05f}, 0.01f);
    bullet.tag = "Bullet";
    bullet.get<RigidBody>()->setGravityScale(0);
    bullet.get<RigidBody>()->setVelocity({0.5f, 0});  // slow: the bullet rule does not look at speed
    steps(150);
    // The single entry also shows that no ordinary impact clip plays beside the bullet's.
    EXPECT_EQ(heard(target), std::vector<std::string>{"2 bullet @ 0.30"});
}

TEST_F(SoundTest, ObjectSoundsFollowTheTimeScale) {
    Object& o = sounding({0, 5}, "DL Wood");
    for (float scale : {1.0f, 0.25f, 0.0f}) {
        SCOPED_TRACE(scale);
        scene.setTimeScale(scale);
        // A frame lets the controller hand the new scale to its sources, even at 0, when game time
        // stands still.
        frames(1);
        const auto& sounds = *o.get<HitSoundController>();
        EXPECT_FLOAT_EQ(sounds.impactSource()->rate(), scale);
        EXPECT_FLOAT_EQ(sounds.slideSource()->rate(), scale);
    }
    // Zooming out muffles effects: open at size 1 or closer, then the cut-off falls with the size.
    for (auto [size, hz] : {std::pair{0.5f, 22000.0f}, {1, 22000}, {2, 11000}, {10, 2200}})
        EXPECT_FLOAT_EQ(CameraSoundEffect::cutoffFor(size), hz) << size;
}

TEST_F(SoundTest, SlidingScrapesInALoopAndRollingOrStoppingDoesNot) {
    groundFloor();
    Object& slider = sounding({0, 0.305f}, "DL Wood");
    slider.get<RigidBody>()->setVelocity({6, 0});
    Object& ball = scene.create("Ball");
    ball.setPosition(glm::vec3(-10, 0.305f, 0));
    ball.add<RigidBody>().setVelocity({6, 0});
    ball.add<CircleCollider>().setRadius(0.3f);
    ball.get<CircleCollider>()->setMaterial(material("AK Rubber"));
    // Rolling needs v / r = 6 / 0.3 = 20 radians a second, about 1146 degrees; negative is
    // clockwise, which goes with moving right. The touching point then stands still against the
    // floor, so there is nothing to scrape.
    ball.get<RigidBody>()->setAngularVelocity(-6 / 0.3f * 57.3f);  // rolling, not sliding
    ball.add<HitSoundController>();
    steps(10);
    const AudioSource& scrape = *slider.get<HitSoundController>()->slideSource();
    ASSERT_TRUE(scrape.isPlaying());
    EXPECT_TRUE(scrape.loop);
    EXPECT_EQ(scrape.clip->name, "11 friction");
    // Friction has already slowed the slider, so the volume is worked out from its present speed
    // and not from the 6 it began with.
    EXPECT_NEAR(scrape.volume, impact_sound::volumeAt(glm::length(slider.get<RigidBody>()->velocity())), 0.02f);
    EXPECT_FALSE(ball.get<HitSoundController>()->slideSource()->isPlaying());
    steps(200);  // friction brings the slider to rest
    EXPECT_FALSE(scrape.isPlaying());
    EXPECT_FALSE(scrape.loop);
}

}  // namespace
}  // namespace ka
