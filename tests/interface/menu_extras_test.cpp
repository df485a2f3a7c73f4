/*
 * Drives the keypad, the changing menu backgrounds, the wall of tiles and the typed code show
 * through their public methods, and checks what they leave in the scene. Two fixtures build the
 * wiring that the keypad and the backgrounds need; the other tests set up their objects inline.
 * Timing is the core of most checks: some effects appear only in the next frame, others at set
 * seconds, so the frames run between two checks are part of what is tested.
 */
#include <algorithm>
#include <set>

#include "interface/change_menu_skins.h"
#include "interface/code_checker.h"
#include "interface/numpad.h"
#include "interface/plates.h"
#include "interface/ui_smooth_slide.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/render/light.h"
#include "platform/ui/text_field.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "tests/interface/interface_fixture.h"

namespace ka {
namespace {

using test::InterfaceTest;

// One take of 4800 equal samples; the tests look only at how many sounds play and at what pitch,
// never at the audio itself.
std::shared_ptr<AudioClip> beep() {
    auto clip = std::make_shared<AudioClip>();
    clip->takes.push_back(std::vector<float>(4800, 0.1f));
    return clip;
}

struct KeypadTest : InterfaceTest {
    Numpad* pad = nullptr;
    AudioSource* click = nullptr;
    AudioSource* error = nullptr;
    UiText* display = nullptr;

    // The pad is handed only its display. It has to find the click source on its own object and
    // the error source on the child by itself, so both exist before the pad is added and the first
    // frame runs.
    KeypadTest() {
        Object& keypad = box("Keypad");
        Object& errorSound = scene.create("Error Sound", keypad.ref());
        error = &errorSound.add<AudioSource>();
        error->clip = beep();
        click = &keypad.add<AudioSource>();
        click->clip = beep();
        display = &box("Digits").add<UiText>();
        pad = &keypad.add<Numpad>();
        pad->display = display->ref<UiText>();
        frames(1);
    }
    // Presses the keys without running a frame, so earlier clicks are still playing and the count
    // can only grow. A key whose press does not raise the count was silent, and its pitch is not
    // recorded. Digits without a case here press nothing.
    void type(const std::string& digits) {
        for (char d : digits) {
            const float before = float(click->playing().size());
            switch (d) {
                case '0':
                    pad->zero();
                    break;
                case '1':
                    pad->one();
                    break;
                case '4':
                    pad->four();
                    break;
                case '6':
                    pad->six();
                    break;
                case '7':
                    pad->seven();
                    break;
                case '9':
                    pad->nine();
                    break;
            }
            if (float(click->playing().size()) > before) pitches.push_back(click->pitch);
        }
    }
    std::vector<float> pitches;
};

TEST_F(KeypadTest, AWrongCodeIsWipedWithTheErrorAndTheRightOneStays) {
    type("7141");
    EXPECT_EQ(pad->code, "7141");
    EXPECT_TRUE(error->playing().empty());
    // The check runs in the pad's frame, not in the fourth key press, so the full wrong code can
    // still be read until this line.
    frames(1);
    EXPECT_EQ(pad->code, "") << "wiped in the next frame";
    EXPECT_EQ(error->playing().size(), 1u) << "with the error sound once";
    EXPECT_EQ(display->text, "- - - -");

    pitches.clear();
    type("4096");
    type("1");  // a fifth key after the right code
    frames(3);
    EXPECT_EQ(pad->code, Numpad::storedCode);
    EXPECT_EQ(display->text, "4 0 9 6");
    // The one sound is the first code's, still playing three frames later; a second error would
    // make it 2.
    EXPECT_EQ(error->playing().size(), 1u) << "the right code brings no error";
    // Keys 4, 0, 9 and 6 sound at 0.65, 0.95, 0.9 and 0.75. A fifth entry would mean the full code
    // still took a key.
    EXPECT_EQ(pitches, (std::vector<float>{0.65f, 0.95f, 0.9f, 0.75f})) << "each key at its pitch; the fifth silent";
}

struct BackgroundsTest : InterfaceTest {
    ChangeMenuSkins* skins = nullptr;

