/*
 * Drives the object menu with simulated fingers on a scene built in code, then checks what its
 * actions did to the objects. The fixture makes the menu, entry, clipboard and gizmo templates and
 * hands the menu to the touch controller; a test places crates, fills the controller's selection,
 * opens a menu by a long press and calls an action on it directly. The result hangs on state set
 * before that call: the selection, the menu's trg and origin, and the static resizer. Closing
 * takes a number of frames, so tests step the game before they expect a menu or gizmo to be gone.
 */
#include "control/context_menu.h"

#include "control/resize_gizmo.h"
#include "control/spawner.h"
#include "platform/physics/joint.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_text.h"
#include "tests/control/touch_fixture.h"
#include "tests/support/human_stand_in.h"
#include "world/rigid_body_data.h"

namespace ka::test {
namespace {

/// Stands in for a machine's wheel until the machines exist: its brake and direction.
struct StandInWheel : Component {
    int useBrake = 0;
    int isReversed = 1;
    static void describe(Describe<StandInWheel>& d) {
        d.field("useBrake", &StandInWheel::useBrake);
        d.field("isReversed", &StandInWheel::isReversed);
    }
};

struct ContextMenus : TouchControlTest {
    // This hides the base fixture's static method of the same name, so the base setup runs only
    // because it is called here.
    static void SetUpTestSuite() {
        TouchControlTest::SetUpTestSuite();
        testing::registerHumanStandIn();
        if (!componentTypes().find("MotorWheel")) componentTypes().add<StandInWheel>("MotorWheel");
    }

    ContextMenus() {
        Object& entryTemplate = scene.createTemplate("Entry");
        entryTemplate.add<Rect>().setSizeDelta({0, ContextMenu::rowHeight});
        entryTemplate.add<Button>();
        // The label has to stay the entry's first child, since label() reads the text through
        // child(0).
        Object& label = scene.create("Label", entryTemplate.ref());
        label.add<UiText>();
        label.add<ToggleText>();

        Object& menuTemplate = scene.createTemplate("Menu");
        menuTemplate.tag = ContextMenu::tag;
        menuTemplate.add<Rect>().setSizeDelta({560, 580});
        ContextMenu& menu = menuTemplate.add<ContextMenu>();
        Object& list = scene.create("List", menuTemplate.ref());
        list.add<Rect>();
        scene.create("Content", list.ref()).add<Rect>();
        menu.defaultButton = Template{entryTemplate.ref()};
        menu.copyContainer = Template{scene.createTemplate("Clipboard").ref()};
        menu.copyContainer.object->add<CopyContainerRemover>();
        Object& gizmo = scene.createTemplate("Gizmo");
        gizmo.add<Rect>();
        gizmo.add<SetUIObjectPos>();
        menu.resizeCross = Template{gizmo.ref()};
        // Six entries against a menu 580 high: with rows of 145 only four fit, which is what the
        // size test relies on.
        for (const char* name : {"Copy", "Freeze", "Gravity", "Parent", "Resize", "Remove"})
            menu.buttons.push_back(record(menuTemplate, name));
        // Fire, living and wheel entries are kept out of the common list, because they are
        // expected only on objects they apply to.
        menu.IgniteButton = record(menuTemplate, "Ignite");
        menu.buttonsForLiving = {record(menuTemplate, "Sit")};
        menu.buttonsForWheels = {record(menuTemplate, "EngageBreaks")};
        // This points at the menu on the template, not at an opened one, so changing its buttons
        // affects the menus opened afterwards.
        menu_ = &menu;
        controller->menu = Template{menuTemplate.ref()};
        controller->selectedContainer = Template{scene.createTemplate("Selection").ref()};
    }

    /// A weightless crate with state, floating where it is put.
    Object& thing(glm::vec2 at) {
        Object& o = crate(at);
        // Starting without gravity also gives the switch test its known state: the first Gravity
        // call has to turn it on.
        o.add<Properties>().gravity = false;
        return o;
    }

    /// An entry that runs the menu's method of its name and, for the switches, its state check.
    static MenuButton record(Object& menu, const std::string& name) {
        // The two texts tell the states apart: "Freeze" shows as "Freeze on" or "Freeze off".
        MenuButton b{name, name + " on", name + " off", {}, {}};
        b.func.calls.push_back({menu.ref(), "ContextMenu", name, {}});
        // Copy, Remove and Sit have no state to show and get no check. For the rest the method
        // name is derived, so "Freeze" calls "FreezeCheck".
        if (name != "Copy" && name != "Remove" && name != "Sit")
            b.checkFunc.calls.push_back({menu.ref(), "ContextMenu", name + "Check", {}});
        return b;
    }

