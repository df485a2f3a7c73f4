/*
 * Plays small controllers through frames of chosen length and checks which state they reach, how
 * two clips blend and which events fire. Each test builds its animator with the fixture's
 * animated(), sets parameters if it needs them, and then runs scene.frame(), since transitions are
 * taken during a frame and not when a parameter is set. Results are read from the animator, from
 * the object's position and from the counters on the fixture's lamp.
 */
#include "platform/core/log.h"
#include "tests/platform/animation/animator_fixture.h"

namespace ka::test {
namespace {

// Flung can be left through the "any" transition alone. Exit times count in clip lengths: 1 means
// the whole of Bang, 0.5 seconds.
const char* const kDoor = R"(
parameters: {open: bool, pace: float, slam: trigger}
clips:
  Bang: {length: 0.5}
states: [{name: Shut}, {name: Open}, {name: Flung}, {name: Slammed, clip: Bang}]
transitions:
  - {from: Shut, to: Open, when: [open]}
  - {from: Open, to: Shut, when: ["!open"]}
  - {from: Open, to: Flung, when: [open, "pace > 2"]}
  - {from: any, to: Slammed, when: [slam]}
  - {from: Slammed, to: Shut, exitTime: 1}
)";

// The steps build on each other, as parameters keep their values. A pace of exactly 2 does not
// pass "pace > 2"; 2.5 does. Clearing open afterwards changes nothing, because Flung has no
// transition that tests it.
TEST_F(AnimatorTest, BoolsAndFloatThresholdsChooseTheState) {
    Animator& a = animated(kDoor);
    struct Step {
        const char* parameter;
        float value;
        const char* state;
    };
    for (const Step& s :
         {Step{"open", 1, "Open"}, Step{"pace", 2, "Open"}, Step{"pace", 2.5f, "Flung"}, Step{"open", 0, "Flung"}}) {
        if (std::string(s.parameter) == "open")
            a.SetBool(s.parameter, s.value > 0);
        else
            a.SetFloat(s.parameter, s.value);
        scene.frame(0.02f);
        EXPECT_EQ(a.stateName(), s.state) << s.parameter << " = " << s.value;
    }
    // Play() enters Open without any condition. On the next frame open is still false, so the
    // transition to Shut applies, while the one to Flung fails despite the pace of 2.5.
    a.Play("Open");
    scene.frame(0.02f);
    EXPECT_TRUE(a.IsInState("Shut")) << "open is false again";
}

TEST_F(AnimatorTest, ATriggerWaitsUntilATransitionUsesItOnce) {
    Animator& a = animated(kDoor);
    a.SetTrigger("slam");
    scene.frame(0.02f);
    EXPECT_TRUE(a.IsInState("Slammed"));
    EXPECT_FALSE(a.GetBool("slam")) << "used up";
    a.SetTrigger("slam");  // no transition can take it while slammed
    scene.frame(0.3f);
    EXPECT_TRUE(a.IsInState("Slammed")) << "the exit time is not reached";
    EXPECT_TRUE(a.GetBool("slam"));
    // Brings the clip to 0.6 of its 0.5 seconds. The trigger is already waiting, but this frame
    // ends in Shut and the next one takes it.
    scene.frame(0.3f);
    EXPECT_TRUE(a.IsInState("Shut")) << "past the exit time";
    scene.frame(0.02f);
    EXPECT_TRUE(a.IsInState("Slammed")) << "the waiting trigger";
    scene.frame(0.6f);
    scene.frame(0.02f);
    scene.frame(0.02f);
    EXPECT_TRUE(a.IsInState("Shut")) << "and only once";
}

// The frame that starts the fade adds nothing to it, so x is still 0 after 0.1 seconds. Another
// 0.5 seconds is half of the fade: halfway between 0 and 10 gives 5. The last 0.5 seconds
// completes it.
TEST_F(AnimatorTest, ACrossFadeBlendsTheTwoClips) {
    Animator& a = animated(R"(
parameters: {go: bool}
clips:
  Left: {length: 1, loop: true, tracks: [{field: position.x, keys: [[0, 0], [1, 0]]}]}
  Right:
    length: 1
    tracks:
      - {field: position.x, keys: [[0, 10], [1, 10]]}
      - {component: Lamp, field: brightness, keys: [[0, 4], [1, 4]]}
states: [{name: Here, clip: Left}, {name: There, clip: Right}]
transitions: [{from: Here, to: There, when: [go], duration: 1}]
)");
    a.SetBool("go", true);
    scene.frame(0.1f);
    EXPECT_TRUE(a.inTransition());
    EXPECT_FLOAT_EQ(a.object().localPosition().x, 0);
    scene.frame(0.5f);
    EXPECT_FLOAT_EQ(a.object().localPosition().x, 5);
    EXPECT_FLOAT_EQ(lamp->brightness, 4) << "driven by one clip only";
    // Until the fade is over, the animator counts as being in the state it is leaving.
    EXPECT_TRUE(a.IsInState("Here"));
    scene.frame(0.5f);
    EXPECT_FALSE(a.inTransition());
    EXPECT_TRUE(a.IsInState("There"));
    EXPECT_FLOAT_EQ(a.object().localPosition().x, 10);
}

// The events are listed out of time order on purpose. Their times also fall between the 0.1-second
// frame ends, so rounding in the summed time cannot move one into another frame.
TEST_F(AnimatorTest, EventsFireOncePerPassHoweverLongTheFrame) {
    animated(R"(
clips:
  Tick:
    length: 1
    loop: true
    events: [{time: 0.75, method: Knock, argument: 7}, {time: 0.25, method: Ring}]
states: [{name: Ticking, clip: Tick}]
)");
    for (int i = 0; i < 10; ++i) scene.frame(0.1f);
    EXPECT_EQ(lamp->rings, 1);
    EXPECT_EQ(lamp->knocks, std::vector<int>{7});
    // The rings fall at 1.25, 2.25 and 3.25, the knocks at 1.75 and 2.75.
    scene.frame(2.5f);  // 1.0 to 3.5: three more rings, two more knocks
    EXPECT_EQ(lamp->rings, 4);
    EXPECT_EQ(lamp->knocks, (std::vector<int>{7, 7, 7}));
}

// An event at time 0 must not be lost by the first step away from it, and one at the very end must
// fire although the frame runs far past it. The clip does not loop, so the last frame adds
// nothing.
TEST_F(AnimatorTest, EventsAtTheStartAndEndOfAClipFireOnce) {
    animated(R"(
clips:
  Once: {length: 0.5, events: [{time: 0, method: Ring}, {time: 0.5, method: Knock, argument: 1}]}
states: [{name: Playing, clip: Once}]
)");
    scene.frame(0.25f);
    EXPECT_EQ(lamp->rings, 1);
    EXPECT_TRUE(lamp->knocks.empty());
    scene.frame(10);
    scene.frame(0.25f);
    EXPECT_EQ(lamp->rings, 1);
    EXPECT_EQ(lamp->knocks, std::vector<int>{1});
}

TEST_F(AnimatorTest, ParametersAreReachableByName) {
    Animator& a = animated(kDoor);
    EXPECT_EQ(a.object().sendMessage("SetBool", {"open", true}), 1);
    scene.frame(0.02f);
    EXPECT_TRUE(a.IsInState("Open"));
    // Calls the method through the type's description and gets the result back as a Value, the way
    // a caller without the C++ type would.
    const MethodInfo* isIn = a.type().method("IsInState");
    ASSERT_NE(isIn, nullptr);
    Value answer;
    scene.invokeMethod(a, *isIn, {"Open"}, &answer);
    EXPECT_EQ(answer, Value(true));

    LogCapture log;
    a.SetFloat("opne", 1);
    a.SetFloat("opne", 1);
    EXPECT_EQ(log.count(LogLevel::Warning), 1) << "an unknown name is reported once";
}

}  // namespace
}  // namespace ka::test
