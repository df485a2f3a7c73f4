/*
 * Checks what the tracks of a playing clip write to their targets, and how time reaches the clip.
 * Each test builds an animator from YAML with the fixture's animated(), runs frames and compares
 * the fields of the object, its lamp or its children with values worked out from the keys. Speed
 * factors, looping, unscaled time and disabling are tested by the position they lead to. Missing
 * targets are tested through the captured log.
 */
#include "platform/core/log.h"
#include "tests/platform/animation/animator_fixture.h"

namespace ka::test {
namespace {

// One clip drives a float, a colour channel, a bool, a vector property and the pose of the object and of a child.
const char* const kLampShow = R"(
clips:
  Show:
    length: 2
    tracks:
      - {component: Lamp, field: brightness, keys: [[0, 0], [2, 4]]}
      - {component: Lamp, field: tint.g, interpolation: stepped, keys: [[0, 0], [1, 1]]}
      - {component: Lamp, field: lit, keys: [[0, false], [1, true]]}
      - {component: Lamp, field: size.x, keys: [[0, 1], [2, 5]]}
      - {field: position.x, interpolation: smooth, keys: [[0, 0], [2, 10]]}
      - {field: angle, interpolation: smooth, keys: [[0, 0], [1, 10], [2, 30]]}
      - {path: Shade, field: scale.y, keys: [[0, 1], [2, 3]]}
states: [{name: Showing, clip: Show}]
)";

TEST_F(AnimatorTest, TracksFollowTheirKeysWithEachInterpolation) {
    Animator& a = animated(kLampShow);
    Object& shade = scene.create("Shade", a.objectRef());
    // The seconds are positions in the clip, not frame lengths. At 0.5 the smooth x has u = 0.25,
    // so 10 * (0.1875 - 0.03125) = 1.5625. The angle's middle key has slope (30 - 0) / 2 = 15,
    // which gives 5 - 15 / 8 = 3.125 at 0.5 and 20 + 15 / 8 = 21.875 at 1.5.
    struct Expected {
        float seconds, brightness, green;
        bool lit;
        float width, x, angle, shadeHeight;
    };
    // Smooth: flat at the ends (3u^2 - 2u^3 over 0..10), and at the middle key the slope through both neighbours.
    for (const Expected& e :
         {Expected{0.5f, 1, 0, false, 2, 1.5625f, 3.125f, 1.5f}, Expected{1.5f, 3, 1, true, 4, 8.4375f, 21.875f, 2.5f},
          Expected{3.0f, 4, 1, true, 5, 10, 30, 3}}) {  // past the end: the last keys hold
        // Steps by the difference to the time already played, so the rows must stay in rising
        // order: the frames last 0.5, 1 and 1.5 seconds.
        scene.frame(e.seconds - float(a.stateTime()));
        SCOPED_TRACE(e.seconds);
        EXPECT_FLOAT_EQ(lamp->brightness, e.brightness);
        EXPECT_FLOAT_EQ(lamp->tint.g, e.green);
        EXPECT_FLOAT_EQ(lamp->tint.r, 1);  // the other channels are left alone
        EXPECT_EQ(lamp->lit, e.lit);
        EXPECT_FLOAT_EQ(lamp->size().x, e.width);
        EXPECT_FLOAT_EQ(a.object().localPosition().x, e.x);
        EXPECT_FLOAT_EQ(a.object().localAngle(), e.angle);
        EXPECT_FLOAT_EQ(shade.localScale().y, e.shadeHeight);
    }
}

// The pace of 2 comes from the parameter's initial value. Changing it to 4 speeds up the frames
// that follow and leaves the time already played as it is: 0.75 + 0.25 * 0.5 * 1.5 * 4 = 1.5.
TEST_F(AnimatorTest, SpeedsMultiplyAndLoopsWrap) {
    Animator& a = animated(R"(
parameters: {pace: {type: float, initial: 2}}
clips:
  Spin: {length: 1, loop: true, tracks: [{field: position.x, keys: [[0, 0], [1, 1]]}]}
states: [{name: Spinning, clip: Spin, speed: 1.5, speedParameter: pace}]
)");
    a.speed = 0.5f;
    scene.frame(0.5f);  // 0.5 s x 0.5 x 1.5 x 2 = 0.75 of the clip
    EXPECT_FLOAT_EQ(a.object().localPosition().x, 0.75f);
    a.SetFloat("pace", 4);
    scene.frame(0.25f);  // 0.75 more: 1.5, wrapped to 0.5
    EXPECT_FLOAT_EQ(a.object().localPosition().x, 0.5f);
}

// One track names an object that does not exist, another a child that has no lamp, and the good
// track stands between them. The end values differ, 1, 2 and 3, so a track that landed on the
// wrong lamp would show: halfway through, the good one gives 1, the others 0.5 or 1.5.
TEST_F(AnimatorTest, ATrackOnAMissingPathIsReportedOnceAndTheOthersPlay) {
    LogCapture log;
    Animator& a = animated(R"(
clips:
  Glow:
    length: 1
    tracks:
      - {path: Nowhere/Bulb, component: Lamp, field: brightness, keys: [[0, 0], [1, 1]]}
      - {component: Lamp, field: brightness, keys: [[0, 0], [1, 2]]}
      - {path: Plain, component: Lamp, field: brightness, keys: [[0, 0], [1, 3]]}
states: [{name: Glowing, clip: Glow}]
)");
    scene.create("Plain", a.objectRef());  // has no lamp
    // Several frames, so a report repeated every frame would push the count above 2.
    for (int i = 0; i < 4; ++i) scene.frame(0.125f);
    EXPECT_FLOAT_EQ(lamp->brightness, 1);
    int reports = 0;
    for (const LogLine& line : log.lines()) {
        EXPECT_NE(line.level, LogLevel::Exception) << line.text;
        reports +=
            line.text.find("Nowhere/Bulb") != std::string::npos || line.text.find("'Plain'") != std::string::npos;
    }
    EXPECT_EQ(reports, 2) << "each missing target once";
}

TEST_F(AnimatorTest, UnscaledTimeRunsWhileGameTimeStandsStill) {
    const char* const slide = R"(
clips:
  Slide: {length: 1, tracks: [{field: position.x, keys: [[0, 0], [1, 1]]}]}
states: [{name: Sliding, clip: Slide}]
)";
    Animator& panel = animated(slide, "Panel");
    // Set on this animator alone; the prop plays the same clip as the control and has to stay at
    // 0.
    panel.useUnscaledTime = true;
    Animator& prop = animated(slide, "Prop");
    scene.setTimeScale(0);
    scene.frame(0.25f);
    scene.frame(0.25f);
    EXPECT_FLOAT_EQ(panel.object().localPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(prop.object().localPosition().x, 0);
}

// The object keeps its pose while the animator is off, and playing resumes from there. A restart
// would end at 0.25 and catching up on the missed time at 0.75; 0.5 rules out both.
TEST_F(AnimatorTest, ADisabledAnimatorStopsWhereItIs) {
    Animator& a = animated(R"(
clips:
  Slide: {length: 1, tracks: [{field: position.x, keys: [[0, 0], [1, 1]]}]}
states: [{name: Sliding, clip: Slide}]
)");
    scene.frame(0.25f);
    a.setEnabled(false);
    scene.frame(0.25f);
    EXPECT_FLOAT_EQ(a.object().localPosition().x, 0.25f);
    a.setEnabled(true);
    scene.frame(0.25f);
    EXPECT_FLOAT_EQ(a.object().localPosition().x, 0.5f);
}

}  // namespace
}  // namespace ka::test