    /// Opens the menu on the object under a world point by a long press, and lifts the finger.
    ContextMenu& openOn(glm::vec2 at) {
        // Older menus may still be shrinking in the scene, so the new one is recognised by its
        // absence from this list.
        const auto before = scene.findAll<ContextMenu>();
        down(1, at);
        // The finger rests for fifteen frames, long enough for the press to count as a long one.
        frames(15);
        up(1);
        frame();
        ContextMenu* newest = nullptr;
        for (const auto& menu : scene.findAll<ContextMenu>())
            if (std::find(before.begin(), before.end(), menu) == before.end() && !menu->object().destroyed())
                newest = menu.get();
        // There is no menu to return a reference to, so the test ends here with an exception that
        // the test framework reports as a failure.
        if (!newest) throw std::runtime_error("no menu opened");
        return *newest;
    }
    // A missing entry gives "(none)", so a comparison fails with a readable text instead of
    // reading through null.
    static std::string label(const ContextMenu& menu, const char* entry) {
        const Object* made = menu.entry(entry);
        return made ? made->child(0)->get<UiText>()->text : "(none)";
    }
    // Replaces the whole selection without any touch; the order given is the order stored.
    void select(std::initializer_list<Object*> objects) {
        controller->selectedObjects.clear();
        for (Object* o : objects) controller->selectedObjects.push_back(o->ref());
    }

