// The clearing menu: each clear removes its kind of top-level object and leaves the map, the world's bounds, the
// easter egg and inactive objects where they are.
#include <gtest/gtest.h>

#include "control/clear_buttons.h"
#include "control/register.h"
#include "platform/ui/button.h"
#include "platform/ui/rect.h"
#include "platform/ui/register_ui.h"
#include "platform/ui/ui_text.h"
#include "support/human_stand_in.h"
#include "tests/platform/physics/physics_fixture.h"
#include "world/decal_manager.h"
#include "world/global_setting.h"
#include "world/register.h"

namespace ka {
namespace {

// Fills a hand-made scene with top-level objects whose tag, body and health decide their kind,
// runs one clear and looks at which are left. Removal takes effect when the scene flushes its
// destroyed objects, so references are taken before the flush and tested after it. The menu
// reaches the decals through a global setting, which every test sets up anew and restores at its
// end. The last test instead lets frames run, so that the menu builds its own buttons and moves
// its list.
struct ClearButtonsTest : test::PhysicsTest {
    static void SetUpTestSuite() {
        // This static function hides the base one, which would not run without the call.
        PhysicsTest::SetUpTestSuite();
        // The set-up can run again in the same process when tests are repeated, while the types
        // must be registered once.
        static bool registered = false;
        if (registered) return;
        registered = true;
        registerControlComponents(componentTypes());
        registerUiComponents(componentTypes());
        registerWorldComponents(componentTypes());
        testing::registerHumanStandIn();
    }
    void SetUp() override {
        // Comes before the manager is stored below, as restoring the defaults afterwards could
        // drop it again.
        GlobalSetting::restoreClassDefaults();
        decals = &scene.create("Decals").add<DecalManager>();
        GlobalSetting::decalManager = decals->ref<DecalManager>();
        menu = &scene.create("Clear Menu").add<ClearButtons>();
    }
    void TearDown() override { GlobalSetting::restoreClassDefaults(); }

    Object& root(const char* name, const char* tag = "", bool body = false) {
        // Every box is put at the origin. They overlap, which does not matter while no physics
        // frame runs.
        Object& o = body ? box({0, 0}) : scene.create(name);
        o.name = name;
        o.tag = tag;
        return o;
    }
    /// A human: its root tagged "Ragdoll" with the head as first child, and one more part under the head.
    Object& human(const char* name, float headHealth, float legHealth = 100) {
        Object& r = root(name, "Ragdoll");
        Object& head = scene.create("Head", r.ref());
        Object& leg = scene.create("Leg", head.ref());
        setHealth(head, headHealth);
        setHealth(leg, legHealth);
        return r;
    }
    // Adds a new body part on each call, so call it once per object.
    static void setHealth(Object& part, float health) { testing::addStillBodyPart(part).health = health; }
    /// Ends the frame and tells which of the named objects are left.
    std::vector<std::string> leftAfterFrame(const std::vector<const char*>& names) {
        std::vector<Ref<Object>> refs;
        // A name that is not found gives an empty reference and counts as gone, so a misspelt name
        // looks like a removed object.
        for (const char* n : names) refs.push_back(scene.findByName(n));
        scene.flushDestruction();
        std::vector<std::string> left;
        // Keeps the order of the names passed in, so the expected lists must follow it.
        for (size_t i = 0; i < refs.size(); ++i)
            if (refs[i]) left.push_back(names[i]);
        return left;
    }

    /// A decal as the manager lists it, on an object of its own.
    Ref<Object> paintDecal() {
        Object& decal = scene.create("Decal");
        // The manager wipes what is in this list; a decal that is only in the scene would stay.
        decals->decalGameObjects.push_back(decal.ref());
        return decal.ref();
    }

