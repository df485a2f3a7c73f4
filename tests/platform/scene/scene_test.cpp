/*
 * Exercises the scene's object tree and the life of its components: copying, activation,
 * destruction, reparenting, handles, memory placement, timers, routines, messages and look-ups.
 * Probe components write each event into a journal owned by the fixture, so a test can compare the
 * exact order of calls. Destruction works in two steps, at once for activity and look-ups but with
 * memory held until flushDestruction() or the end of the frame. Several tests rely on the gap
 * between them.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/pool.h"
#include "platform/scene/scene.h"

namespace ka {
namespace {

// A struct with its own describe(), used in Probe's item list to show that references nested
// inside list elements are remapped too.
struct Item {
    Ref<Object> target;
    float weight = 0;
    static void describe(Describe<Item>& d) {
        d.field("target", &Item::target);
        d.field("weight", &Item::weight);
    }
};

/// A component that records what happened to it, and holds references of every kind.
class Probe : public Component {
public:
    Ref<Object> other;
    Ref<Probe> peer;
    std::vector<Ref<Object>> list;
    std::vector<Item> items;
    int counter = 0;
    std::string label;

    // Shared by all probes and not owned; the fixture points it at its own vector for the length
    // of a test, and null turns recording off.
    static std::vector<std::string>* journal;

    // Registers the fields the copy test expects to be carried over, and the method names that
    // timers and messages look up as strings.
    static void describe(Describe<Probe>& d) {
        d.field("other", &Probe::other);
        d.field("peer", &Probe::peer);
        d.field("list", &Probe::list);
        d.field("items", &Probe::items);
        d.field("counter", &Probe::counter);
        d.field("label", &Probe::label);
        d.method("Tick", &Probe::Tick);
        d.method("Add", &Probe::Add);
    }
    void awake() { note("awake"); }
    void onEnable() { note("enable"); }
    void onDisable() { note("disable"); }
    void start() { note("start"); }
    void update() { note("update"); }
    void onDestroy() { note("destroy"); }
    void Tick() { ++counter; }
    void Add(int n) { counter += n; }

private:
    // The label is read when the event happens, so whatever is recorded before a test sets the
    // label has an empty name in front.
    void note(const char* what) {
        if (journal) journal->push_back(label + ":" + what);
    }
};
std::vector<std::string>* Probe::journal = nullptr;

// Its creation order of -100 makes it wake before the probes, even when it is added last and to a
// child.
class Registry : public Component {
public:
    static void describe(Describe<Registry>& d) { d.creationOrder(-100); }
    void awake() {
        if (Probe::journal) Probe::journal->push_back("registry:awake");
    }
};

// Uses its reference without checking it, so update() throws once the object behind it has been
// freed.
class Thrower : public Component {
public:
    Ref<Object> gone;
    static void describe(Describe<Thrower>&) {}
    void update() { gone->name = "x"; }
};

struct SceneTest : ::testing::Test {
    static void SetUpTestSuite() {
        componentTypes().add<Probe>("Probe");
        componentTypes().add<Registry>("Registry");
        componentTypes().add<Thrower>("Thrower");
    }
    Scene scene;
    std::vector<std::string> journal;
    void SetUp() override { Probe::journal = &journal; }
    // The journal is declared after the scene and so is destroyed before it. Dropping the pointer
    // here keeps events raised while the scene goes down from writing into a dead vector.
    void TearDown() override { Probe::journal = nullptr; }
};

TEST_F(SceneTest, CopyRemapsReferencesIntoTheSubtreeAndKeepsOthers) {
    Object& outside = scene.create("Outside");
    Object& root = scene.create("Root");
    Object& child = scene.create("Child", root.ref());
    auto& p = root.add<Probe>();
    auto& q = child.add<Probe>();
    p.other = child.ref();
    p.peer = q.ref<Probe>();
    // One list holds the three cases: a descendant, an object outside the subtree, and the copied
    // root itself.
    p.list = {child.ref(), outside.ref(), root.ref()};
    p.items = {{child.ref(), 2.5f}, {outside.ref(), 1}};
    p.counter = 7;
    q.other = outside.ref();

    Object& copy = scene.instantiate(root, glm::vec3(5, 1, 0), 30);
    EXPECT_EQ(copy.name, "Root(Clone)");
    ASSERT_EQ(copy.childCount(), 1u);
    Object& copyChild = *copy.child(0);
    EXPECT_EQ(copyChild.name, "Child");
    auto cp = copy.get<Probe>();
    ASSERT_TRUE(cp);
    EXPECT_EQ(cp->counter, 7);
    EXPECT_TRUE(cp->other == copyChild.ref());
    EXPECT_TRUE(cp->peer == copyChild.get<Probe>());
    ASSERT_EQ(cp->list.size(), 3u);
    EXPECT_TRUE(cp->list[0] == copyChild.ref());
    EXPECT_TRUE(cp->list[1] == outside.ref());
    EXPECT_TRUE(cp->list[2] == copy.ref());
    EXPECT_TRUE(cp->items[0].target == copyChild.ref());
    EXPECT_FLOAT_EQ(cp->items[0].weight, 2.5f);
    EXPECT_TRUE(cp->items[1].target == outside.ref());
    EXPECT_TRUE(copyChild.get<Probe>()->other == outside.ref());
    EXPECT_FLOAT_EQ(copy.position().x, 5);
    EXPECT_FLOAT_EQ(copy.angle(), 30);
}

TEST_F(SceneTest, CreationRunsInsideTheCopyAfterTheSubtreeExistsAndStartWaits) {
    Object& root = scene.create("Root");
    // Deactivating the root first holds back every awake, so both labels are set before the first
    // event is recorded.
    root.setActive(false);
    root.add<Probe>().label = "a";
    Object& child = scene.create("Child", root.ref());
    child.add<Probe>().label = "b";
    child.add<Registry>();
    EXPECT_TRUE(journal.empty()) << "an inactive object waits for its first activation";

    Object& copy = scene.instantiate(root, glm::vec3(0), 0);
    copy.setActive(true);
    // The copy starts out inactive like its source, so nothing runs before setActive(). The
    // registry wakes first by its order, then the probes from parent to child, and enabling begins
    // once the whole subtree is awake.
    EXPECT_EQ(journal, (std::vector<std::string>{"registry:awake", "a:awake", "b:awake", "a:enable", "b:enable"}));
    journal.clear();
    scene.frame(0.016f);
    // Start waits for the first frame, and both starts come before the first update.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:start", "b:start", "a:update", "b:update"}));
}

TEST_F(SceneTest, DestroyActsAtOnceAndFreesAtTheEndOfTheFrameButChildrenCanBeRescued) {
    Object& root = scene.create("Root");
    root.add<Probe>().label = "root";
    Object& keep = scene.create("Keep", root.ref());
    keep.add<Probe>().label = "keep";
    Object& lose = scene.create("Lose", root.ref());
    lose.add<Probe>().label = "lose";
    // Runs the probes' first frame, so that after the clear the journal holds just what
    // destruction causes.
    scene.frame(0.016f);
    journal.clear();

    // Taken before the destruction: the plain C++ references to freed objects must not be used
    // after the flush, while these handles can still be tested.
    Ref<Object> rootRef = root.ref(), keepRef = keep.ref(), loseRef = lose.ref();
    root.destroy();
    EXPECT_FALSE(lose.activeInHierarchy()) << "destroying takes effect at once";
    EXPECT_TRUE(rootRef) << "still readable until the end of the frame";
    EXPECT_TRUE(scene.findByName("Lose") == nullptr);
    // An empty parent moves the object to the top level. This has to happen before the flush,
    // which frees whatever is still below the destroyed root.
    keep.setParent({});
    EXPECT_TRUE(keep.activeInHierarchy());
    scene.flushDestruction();
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(loseRef);
    EXPECT_TRUE(keepRef);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "lose:destroy"), journal.end());
    EXPECT_EQ(std::find(journal.begin(), journal.end(), "keep:destroy"), journal.end());
}

TEST_F(SceneTest, MirroredParentsRunChildAnglesBackwardsAndReparentingKeepsTheWorldPose) {
    Object& parent = scene.create("Parent");
    parent.setLocalScale({-1, 1, 1});
    parent.setAngle(10);
    Object& child = scene.create("Child", parent.ref());
    child.setLocalPosition({1, 0, 0});
    child.setLocalAngle(30);
    EXPECT_NEAR(child.angle(), 10 - 30, 1e-4);
    // Local (1, 0) becomes (-1, 0) under the mirrored scale, and turning that by 10 degrees gives
    // (-cos 10, -sin 10).
    EXPECT_NEAR(child.position().x, -std::cos(10 * kDegToRad), 1e-5);
    EXPECT_NEAR(child.position().y, -std::sin(10 * kDegToRad), 1e-5);
    EXPECT_TRUE(child.mirrored());
    // right and up follow the world angle and ignore mirroring
    EXPECT_NEAR(child.right().x, std::cos(-20 * kDegToRad), 1e-5);

    // Held by value, so it still has the old pose after the child has moved to its new parent.
    const Pose before = child.worldPose();
    Object& other = scene.create("Other");
    // Uneven and mirrored on the other axis, so position, angle and scale all need new local
    // values to keep the world pose.
    other.setLocalScale({2, -3, 1});
    other.setAngle(-45);
    other.setPosition(glm::vec3(3, 4, 0));
    ASSERT_TRUE(child.setParent(other.ref()));
    EXPECT_NEAR(child.position().x, before.position.x, 1e-4);
    EXPECT_NEAR(child.position().y, before.position.y, 1e-4);
    EXPECT_NEAR(child.angle(), before.angle, 1e-3);
    EXPECT_NEAR(child.lossyScale().x, before.scale.x, 1e-5);
    EXPECT_NEAR(child.lossyScale().y, before.scale.y, 1e-5);
    EXPECT_FALSE(other.setParent(child.ref())) << "a cycle is refused";
    EXPECT_EQ(other.childCount(), 1u);
}

TEST_F(SceneTest, ZeroDepthScaleAndZeroVectorsGiveNoNaN) {
    Object& parent = scene.create("Parent");
    // Keeping the world pose means undoing the parent's scale, and a plain division by the zero
    // depth would give infinity or NaN.
    parent.setLocalScale({1, 1, 0});
    Object& child = scene.create("Child");
    child.setPosition(glm::vec3(1, 2, 3));
    child.setParent(parent.ref());
    EXPECT_TRUE(isFinite(child.localPosition()));
    EXPECT_TRUE(isFinite(child.localScale()));
    EXPECT_EQ(normalizedOrZero(glm::vec2(0)), glm::vec2(0));
    // The bounds are reversed on purpose, low 3 and high 1, which std::clamp does not allow. The
    // low bound is tested first: 5 is not below 3 and drops to 1, while 0 is below 3 and becomes
    // 3.
    EXPECT_EQ(clampLowFirst(5.0f, 3.0f, 1.0f), 1.0f);
    EXPECT_EQ(clampLowFirst(0.0f, 3.0f, 1.0f), 3.0f);
}

TEST_F(SceneTest, HandlesToFreedSlotsStayDeadWhenTheSlotsAreTakenAgain) {
    // Objects and components freed one after another, their slots taken again by new ones each time: an old handle
    // never reaches the newcomer, and the newcomer's handle reaches it.
    std::vector<Ref<Object>> oldObjects;
    std::vector<Ref<Probe>> oldProbes;
    for (int round = 0; round < 3; ++round) {
        Object& o = scene.create("Round");
        Probe& p = o.add<Probe>();
        Probe& removed = o.add<Probe>();
        Ref<Probe> removedRef = removed.ref<Probe>();
        o.removeComponent(removed);
        // Removal frees the component's slot at the flush, while its sibling p must stay
        // reachable.
        scene.flushDestruction();
        EXPECT_FALSE(removedRef);
        EXPECT_TRUE(p.ref<Probe>());
        for (const auto& r : oldObjects) EXPECT_FALSE(r) << "round " << round;
        for (const auto& r : oldProbes) EXPECT_FALSE(r) << "round " << round;
        EXPECT_EQ(o.ref().get(), &o);
        EXPECT_EQ(p.ref<Probe>().get(), &p);
        // Stored after the checks above, so those loops see just the handles of earlier rounds,
        // whose objects are gone.
        oldObjects.push_back(o.ref());
        oldProbes.push_back(p.ref<Probe>());
        o.destroy();
        scene.flushDestruction();
    }
    Object& last = scene.create("Last");
    Probe& lastProbe = last.add<Probe>();
    // Without this the test could pass merely because each object got a new slot. An equal index
    // shows that something other than the index tells old handles from new.
    EXPECT_EQ(last.ref().rawIndex(), oldObjects.front().rawIndex()) << "the slot was taken again";
    for (const auto& r : oldObjects) EXPECT_FALSE(r);
    for (const auto& r : oldProbes) EXPECT_FALSE(r);
    EXPECT_EQ(lastProbe.ref<Probe>().get(), &lastProbe);
}

TEST_F(SceneTest, ComponentsMadeInTurnLieSideBySideOnLinesOfTheirOwn) {
    if (!pool::pooled()) GTEST_SKIP() << "every block comes from the ordinary heap under the address sanitizer";
    // A size no other component of the tests has, so that no block freed before is handed out here.
    struct Bulky : Component {
        char bytes[3900] = {};
        static void describe(Describe<Bulky>&) {}
    };
    componentTypes().add<Bulky>("Bulky");
    std::vector<Object*> objects;
    std::vector<Bulky*> parts;
    for (int i = 0; i < 40; ++i) {
        Object& o = scene.create("Part");
        objects.push_back(&o);
        parts.push_back(&o.add<Bulky>());
    }
    auto address = [](const void* p) { return reinterpret_cast<std::uintptr_t>(p); };
    // Rounds the size up to whole 64-byte lines: a size of 3950 would give (3950 + 63) / 64 = 62
    // lines, or 3968 bytes.
    const std::uintptr_t block = (sizeof(Bulky) + 63) / 64 * 64;
    int adjacent = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        EXPECT_EQ(address(objects[i]) % 64, 0u);
        EXPECT_EQ(address(parts[i]) % 64, 0u);
        // The subtraction is unsigned, so a block lying below its predecessor wraps to a huge
        // number and is not counted.
        if (i > 0 && address(parts[i]) - address(parts[i - 1]) == block) ++adjacent;
    }
    // 40 components make 39 neighbouring pairs, which leaves room for 9 breaks between chunks.
    EXPECT_GE(adjacent, 30) << "only a new chunk may break the run";
    // A freed block goes to the next component of its size, not to one of another size.
    Bulky* freed = parts[10];
    objects[10]->removeComponent(*freed);
    scene.flushDestruction();
    Object& o = scene.create("Again");
    // Added first, so a pool that handed out freed blocks regardless of size would give this
    // smaller component the block expected below.
    o.add<Registry>();
    EXPECT_EQ(&o.add<Bulky>(), freed);
}

TEST_F(SceneTest, TimersFireAsOftenAsTheyFellDueAndStopWithTime) {
    Object& o = scene.create("Timed");
    auto& p = o.add<Probe>();
    p.invokeRepeating("Tick", 0.01f, 0.01f);
    // Due at 0.01 and 0.02, so a single frame of 0.02 must fire the timer twice.
    scene.frame(0.02f);
    EXPECT_EQ(p.counter, 2);
    // At scale 0 the next frame adds no game time, however long it is, so nothing falls due.
    scene.setTimeScale(0);
    scene.frame(0.5f);
    EXPECT_EQ(p.counter, 2);
    scene.setTimeScale(1);
    p.cancelInvoke("Tick");
    scene.frame(0.5f);
    EXPECT_EQ(p.counter, 2);
}

// Stamps the clock at the start and after each wait. The routine keeps the references and the
// pointer across its waits, so the probe, vector and scene must live as long as it can still
// resume.
Routine countUp(Probe& p, std::vector<double>* stamps, const Scene& s) {
    stamps->push_back(s.clock().time);
    co_await wait::seconds(0.1);
    stamps->push_back(s.clock().time);
    co_await wait::nextFrame();
    stamps->push_back(s.clock().time);
    p.counter = 99;
}

TEST_F(SceneTest, RoutinesRunAtOnceResumeOnceAFrameAndDieWithTheirOwner) {
    Object& o = scene.create("R");
    auto& p = o.add<Probe>();
    std::vector<double> stamps;
    p.startRoutine(countUp(p, &stamps, scene));
    EXPECT_EQ(stamps.size(), 1u) << "runs at once up to its first wait";
    // Four frames of 0.025 reach the 0.1 second wait and give the second stamp. The fifth frame
    // ends the one-frame wait, gives the third stamp and sets the counter.
    for (int i = 0; i < 5; ++i) scene.frame(0.025f);
    EXPECT_EQ(stamps.size(), 3u);
    EXPECT_EQ(p.counter, 99);
    EXPECT_NEAR(stamps[1], 0.1, 1e-6);

    Object& o2 = scene.create("R2");
    auto& p2 = o2.add<Probe>();
    std::vector<double> stamps2;
    p2.startRoutine(countUp(p2, &stamps2, scene));
    o2.destroy();
    // 0.25 seconds go by, well past the first wait, so a routine that outlived its owner would
    // have added a second stamp.
    for (int i = 0; i < 10; ++i) scene.frame(0.025f);
    EXPECT_EQ(stamps2.size(), 1u);
}

TEST_F(SceneTest, UsingADeadReferenceIsLoggedAsAnExceptionAndTheFrameGoesOn) {
    LogCapture log;
    Object& gone = scene.create("Gone");
    Object& o = scene.create("Thrower");
    o.add<Thrower>().gone = gone.ref();
    auto& p = scene.create("P").add<Probe>();
    // With no delay and a period of 1 second it fires once in the short frame below, which shows
    // that the exception stopped just the component that threw.
    p.invokeRepeating("Tick", 0, 1);
    gone.destroy();
    scene.flushDestruction();
    scene.frame(0.016f);
    EXPECT_EQ(log.count(LogLevel::Exception), 1);
    EXPECT_TRUE(log.contains("Thrower.update on 'Thrower'"));
    EXPECT_EQ(p.counter, 1) << "the frame went on";
}

TEST_F(SceneTest, MessagesReachEveryComponentThatDeclaresTheMethod) {
    Object& o = scene.create("M");
    auto& a = o.add<Probe>();
    auto& b = o.add<Probe>();
    o.add<Registry>();
    // The result counts the components that took the message: both probes, but not the registry,
    // which declares no such method. Tick adds 1 and Add 5, which makes the 6 below.
    EXPECT_EQ(o.sendMessage("Tick"), 2);
    EXPECT_EQ(o.sendMessage("Add", {Value(5)}), 2);
    EXPECT_EQ(a.counter, 6);
    EXPECT_EQ(b.counter, 6);
    LogCapture log;
    // The required form also returns 0 when nobody answers, but logs an error.
    EXPECT_EQ(o.sendMessageRequired("Nothing"), 0);
    EXPECT_EQ(log.count(LogLevel::Error), 1);
}

TEST_F(SceneTest, LookUpsAreDepthFirstSelfFirstAndActiveOnly) {
    Object& root = scene.create("Root");
    Object& a = scene.create("A", root.ref());
    Object& a1 = scene.create("A1", a.ref());
    Object& b = scene.create("B", root.ref());
    a1.add<Probe>().label = "a1";
    b.add<Probe>().label = "b";
    // A1 lies deeper than B but is found first, because A's whole branch is searched before B.
    EXPECT_EQ(root.getInChildren<Probe>()->label, "a1");
    a.setActive(false);
    EXPECT_EQ(root.getInChildren<Probe>()->label, "b");
    // Passing true includes inactive objects, so the branch skipped just above is searched again.
    EXPECT_EQ(root.getInChildren<Probe>(true)->label, "a1");
    // The search upwards begins at the object itself, and finds the probe although its parent is
    // inactive.
    EXPECT_TRUE(a1.getInParent<Probe>() == a1.get<Probe>());
    EXPECT_TRUE(root.get<Component>() == nullptr);
    EXPECT_TRUE(b.get<Component>()) << "look-up by type includes subclasses";
}

}  // namespace
}  // namespace ka
