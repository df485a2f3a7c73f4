/*
 * Tests what happens to animation controllers before anything plays. Controller text goes through
 * the fixture's mistakes(), which parses and reads it and returns the collected errors as text to
 * search. A curve is evaluated directly, without a scene, to check its shape between keys. A
 * folder with one good and one bad file is loaded into the shared asset store, which the test
 * empties again at its end so that later tests do not find its controller.
 */
#include "platform/content/assets.h"
#include "tests/platform/animation/animator_fixture.h"
#include "tests/support/temp_folder.h"

namespace ka::test {
namespace {

// A small controller with one mistake put in at a time; each must be found with its line.
TEST_F(AnimatorTest, MistakesInAControllerAreFoundWithTheirLine) {
    const std::string head =
        "parameters: {open: bool, pace: float, count: int}\n"
        "clips:\n"
        "  Glow: {length: 1, tracks: [";
    const std::string tail = "]}\nstates: [{name: A, clip: Glow}, {name: B}]\ntransitions:\n  - ";
    // Each case pairs one faulty part with a good counterpart, and the message is a fragment that
    // the reported text must contain.
    struct Case {
        const char* track;
        const char* transition;
        const char* message;
        int line;
    };
    const char* const goodTrack = "{component: Lamp, field: brightness, keys: [[0, 0], [1, 1]]}";
    const char* const goodTransition = "{from: A, to: B, when: [open]}";
    for (const Case& c : {
             Case{goodTrack, "{from: A, to: B, when: [opn]}", "no parameter named 'opn'", 6},
             Case{goodTrack, "{from: A, to: B, when: [\"pace == 1\"]}", "floats are compared with > or <", 6},
             Case{goodTrack, "{from: A, to: B, when: [\"open > 1\"]}", "tested by name", 6},
             Case{goodTrack, "{from: A, to: C, when: [\"count != 2\"]}", "no state named 'C'", 6},
             Case{goodTrack, "{from: A, to: B}", "needs a condition or an exit time", 6},
             Case{"{component: Lamb, field: brightness, keys: [[0, 0]]}", goodTransition, "no component type named", 3},
             Case{"{component: Lamp, field: label, keys: [[0, 0]]}", goodTransition, "cannot be animated", 3},
             Case{"{component: Lamp, field: tint, keys: [[0, 0]]}", goodTransition, "name one channel", 3},
             Case{"{component: Lamp, field: tint.q, keys: [[0, 0]]}", goodTransition, "no channel 'q'", 3},
             Case{"{field: colour, keys: [[0, 0]]}", goodTransition, "the object's own fields", 3},
             Case{"{field: angle, keys: [[0.5, 0], [0.25, 1]]}", goodTransition, "keys go in time order", 3},
             Case{"{field: angle, keys: [[2, 0]]}", goodTransition, "outside the clip", 3},
             Case{"{field: angle, interpolation: cubic, keys: [[0, 0]]}", goodTransition, "linear, stepped or smooth",
                  3},
         }) {
        const std::string text = mistakes(head + c.track + tail + c.transition + "\n");
        EXPECT_NE(text.find(c.message), std::string::npos) << c.message << "\nfound: " << text;
        EXPECT_NE(text.find("test.yaml:" + std::to_string(c.line) + ":"), std::string::npos) << text;
    }
    // The control: with both good parts nothing is reported, so the errors above come from the
    // part that was put in.
    EXPECT_EQ(mistakes(head + goodTrack + tail + goodTransition + "\n"), "");
}

TEST_F(AnimatorTest, SmoothCurvesNeverOvershootTheirKeys) {
    AnimationCurve curve;
    curve.interpolation = Interpolation::Smooth;
    // A steep rise followed by a nearly flat one. Taking the slope at 0.1 simply from both
    // neighbours, (11 - 0) / 1 = 11, would carry the curve to about 11.7 a third of the way to the
    // next key, so the slope there has to be limited.
    curve.keys = {{0, 0}, {0.1f, 10}, {1, 11}, {2, 0}};
    float previous = 0;
    for (float t = 0; t <= 1; t += 0.01f) {
        const float v = curve.evaluate(t);
        // The small allowance is for float rounding between neighbouring samples.
        EXPECT_GE(v, previous - 1e-4f) << "rising keys rise at " << t;
        EXPECT_LE(v, 11) << t;
        previous = v;
    }
    EXPECT_FLOAT_EQ(curve.evaluate(0.1f), 10);
    // Time 5 lies past the last key at 2, whose value holds.
    EXPECT_FLOAT_EQ(curve.evaluate(5), 0);
}

TEST_F(AnimatorTest, ControllersAreNamedByTheirFileAndABrokenOneIsNotKept) {
    ka::testing::TempFolder content;
    content.write("animation/door.yaml", "states: [{name: Shut}]\n");
    // Swing is not among the file's clips, so this controller is the faulty one.
    content.write("animation/gate.yaml", "states: [{name: Shut, clip: Swing}]\n");
    ContentErrors errors;
    // One bad file makes the whole load return false, yet the good one is stored and can be found
    // by its file name without the extension.
    EXPECT_FALSE(loadAnimatorControllers(content.path(), errors));
    ASSERT_EQ(errors.size(), 1u) << errors.text();
    EXPECT_NE(errors[0].file.find("animation/gate.yaml"), std::string::npos) << errors[0].file;
    EXPECT_EQ(errors[0].line, 1);
    ASSERT_TRUE(assets<AnimatorController>().find("door"));
    EXPECT_EQ(assets<AnimatorController>().find("door")->states[0].name, "Shut");
    EXPECT_FALSE(assets<AnimatorController>().find("gate"));
    assets<AnimatorController>().clear();
}

}  // namespace
}  // namespace ka::test
