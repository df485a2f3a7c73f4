// The catalogue's humans as the content builds them: whichever part is blown apart first, the head above all, every
// other thing that can happen to a human still happens to what is left without a single failure.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/register.h"
#include "humans/effects.h"
#include "humans/head.h"
#include "humans/human_controller.h"
#include "humans/human_parts.h"
#include "humans/pixel.h"
#include "interface/settings_data.h"
#include "platform/core/log.h"
#include "platform/host/engine.h"
#include "platform/render/sprite_renderer.h"
#include "support/headless_engine.h"
#include "support/temp_folder.h"
#include "world/global_setting.h"
#include "world/properties.h"

namespace ka {
namespace {

// At this step 90 frames are 1.5 s of game time, 20 are a third of a second and 5 about 0.08 s.
constexpr float frameSeconds = 1.0f / 60;

// Each test runs on its own data folder, engine and log capture. The folder is declared before the
// engine that is built on it, so it outlives the engine when the members are destroyed.
struct HumanTemplateTest : ::testing::Test {
    testing::TempFolder data;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<LogCapture> log;

    void SetUp() override {
        registerAllComponents(componentTypes());
        GlobalSetting::restoreClassDefaults();
        engine = std::make_unique<Engine>(testing::headlessOptions(data, 3));
        // A fatal failure here ends the set-up and the test body is not run, but `TearDown` still
        // is; resetting pointers that were never filled does nothing.
        ASSERT_TRUE(engine->loadContent());
        ASSERT_TRUE(engine->loadScene("Bench"));
        // The capture is made only after content and scene are loaded, so the counts the tests
        // read are about what they do themselves.
        log = std::make_unique<LogCapture>();
    }
    // `GlobalSetting` keeps static values that outlive a test, so they are put back after the
    // engine is gone as well as before it is built.
    void TearDown() override {
        log.reset();
        engine.reset();
        GlobalSetting::restoreClassDefaults();
    }