    /// A background template with a ground that stays with it and a human who goes out to play.
    Template background(const char* name) {
        Object& t = scene.createTemplate(name);
        scene.create("Ground", t.ref()).tag = "Bound";
        scene.create("Human", t.ref()).tag = "Ragdoll";
        return Template{t.ref()};
    }

    // The curtain takes 0.5 s for each way instead of the global menu time, so out and back fit
    // well inside the 5 s between two changes.
    void makeSkins(std::vector<Template> scenes) {
        Object& curtain = box("Curtain");
        auto& slide = curtain.add<UISmoothSlide>();
        slide.targetPos = {1000, 0};
        slide.customLerpSpeed = true;
        slide.lerpTime = 0.5f;
        Object& host = scene.create("Backgrounds");
        skins = &host.add<ChangeMenuSkins>();
        skins->scenes = std::move(scenes);
        skins->image = slide.ref<UISmoothSlide>();
    }

    // Looks at root objects only, so a human still inside its background is not counted. Destroyed
    // roots are skipped as they may still be listed.
    int rootsTagged(const char* tag) const {
        int n = 0;
        for (const Ref<Object>& root : scene.roots())
            if (root->hasTag(tag) && !root->destroyed()) ++n;
        return n;
    }
};

TEST_F(BackgroundsTest, WithOneSceneEveryChangeTakesItAwayAndStagesItAgain) {
    makeSkins({background("Crowd")});
    seconds(1);
    const Ref<Object> first = skins->thisScene;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->childCount(), 1u) << "the ground stays with the scene";
    EXPECT_EQ(rootsTagged("Ragdoll"), 1) << "the human plays out in the world";

