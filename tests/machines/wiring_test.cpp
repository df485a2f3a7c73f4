// Activation along wires: the relay's delay, machines that switch each other for ever, and wires that branch and
// meet again, which must not pile up relays without bound.
#include <algorithm>

#include "machine_fixture.h"
#include "machines/switches.h"

namespace ka::test {
namespace {

using Wiring = MachineTest;

TEST_F(Wiring, ASwitchFlipsAtOnceAndReachesWhatIsWiredATenthOfASecondLater) {
    Mechanic& machine = bareMachine("Machine");
    Object& near = recorder("Near");
    Object& gone = recorder("Gone");
    wire(machine.object(), near);
    wire(machine.object(), gone);
    seconds(0.2f);
    const double t0 = scene.clock().time;
    machine.Active();
    EXPECT_EQ(machine.activationInput, 1);
    gone.destroy();
    seconds(0.06f);
    EXPECT_TRUE(near.get<ActivationRecorder>()->actives.empty()) << "the relay waits";
    seconds(0.1f);
    ASSERT_EQ(near.get<ActivationRecorder>()->actives.size(), 1u);
    EXPECT_NEAR(near.get<ActivationRecorder>()->actives[0] - t0, Mechanic::relayDelay, 0.021);

    // Two switches in quick succession: the input ends where it began, and both relays go out.
    machine.Active();
    machine.Active();
    EXPECT_EQ(machine.activationInput, 1);
    seconds(0.2f);
    EXPECT_EQ(near.get<ActivationRecorder>()->actives.size(), 3u);
}

TEST_F(Wiring, TwoMachinesWiredToEachOtherSwitchEachOtherForAsLongAsBothExist) {
    Mechanic& a = bareMachine("A");
    Mechanic& b = bareMachine("B");
    wire(a.object(), b.object());
    wire(b.object(), a.object());
    a.Active();
    seconds(20);
    // Count A's flips over the next two seconds: one every 0.2 s.
    int flips = 0;
    float last = a.activationInput;
    for (int i = 0; i < 100; ++i) {
        seconds(0.02f);
        if (a.activationInput != last) ++flips;
        last = a.activationInput;
        EXPECT_LE(a.pendingRelays() + b.pendingRelays(), 1);
    }
    // One hop per relay delay, rounded up to whole frames.
    EXPECT_GE(flips, 8);
    EXPECT_LE(flips, 10);
    b.object().destroy();
    seconds(1);
    EXPECT_EQ(a.pendingRelays(), 0) << "with B gone, nothing comes back";
}

TEST_F(Wiring, BranchingLoopsKeepRunningWithABoundOnTheRelaysWaiting) {
    // A feeds B and C, both feed A back: every round doubles the relays in flight.
    Mechanic& a = bareMachine("A");
    Mechanic& b = bareMachine("B");
    Mechanic& c = bareMachine("C");
    const ActivationRecorder& heard = a.object().add<ActivationRecorder>();
    wire(a.object(), b.object());
    wire(a.object(), c.object());
    wire(b.object(), a.object());
    wire(c.object(), a.object());
    a.Active();
    int most = 0;
    for (int i = 0; i < 600; ++i) {
        seconds(0.02f);
        most = std::max({most, a.pendingRelays(), b.pendingRelays(), c.pendingRelays()});
    }
    EXPECT_EQ(most, Mechanic::maxPendingRelays) << "it did grow, and stopped at the bound";
    const size_t before = heard.actives.size();
    seconds(1);
    const size_t perSecond = heard.actives.size() - before;
    EXPECT_GT(perSecond, 0u) << "the loop still runs";
    // B and C each pass on at most the bound every relay delay.
    EXPECT_LE(perSecond, size_t(2 * Mechanic::maxPendingRelays * 12));
}

TEST_F(Wiring, ATimedRelaySendsOnceOrRepeatsOnGameTime) {
    struct Case {
        bool repeat;
        std::vector<double> expected;
    };
    for (const Case& c : {Case{false, {2}}, Case{true, {2, 4, 6}}}) {
        SCOPED_TRACE(c.repeat ? "repeating" : "once");
        Object& target = recorder();
        Object& relay = scene.create("Relay");
        DelayActivate& delay = relay.add<DelayActivate>();
        delay.obj = target.ref();
        delay.delay = 2;
        delay.repeat = c.repeat;
        const double t0 = scene.clock().time;
        scene.setTimeScale(0.5f);  // game time, not frames
        seconds(14.1f);
        scene.setTimeScale(1);
        const auto& got = target.get<ActivationRecorder>()->actives;
        ASSERT_EQ(got.size(), c.expected.size());
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i] - t0, c.expected[i], 0.021);
        relay.destroy();
        target.destroy();
    }
}

TEST_F(Wiring, TheTimerTicksAndSwitchesWhatIsWiredToItEverySecond) {
    Object& timer = spawn("Timer", {100, 0.3f});
    Object& target = recorder();
    wire(timer, target);
    const float hand = timer.findChild("Hand")->localAngle();
    seconds(3.3f);
    const auto& got = target.get<ActivationRecorder>()->actives;
    ASSERT_EQ(got.size(), 3u);
    EXPECT_NEAR(got[1] - got[0], 1, 0.021);
    EXPECT_NEAR(timer.findChild("Hand")->localAngle(), hand - 3 * 45, 0.01) << "the hand moves on at each tick";
}

}  // namespace
}  // namespace ka::test