    Scene& scene() { return engine->scene(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->frame(frameSeconds, false);
    }
    Object& spawn(const char* name, glm::vec2 at) {
        const Ref<Object> t = scene().findTemplate(name);
        EXPECT_TRUE(t) << name;
        return scene().instantiate(*t, glm::vec3(at, 0), 0);
    }
    static std::vector<Ref<HumanController>> partsOf(const Object& root) {
        return root.getAllInChildren<HumanController>(true);
    }
    // An empty `Ref` means that no part of that name is left under the root; the tests use this to
    // tell that a part has been blown apart.
    static Ref<HumanController> partNamed(const Object& root, const std::string& name) {
        for (const auto& p : partsOf(root))
            if (p->object().name == name) return p;
        return {};
    }

    /// Everything the rest of the game does to a body part, done to every part of what is left of the human.
    void everythingTo(const Object& root, Object& prop) {
        // The list is a snapshot taken before the first blow. What is done to one part may remove
        // another that is still to come, so each reference is tested again before use.
        for (const Ref<HumanController>& p : partsOf(root)) {
            if (!p) continue;
            const glm::vec2 at = p->object().position2();
            // The same damage of 40 goes through the calls with two, three and four arguments, so
            // the default arguments are exercised too.
            p->Hit(at, 40);
            p->Hit(at, 40, 30);
            p->Hit(at, 40, 30, false);
            p->HitCustomColor(at, 40, glm::vec4(1, 0, 0, 1));
            p->Burn();
            p->BreakBone();
            p->HealBone();
            p->StopBleeding();
            p->ResolveBones();
            p->HealPx({0, 0});
            p->InfectPx({0, 0});
            p->Regen({0, 0});
            p->MakeFireProof();
            p->UnderWaterBreath();
            // `Active` runs twice in a row before the prop is taken and once after, so both
            // situations are covered for each part still present.
            p->Active();
            p->Active();
            p->TakeObject(prop.ref());
            p->Active();
            // A part is not required to carry these components: each lookup may come back empty,
            // and then that group of calls is skipped.
            if (Ref<Effects> effects = p->object().get<Effects>()) {
                effects->Acid({0, 0});
                effects->Burn(at);
            }
            if (Ref<Pixel> pixel = p->object().get<Pixel>()) {
                pixel->Blind();
                pixel->Blink();
                pixel->Burn(0.3f);
            }
            if (Ref<Properties> state = p->object().get<Properties>()) {
                // The states overlap on purpose: the part is frozen while ignited, then both are
                // undone in reverse order.
                state->Ignite();
                state->Freeze();
                state->Unfreeze();
                state->Extinguish();
            }
            if (Ref<Head> head = p->object().get<Head>()) {
                head->Flash();
                head->CountOfControllers();
            }
            p->object().sendMessage("Active");
        }
        // Time has to pass here, so that work spread over later frames also runs on the damaged
        // human before the final blows.
        frames(90);
        // The parts are collected afresh, since some may have gone in the meantime, and the check
        // inside the loop covers those that go during it.
        for (const Ref<HumanController>& p : partsOf(root))
            if (p) p->Hit(p->object().position2(), 25000);  // and the rest blown apart, one after another
        // The destruction gets 1.5 s to play out before the caller reads the log; a failure in a
        // later frame would otherwise go uncounted.
        frames(90);
    }
};

TEST_F(HumanTemplateTest, EveryKindOfHumanLinksItsOwnFourteenPartsHeadFirst) {
    for (const char* kind : {"Human", "Infected", "Popcorn Human"}) {
        SCOPED_TRACE(kind);
        Object& human = spawn(kind, {5, 0.9f});
        const Ref<HumanSaveLinks> links = human.get<HumanSaveLinks>();
        ASSERT_TRUE(links);
        const std::vector<Ref<HumanController>> parts = partsOf(human);
        // Both lists must match in size before the loop indexes them together, hence the fatal
        // assertions.
        ASSERT_EQ(parts.size(), 14u);
        ASSERT_EQ(links->humanControllers.size(), parts.size());
        ASSERT_EQ(links->spriteRenderers.size(), parts.size());
        for (size_t i = 0; i < parts.size(); ++i) {
            // Addresses are compared, so a link to an equal part of another human or of the
            // template would fail. The order must match as well: entry i is the i-th part found
            // under this human.
            EXPECT_EQ(links->humanControllers[i].get(), parts[i].get()) << i;
            ASSERT_TRUE(links->spriteRenderers[i]) << i;
            EXPECT_EQ(&links->spriteRenderers[i]->object(), &parts[i]->object()) << "the part's own picture, " << i;
        }
    }
}

TEST_F(HumanTemplateTest, WhicheverPartIsBlownApartFirstEverythingElseStillHappensWithoutAFailure) {
    const std::vector<std::string> names = {"Head",          "UpperBody",     "MiddleBody",    "LowerBody",
                                            "UpperLegFront", "LowerLegFront", "FootFront",     "UpperLegBack",
                                            "LowerLegBack",  "FootBack",      "UpperArmFront", "LowerArmFront",
                                            "UpperArmBack",  "LowerArmBack"};
    float x = 5;
    for (const char* kind : {"Human", "Infected", "Popcorn Human"}) {
        for (const std::string& name : names) {
            SCOPED_TRACE(std::string(kind) + ", " + name + " first");
            Object& human = spawn(kind, {x, 0.9f});
            Object& crate = spawn("Crate", {x + 0.4f, 0.4f});
            // The 42 humans share one scene, so they are spaced 6 apart: 5, 11 and so on up to
            // 185, after which the 32nd starts again at 5. The crate stands 0.4 to the right of
            // its human.
            x = x > 180 ? 5 : x + 6;  // along the bench floor
            frames(20);
            const Ref<HumanController> first = partNamed(human, name);
            ASSERT_TRUE(first);
            first->Hit(first->object().position2(), 25000);
            // A few frames are needed between the blow and the lookup, so that the removal of the
            // part can take effect.
            frames(5);
            EXPECT_FALSE(partNamed(human, name)) << "blown apart";
            everythingTo(human, crate);
            EXPECT_EQ(log->count(LogLevel::Exception), 0);
            EXPECT_EQ(log->count(LogLevel::Error), 0);
            // The log is not cleared between rounds, so one failure would make all later rounds
            // fail too. The messages are printed under the current trace and the test stops at the
            // first bad combination.
            if (log->count(LogLevel::Exception) || log->count(LogLevel::Error)) {
                for (const auto& l : log->lines())
                    if (l.level == LogLevel::Exception || l.level == LogLevel::Error) ADD_FAILURE() << l.text;
                return;
            }
        }
    }
}

}  // namespace
}  // namespace ka

namespace ka {
namespace {

TEST_F(HumanTemplateTest, WithGoreOffNoWoundIsPaintedAndNoBloodAppears) {
    Object& holder = scene().create("Settings");
    SettingsData& settings = holder.add<SettingsData>();
    settings.Gore = false;
    GlobalSetting::settings = settings.ref<SettingsData>();
    Object& human = spawn("Human", {20, 0.9f});
    frames(20);
    settings.Gore = false;  // as the settings file may have said otherwise
    // The version of each texture is noted before any damage; a different number afterwards is
    // taken as a sign of painting, without comparing pixels.
    std::vector<std::pair<Ref<Pixel>, uint64_t>> pictures;
    for (const Ref<HumanController>& p : partsOf(human))
        if (Ref<Pixel> pixel = p->object().get<Pixel>()) pictures.emplace_back(pixel, pixel->texture->version());
    ASSERT_EQ(pictures.size(), 14u);
    for (const Ref<HumanController>& p : partsOf(human)) p->isGoreOn = false;  // read once, as each part started

    const Ref<HumanController> chest = partNamed(human, "UpperBody");
    const Ref<HumanController> arm = partNamed(human, "UpperArmFront");
    const Ref<HumanController> leg = partNamed(human, "LowerLegBack");
    chest->Hit(chest->object().position2(), 80, 30);                       // a bullet
    arm->Hit(arm->object().position2(), 60, 0, false);                     // a blade
    leg->Hit(leg->object().position2(), 300);                              // a blast
    chest->HitCustomColor(chest->object().position2(), 40, glm::vec4(1));  // a laser
    chest->Burn();                                                         // fire
    arm->BreakBone();
    partNamed(human, "LowerArmFront")->jointBreak(*partNamed(human, "LowerArmFront")->distJoint);  // torn off
    frames(60);
    for (const auto& [pixel, version] : pictures) {
        // A part may have been removed by the damage, which leaves its reference empty.
        if (!pixel || pixel->object().name == "Head") continue;  // the eye blinks, gore or not
        EXPECT_EQ(pixel->texture->version(), version) << pixel->object().name << " was painted";
    }
    for (const char* blood :
         {"Bleeding(Clone)", "Blood Puff(Clone)", "Flesh Burst(Clone)", "Bone Break(Clone)", "Bite Burst(Clone)"})
        EXPECT_FALSE(scene().findByName(blood)) << blood;
    EXPECT_TRUE(scene().findWithTag("Decal").empty()) << "no blood marks";
    EXPECT_EQ(log->count(LogLevel::Exception), 0);
    // This static reference points to a component in the test's own scene, so it is emptied before
    // that scene is torn down.
    GlobalSetting::settings = {};
}

}  // namespace
}  // namespace ka