    // Both are owned by the scene; these pointers only borrow them.
    DecalManager* decals = nullptr;
    ClearButtons* menu = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(ClearButtonsTest, ClearEverythingRemovesBodiesHumansAndContainersButKeepsBoundsEasterEggAndMap) {
    root("Crate", "", true);
    // An object tagged Untagged is cleared like one with an empty tag.
    root("Ball", "Untagged", true);
    human("Human", 100);
    root("Box Of Things", "Container");
    root("Floor", "Bound", true);
    root("Egg", "EasterEgg", true);
    Object& map = root("Map");
    // Has a body but hangs under the map, and only top-level objects are cleared.
    scene.create("Spinner", map.ref()).add<RigidBody>();
    Object& stored = root("Stored", "", true);
    stored.setActive(false);
    const Ref<Object> storedRef = stored.ref();
    const Ref<Object> decal = paintDecal();

    menu->ClearEverything();
    EXPECT_EQ(leftAfterFrame({"Crate", "Ball", "Human", "Box Of Things", "Floor", "Egg", "Map", "Spinner"}),
              (Names{"Floor", "Egg", "Map", "Spinner"}));
    EXPECT_TRUE(storedRef) << "an inactive root is not visited";
    EXPECT_FALSE(decal);
    EXPECT_TRUE(scene.findByName("Clear Menu"));
}

TEST_F(ClearButtonsTest, EachClearRemovesOnlyItsKind) {
    struct Case {
        const char* what;
        void (*clear)(ClearButtons&);
        Names left;
        bool wipesDecals;
    } cases[] = {
        {"living", [](ClearButtons& m) { m.ClearLiving(); }, {"Crate", "Gib"}, false},
        {"gibs", [](ClearButtons& m) { m.ClearGibs(); }, {"Crate", "Alive", "Dead", "Limping"}, false},
        {"corpses", [](ClearButtons& m) { m.ClearCorpses(); }, {"Crate", "Gib", "Alive", "Limping"}, false},
        {"decals", [](ClearButtons& m) { m.ClearDecals(); }, {"Crate", "Gib", "Alive", "Dead", "Limping"}, true},
    };
    // Clearing the living takes every human, the dead one included, while clearing corpses takes
    // only the dead one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        root("Crate", "", true);
        root("Gib", "Gib", true);
        human("Alive", 100);
        human("Dead", 0, 0);
        human("Limping", 30, 0);  // a dead leg under a living head is no corpse
        const Ref<Object> decal = paintDecal();
        c.clear(*menu);
        EXPECT_EQ(leftAfterFrame({"Crate", "Gib", "Alive", "Dead", "Limping"}), c.left);
        EXPECT_EQ(!decal, c.wipesDecals);
        // Three of the four cases leave the decal behind.
        if (decal) decal->destroy();
        // Each case must start from an empty stage; a survivor with the same name could be found
        // in place of the new object.
        for (const char* n : {"Crate", "Gib", "Alive", "Dead", "Limping"})
            if (auto o = scene.findByName(n)) o->destroy();
        scene.flushDestruction();
    }
}

TEST_F(ClearButtonsTest, BuildsALabelledButtonPerEntryThatRunsItsActionsAndThenHangsBelowItsPlace) {
    Object& preset = scene.createTemplate("Entry");
    preset.add<Rect>();
    preset.add<Button>();
    // Differs from the 1 expected of the built buttons, so the test sees that the menu sets their
    // scale itself.
    preset.setLocalScale(glm::vec3(3));
    scene.create("Label", preset.ref()).add<UiText>();

    Object& list = scene.create("List");
    list.add<Rect>().setSize({200, 120});
    list.setPosition(glm::vec3(10, 500, 0));
    ClearButtons& clearing = list.add<ClearButtons>();
    clearing.buttonPreset = Template{preset.ref()};
    for (const char* name : {"Decals", "Nothing"}) {
        ClearButton entry;
        entry.name = name;
        // The other entry has no calls, and clicking its button must simply do nothing.
        if (entry.name == "Decals") entry.func.calls.push_back({decals->objectRef(), "", "KillDecals", {}});
        clearing.buttons.push_back(entry);
    }

    const Ref<Object> decal = paintDecal();
    // Long enough to build the buttons, but 0.005 s is still short of the 0.01 s after which the
    // list moves.
    frames(1, 0.005f);
    ASSERT_EQ(list.childCount(), 2u);
    EXPECT_EQ(list.child(0)->name, "Decals");
    EXPECT_EQ(list.child(1)->name, "Nothing");
    EXPECT_EQ(list.child(0)->findChild("Label")->get<UiText>()->text, "Decals");
    EXPECT_EQ(list.child(0)->localScale(), glm::vec3(1));
    list.child(0)->get<Button>()->click();
    list.child(1)->get<Button>()->click();
    scene.flushDestruction();
    EXPECT_FALSE(decal);
    EXPECT_EQ(list.position().y, 500) << "not before 0.01 s of real time";

    frames(1, 0.01f);
    // The list has moved down by its own height once 0.015 s have passed: 500 - 120 = 380.
    EXPECT_EQ(list.position().y, 380);
}

}  // namespace
}  // namespace ka