    Object& thrown = scene.create("Thrown");
    thrown.tag = "Ragdoll";
    Object& bound = scene.create("Wall");
    bound.tag = "Bound";
    // Crosses the next change, 5 s after the first. It takes the old human and the thrown object,
    // both "Ragdoll" roots, and stages one new human, so the count is 1 again; the "Bound" wall is
    // spared.
    seconds(5);
    EXPECT_FALSE(first) << "the scene before is gone";
    ASSERT_TRUE(skins->thisScene);
    EXPECT_EQ(rootsTagged("Ragdoll"), 1) << "what played before went with it";
    EXPECT_TRUE(bound.ref()) << "bounds stay";
    EXPECT_TRUE(skins->playedScenes.empty());
}

TEST_F(BackgroundsTest, ACycleStagesEverySceneOnceAndTheCurtainHidesEachChange) {
    makeSkins({background("A"), background("B"), background("C")});
    frames(1);  // the first change comes at once, then one every 5 s
    for (int cycle = 0; cycle < 2; ++cycle) {
        std::set<std::string> names;
        for (int change = 0; change < 3; ++change) {
            // The first change has already begun in the frame above, so only later passes wait
            // here. 4 + 0.25 + 0.75 makes 5 s a pass, which keeps every check at the same point of
            // its change.
            if (cycle + change > 0) seconds(4);
            seconds(0.25);
            EXPECT_TRUE(skins->image->isMoving) << "the curtain is on its way when a change begins";
            seconds(0.75);
            EXPECT_FALSE(skins->image->isMoving) << "and gone again once the scene is there";
            names.insert(skins->thisScene->name);
        }
        // Three changes giving three different names means no scene came twice. The set makes the
        // order irrelevant.
        EXPECT_EQ(names, (std::set<std::string>{"A(Clone)", "B(Clone)", "C(Clone)"})) << "cycle " << cycle;
        EXPECT_TRUE(skins->playedScenes.empty()) << "and the next cycle starts afresh";
    }
}

TEST_F(InterfaceTest, TheTilesStandHiddenAndCrumbleOnceInTwoWaves) {
    Object& tile = scene.createTemplate("Tile");
    tile.add<Rect>();
    tile.add<UiImage>();
    tile.add<PlateDropper>().image = tile.get<UiImage>();
    Object& wall = box("Plates");
    auto& plates = wall.add<Plates>();
    plates.plate = Template{tile.ref()};
    frames(1);
    ASSERT_EQ(plates.plates.size(), 600u);
    auto standing = [&] {
        int n = 0;
        // The order of the tests matters: a tile that has crumbled may leave an empty reference,
        // which must be ruled out before it is followed.
        for (const Ref<Object>& t : plates.plates) n += t && !t->destroyed() && t->activeSelf();
        return n;
    };
    EXPECT_EQ(standing(), 0) << "hidden until the show";
    // 600 tiles are 30 columns by 20 rows, so the last one, index 599, stands at column 29 and row
    // 19, counted from 0.
    EXPECT_EQ(plates.plates[599]->get<Rect>()->anchoredPosition(),
              glm::vec2(29 * Plates::columnStep, 19 * Plates::rowStep));

    plates.DropPlates();
    EXPECT_EQ(standing(), 600);
    seconds(0.9);
    EXPECT_EQ(standing(), 600) << "nothing falls in the first second";
    // Brings the clock to 1.1 s, just past the first wave; the 1.1 s further down reach 2.2 s,
    // past the second.
    seconds(0.2);
    const int afterFirstWave = standing();
    EXPECT_LT(afterFirstWave, 600);
    seconds(1.1);
    const int left = standing();
    EXPECT_LT(left, afterFirstWave) << "a second wave a second later";
    // Which tiles fall is not fixed, so the test holds the rest to a range: 600 - 400 = 200 at the
    // least.
    EXPECT_GE(left, 200) << "at most 400 crumble";
    EXPECT_LE(left, 400) << "about 290 do";
    plates.DropPlates();
    seconds(2.5);
    EXPECT_EQ(standing(), left) << "a second call does nothing";
    plates.DisablePlates();
    EXPECT_EQ(standing(), 0);
}

// Needs no scene, as the conversion is a static function. A single "a" gives "97", its character
// code in decimal.
TEST(CodeChecker, ComparesTheDecimalCodesOfTheScrambledUnits) {
    struct Case {
        const char* typed;
        const char* digits;
    } cases[] = {{"abc", "3199"}, {"", ""}, {"a", "97"}, {"happy birthday ragdoll", CodeChecker::storedCode}};
    for (const auto& c : cases) EXPECT_EQ(CodeChecker::scrambledDigits(c.typed), c.digits) << c.typed;
}

TEST_F(InterfaceTest, TheRightWordsStartTheShowOnceAndItsEndPutsTheLightBack) {
    Object& field = box("Code Field");
    auto& text = field.add<TextField>();
    Object& lamp = scene.create("Global Light");
    auto& light = lamp.add<Light>();
    auto& checker = scene.create("Code Show").add<CodeChecker>();
    checker.inputField = text.ref<TextField>();
    checker.globalLight = light.ref<Light>();
    frames(1);

    // Captures from here on, so the count below covers just the three checks: one wrong text and
    // the right one twice.
    LogCapture log;
    text.setText("happy birthday");
    checker.CheckText();
    EXPECT_FALSE(checker.unlocked);
    text.setText("happy birthday ragdoll");
    checker.CheckText();
    EXPECT_TRUE(checker.unlocked);
    checker.CheckText();  // typed again while the show runs
    EXPECT_EQ(
        std::count_if(log.lines().begin(), log.lines().end(), [](const LogLine& l) { return l.text == "Unlocked"; }),
        1);
    // Time and light are disturbed on purpose while the show runs; one frame must bring both back
    // to 1.
    scene.setTimeScale(0.1f);
    light.intensity = 0.2f;
    frames(1);
    EXPECT_EQ(scene.timeScale(), 1) << "the show runs at full speed";
    EXPECT_EQ(light.intensity, 1) << "in full light";

    checker.ResetColor();
    // A frame after the reset shows that the ended show no longer forces the light to 1.
    frames(1);
    EXPECT_FALSE(checker.unlocked);
    EXPECT_FLOAT_EQ(light.intensity, CodeChecker::menuLight);
}

}  // namespace
}  // namespace ka