    ContextMenu* menu_ = nullptr;
};

TEST_F(ContextMenus, ItGrowsToFourRowsAtMostListsEveryEntryForWhatItIsOnAndShrinksAwayAfterAnAction) {
    Object& plain = thing({0, 0});
    // Without this the crate could offer Ignite, and the count of six below would be off.
    plain.get<Properties>()->canBurn = false;
    ContextMenu& menu = openOn({0, 0});
    frames(30);
    EXPECT_EQ(menu.get<Rect>()->size(), glm::vec2(560, 580));  // six base entries, four rows of 145
    EXPECT_EQ(menu.container->object().childCount(), 6u);
    EXPECT_EQ(menu.entry("Ignite"), nullptr);

    // A part of a human on a machine: the fire, living and wheel entries come too.
    Object& machine = thing({3, 0});
    // The wheel sits on a sibling of the part that is pressed, so EngageBreaks appears only if the
    // menu looks beyond the pressed object itself.
    addByName(*scene.create("Wheel", machine.ref()).ref(), "MotorWheel");
    Object& part = thing({3, 2});
    part.setParent(machine.ref());
    testing::addStillBodyPart(part);
    ContextMenu& second = openOn({3, 2});
    EXPECT_TRUE(menu.isClosing);  // a newer menu closes the older
    for (const char* name : {"Ignite", "Sit", "EngageBreaks"}) EXPECT_NE(second.entry(name), nullptr) << name;
    // Six base entries plus Ignite, Sit and EngageBreaks.
    EXPECT_EQ(second.container->object().childCount(), 9u);

    // Both menus are destroyed within the frames below, which leaves the references to them
    // unusable; a Ref turns false instead and can still be asked.
    const Ref<Object> first = menu.objectRef(), latest = second.objectRef();
    second.Copy();
    frames(30);
    EXPECT_FALSE(latest);
    EXPECT_FALSE(first);

    // Two entries need two rows, 2 * 145 = 290. The target size is known at once, so no frames are
    // needed for growing.
    menu_->buttons.resize(2);
    EXPECT_EQ(openOn({0, 0}).targetScale, glm::vec2(560, 290));
}

TEST_F(ContextMenus, AnyCameraMovementClosesItButWhileFollowingOnlyAJumpOfMoreThanAUnit) {
    Object& target = thing({0, 0});
    ContextMenu& still = openOn({0, 0});
    camera->object().setPosition(glm::vec3(0.01f, 0, -10));
    frame();
    EXPECT_TRUE(still.isClosing);

    // Following is set up before the press, so that the menu is opened with the camera already
    // bound to the target.
    controller->follow = true;
    controller->followGO = target.ref();
    ContextMenu& following = openOn({0, 0});
    // Half a unit in one frame stays under the limit of one, so the menu remains.
    camera->object().setPosition(camera->object().position() + glm::vec3(0.5f, 0, 0));
    frame();
    EXPECT_FALSE(following.isClosing);
    target.setPosition(glm::vec3(4, 0, 0));  // the camera follows it by more than a unit in a frame
    frames(2);
    EXPECT_TRUE(following.isClosing);
}

TEST_F(ContextMenus, AnEasterEggOrASecondFingerClosesTheMenuAtOnce) {
    // The menu still opens on this tag, but it is already closing when openOn returns.
    thing({0, 0}).tag = "EasterEgg";
    ContextMenu& menu = openOn({0, 0});
    EXPECT_TRUE(menu.isClosing);
    const Ref<Object> made = menu.objectRef();
    frames(30);
    EXPECT_FALSE(made);

    thing({3, 0});
    down(1, {3, 0});
    frame();
    // The second finger lands one frame after the first, well before the long press is complete.
    // The loop below accepts no menu as well as one that is closing.
    down(2, {6, 2});  // aiming or turning what the first finger holds
    frames(15);
    for (const auto& opened : scene.findAll<ContextMenu>()) EXPECT_TRUE(opened->isClosing);
    up(2);
    up(1);
    frame();
}

TEST_F(ContextMenus, AStateCheckShowsTheStateOnItsOwnEntryNotOnAnotherOfTheSameName) {
    Object& frozen = thing({0, 0});
    frozen.get<Properties>()->Freeze();
    thing({3, 0});
    // A search of the whole canvas by name could hit this object, which has no label, instead of
    // the menu's own entry.
    scene.create("Freeze", controller->mainCanvas);  // a catalogue button, say, of the same name
    ContextMenu& older = openOn({3, 0});
    ContextMenu& newer = openOn({0, 0});  // the older one is closing beside it
    EXPECT_TRUE(older.isClosing);
    // Both menus hold an entry called Freeze and stand in the scene together, so a mixed-up lookup
    // would show the frozen state on the wrong one.
    EXPECT_EQ(label(newer, "Freeze"), "Freeze on");
    EXPECT_EQ(label(older, "Freeze"), "Freeze off");
}

TEST_F(ContextMenus, ParentWeldsTheSelectionButNeverBelowItsOwnDescendantAndReleasingRestoresEachBody) {
    Object& base = thing({0, 0});
    Object& a = thing({1, 0});
    Object& b = thing({2, 0});
    // Masses 3 and 5 and a shifted centre differ from each other, so a mix-up or a loss on release
    // shows.
    a.get<RigidBody>()->setMass(3);
    a.get<RigidBody>()->setCenterOfMass({0.1f, 0});
    b.get<RigidBody>()->setMass(5);
    select({&a, &b});
    openOn({0, 0}).Parent();
    EXPECT_EQ(a.parentPtr(), &base);
    EXPECT_EQ(b.parentPtr(), &base);
    // A welded part gives up its own body; its values wait in RigidBodyData until it is released.
    EXPECT_FALSE(a.get<RigidBody>());
    ASSERT_TRUE(a.get<RigidBodyData>());

    // Pressing a welded part with its root selected: the root is not put below its own part.
    select({&base});
    ContextMenu& onPart = openOn({1, 0});
    EXPECT_EQ(onPart.trg.get(), &base);  // a welded part is held by its root
    // The press resolves to the root, so the part is put in as target by hand. Parenting base
    // under it would close a loop in the hierarchy.
    onPart.trg = a.ref();
    onPart.origin = base.ref();
    onPart.Parent();
    EXPECT_EQ(base.parentPtr(), nullptr);

    // Releasing both: each gets its own mass back, and its state acts on the new body.
    select({&a, &b});
    ContextMenu& release = openOn({1, 0});
    // The press finds the root again, so origin names the welded part that was touched.
    release.origin = a.ref();
    release.Parent();
    frame();
    EXPECT_NEAR(a.get<RigidBody>()->centerOfMass().x, 0.1f, 1e-5);
    for (auto [part, mass] : {std::pair{&a, 3.0f}, {&b, 5.0f}}) {
        EXPECT_EQ(part->parentPtr(), nullptr);
        ASSERT_TRUE(part->get<RigidBody>());
        EXPECT_FLOAT_EQ(part->get<RigidBody>()->mass(), mass);
        EXPECT_FALSE(part->get<RigidBodyData>());
        // Freezing through Properties must reach the body made on release, not the one that the
        // weld removed.
        part->get<Properties>()->Freeze();
        EXPECT_TRUE(part->get<RigidBody>()->fullyFrozen());
    }
}

TEST_F(ContextMenus, SwitchesActOnTheSelectionOnlyWhenItHoldsThePressedObject) {
    Object& pressed = thing({0, 0});
    Object& other = thing({2, 0});
    struct Case {
        const char* what;
        void (ContextMenu::*action)();
        bool (*on)(const Object&);
    };
    const Case cases[] = {
        {"freeze", &ContextMenu::Freeze, [](const Object& o) { return o.get<RigidBody>()->fullyFrozen(); }},
        {"gravity", &ContextMenu::Gravity, [](const Object& o) { return o.get<Properties>()->gravity; }},
        {"no-collide", &ContextMenu::NoCollide,
         [](const Object& o) { return o.layer() == ContextMenu::noCollideLayer; }},
    };
    for (const Case& c : cases) {
        // The pressed object is outside the selection, so it alone is switched on and the other
        // stays off.
        select({&other});
        (openOn({0, 0}).*c.action)();
        EXPECT_TRUE(c.on(pressed)) << c.what;
        EXPECT_FALSE(c.on(other)) << c.what << ": the selection does not hold the pressed object";
        // Now pressed is on and other is off. Both take the opposite of pressed, so both go off;
        // toggling each by itself would turn the other on.
        select({&pressed, &other});
        (openOn({0, 0}).*c.action)();  // all take the opposite of the pressed object's state
        EXPECT_FALSE(c.on(pressed)) << c.what;
        EXPECT_FALSE(c.on(other)) << c.what;
        (openOn({0, 0}).*c.action)();
        EXPECT_TRUE(c.on(pressed)) << c.what;
        EXPECT_TRUE(c.on(other)) << c.what;
        (openOn({0, 0}).*c.action)();
        // The fourth switch has turned both off again, so the next case starts from the same
        // state.
        frames(30);
    }
}

TEST_F(ContextMenus, BrakingASelectionGivesEveryMachineTheOppositeOfThePressedOnesState) {
    std::vector<Object*> machines;
    for (int i = 0; i < 3; ++i) {
        machines.push_back(&thing({2.0f * i, 0}));
        addByName(*machines.back(), "MotorWheel");
    }
    // A missing field reads as -1, which matches neither brake state.
    auto brake = [](const Object& o) { return readNumber(*lateComponent(o, "MotorWheel"), "useBrake").value_or(-1); };
    // Only the middle machine brakes, and it is the one pressed: 0, 1, 0 must become 0, 0, 0,
    // where separate toggling would give 1, 0, 1.
    writeNumber(*lateComponent(*machines[1], "MotorWheel"), "useBrake", 1);
    select({machines[0], machines[1], machines[2]});
    openOn({2, 0}).EngageBreaks();
    for (const Object* m : machines) EXPECT_EQ(brake(*m), 0);
    openOn({2, 0}).ReverseEngine();
    for (const Object* m : machines) EXPECT_EQ(readNumber(*lateComponent(*m, "MotorWheel"), "isReversed"), -1);
}

TEST_F(ContextMenus, CopyingASelectionLeavesNewCopiesInTheWorldWithTheirJointsAndTheOriginalsInTheClipboard) {
    Object& a = thing({0, 0});
    Object& b = thing({1, 0});
    HingeJoint& hinge = a.add<HingeJoint>();
    // The joint links two selected objects, so its copy has to be connected to the copy of b and
    // not to b.
    hinge.setConnectedBody(b.get<RigidBody>());
    select({&a, &b});
    openOn({0, 0}).Copy();
    EXPECT_TRUE(controller->selectedObjects.empty());
    EXPECT_FALSE(a.activeInHierarchy());  // in the clipboard now
    frames(2);

    std::vector<Object*> world;
    for (const auto& o : scene.findAll<Properties>())
        if (o->object().activeInHierarchy()) world.push_back(&o->object());
    ASSERT_EQ(world.size(), 2u);
    for (Object* o : world) {
        EXPECT_EQ(o->parentPtr(), nullptr);
        EXPECT_NE(o, &a);
        EXPECT_NE(o, &b);
    }
    // The copies are told apart by position, so the test does not depend on the order in which the
    // scene lists them.
    Object& copyA = glm::distance(world[0]->position2(), {0, 0}) < 0.01f ? *world[0] : *world[1];
    Object& copyB = &copyA == world[0] ? *world[1] : *world[0];
    EXPECT_NEAR(glm::distance(copyB.position2(), {1, 0}), 0, 1e-4);
    ASSERT_TRUE(copyA.get<HingeJoint>());
    EXPECT_EQ(copyA.get<HingeJoint>()->connectedBody(), copyB.get<RigidBody>());

    // A second copy replaces the clipboard.
    const Ref<Object> first = scene.findByName("CopyContainer");
    openOn(copyA.position2()).Copy();
    frame();
    EXPECT_FALSE(first);
    EXPECT_TRUE(scene.findByName("CopyContainer"));
}

TEST_F(ContextMenus, CopyingOnePartCopiesTheWholeHumanAtThatPart) {
    Object& root = scene.create("Human");
    Object& part = thing({2, 1});
    part.setParent(root.ref());
    testing::addStillBodyPart(part);
    openOn({2, 1}).Copy();
    frame();
    const Object* clipboard = scene.findByName("CopyContainer").get();
    ASSERT_TRUE(clipboard);
    // The copied human lies two levels down, below the container's first child.
    const Object& copy = *clipboard->child(0)->child(0);
    EXPECT_EQ(copy.childCount(), 1u);
    // The root was created without a position, yet its copy stands where the part was pressed.
    EXPECT_NEAR(glm::distance(copy.position2(), {2, 1}), 0, 1e-4);
    EXPECT_TRUE(part.activeInHierarchy());  // the original stays in the world
}

TEST_F(ContextMenus, RemovingDeletesTheSelectionOrTheWholeHumanOrOnlyATouchedJoint) {
    Object& pressed = thing({0, 0});
    Object& a = thing({2, 0});
    // Unlike the switches, Remove takes the selection even when the pressed object is not in it.
    select({&a});
    openOn({0, 0}).Remove();
    EXPECT_TRUE(a.destroyed());
    EXPECT_FALSE(pressed.destroyed());
    EXPECT_TRUE(controller->selectedObjects.empty());

    Object& human = scene.create("Human");
    Object& part = thing({3, 0});
    part.setParent(human.ref());
    testing::addStillBodyPart(part);
    openOn({3, 0}).Remove();
    EXPECT_TRUE(human.destroyed());

    Object& joint = thing({0, 2});
    joint.tag = "Constraint";
    ContextMenu& onJoint = openOn({0, 0});
    // The menu was opened on the crate; with a Constraint as origin and nothing selected, only
    // that object goes.
    onJoint.origin = joint.ref();
    onJoint.Remove();
    EXPECT_TRUE(joint.destroyed());
    EXPECT_FALSE(pressed.destroyed());
}

TEST_F(ContextMenus, MirroringASelectionFlipsItAboutTheFingerOnTheEntry) {
    Object& a = thing({1, 0});
    Object& b = thing({3, 0});
    select({&a, &b});
    ContextMenu& menu = openOn({1, 0});
    // The finger must still be down when Mirror runs, as its place is the axis: about x = 2, an
    // object at 1 goes to 3 and one at 3 goes to 1.
    down(2, {2, 0});  // the finger on the entry
    frame();
    menu.Mirror();
    up(2);
    frame();
    EXPECT_NEAR(a.position().x, 3, 1e-4);
    EXPECT_NEAR(b.position().x, 1, 1e-4);
    EXPECT_LT(a.lossyScale().x, 0);
    EXPECT_EQ(a.parentPtr(), nullptr);
}

TEST_F(ContextMenus, ResizeOpensTheGizmoOnItsObjectAndOnTheSameObjectClosesIt) {
    Object& a = thing({0, 0});
    Object& b = thing({3, 0});
    openOn({0, 0}).Resize();
    Object* gizmo = GlobalSetting::resizer.get();
    ASSERT_TRUE(gizmo);
    EXPECT_EQ(gizmo->get<SetUIObjectPos>()->trgObject.get(), &a);
    EXPECT_EQ(label(openOn({0, 0}), "Resize"), "Resize on");

    openOn({3, 0}).Resize();  // another object: the gizmo moves there
    // The old gizmo is not moved: it starts to close while a new one takes its place in the
    // setting.
    EXPECT_TRUE(gizmo->get<SetUIObjectPos>()->isDetroying);
    ASSERT_NE(GlobalSetting::resizer.get(), gizmo);
    EXPECT_EQ(GlobalSetting::resizer->get<SetUIObjectPos>()->trgObject.get(), &b);

    openOn({3, 0}).Resize();  // the same object: it closes
    // Closing is flagged at once, but the gizmo stays referenced until it has gone some frames
    // later.
    EXPECT_TRUE(GlobalSetting::resizer->get<SetUIObjectPos>()->isDetroying);
    frames(30);
    EXPECT_FALSE(GlobalSetting::resizer);
}

}  // namespace
}  // namespace ka::test
