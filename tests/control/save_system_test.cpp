// Contraption files: what a save writes comes back where it was, and a bad file is refused without leaving anything.
#include <cmath>

#include "control/catalogue_holder.h"
#include "control/save_system.h"
#include "humans/head.h"
#include "humans/human_controller.h"
#include "humans/medical_item.h"
#include "interface/show_debug_text.h"
#include "joints/constraint_controller.h"
#include "machines/motor_wheel.h"
#include "machines/thruster.h"
#include "platform/physics/joint.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/files.h"
#include "platform/ui/ui_text.h"
#include "save_fixture.h"
#include "world/properties.h"
#include "world/self_destroy_on_enable.h"

namespace ka::test {
namespace {

// The saved text is searched as raw characters instead of being parsed, because key order, number
// form and the missing line break are what the test pins down. The slash in "My/Crate" is dropped,
// so the file and its catalogue entry are both called MyCrate.
TEST_F(SaveSystemTest, FileKeepsTheKeysInOrderOnOneLine) {
    Object& crate = place("Crate", {1, 2});
    ASSERT_TRUE(saves().SaveSelection({crate.ref()}, "My/Crate"));
    const auto text = readFile(dataFolder() / "Saves" / "MyCrate.zuvsave", 1 << 24);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->find('\n'), std::string::npos);
    // Saving again under the name replaces the file and its one catalogue entry.
    ASSERT_TRUE(saves().SaveSelection({crate.ref()}, "MyCrate"));
    // Saved contraptions are listed in the last category of the last list, so both back() calls
    // depend on the saves category staying at the end.
    const auto& listed = SpawnButtonsList::localSpawnButtonList->back().category.back().buttons;
    // Two saves under the one name must give a count of 1. A save that appended without looking
    // for the existing entry would give 2.
    EXPECT_EQ(std::count_if(listed.begin(), listed.end(),
                            [](const SpawnButton& b) { return b.name == "MyCrate" && b.path == "MyCrate.zuvsave"; }),
              1);
    // Whole numbers are expected without a fraction, 64 and not 64.0. The crate stands at (1, 2)
    // but its saved position is 0, 0, 0, since a position is kept relative to the centre of the
    // selection and a lone object is its own centre.
    const char* keys[] = {"\"icon\":[",
                          "\"iconSize\":{\"x\":64,\"y\":64}",
                          "\"saveObjectContainers\":[",
                          "\"saveObjects\":{\"objectId\":0,\"modedObjectId\":\"\",\"localId\":0,"
                          "\"position\":{\"x\":0,\"y\":0,\"z\":0}",
                          "\"color\":{\"x\":0,\"y\":0,\"z\":0,\"w\":0}",
                          "\"collisionIgnores\":[]",
                          "\"saveObjectChildren\":["};
    // The search for each key starts where the previous one was found, which is what checks the
    // order. A missing key leaves this position alone, so the remaining keys are still checked
    // from the last good place.
    size_t at = 0;
    for (const char* key : keys) {
        const size_t found = text->find(key, at);
        EXPECT_NE(found, std::string::npos) << key;
        if (found != std::string::npos) at = found;
    }
}

// Saves a crate and a plank joined by a rod, with a rope from the plank to the world, then loads
// the same file twice, plain and mirrored. The settings chosen differ from object to object, so a
// value restored to the wrong one shows up.
TEST_F(SaveSystemTest, ObjectsAndJointsComeBackAtAnotherPlaceAndMirrored) {
    Object& a = place("Crate", {0, 0}, 30);
    Object& b = place("Plank", {3, 0});
    a.setLocalScale({1.5f, 0.75f, 1});
    a.get<Properties>()->Freeze();
    b.get<Properties>()->gravity = false;
    frames(2);
    jointTool().AddConstraint(a.ref(), b.ref(), {0.2f, 0.1f}, int(JointKind::Rod), {-0.3f, 0}, {0, 0}, true, 2.5f);
    // The rope ends on the shared world body instead of a saved object. Its end at x 3.4 lies to
    // the side of the plank's centre at x 3, so mirroring has an offset to turn round.
    jointTool().AddConstraint(b.ref(), GlobalSetting::defaultConstraintBody, {0.4f, 0}, int(JointKind::Rope), {3.4f, 4},
                              {0, 0}, true, 4);
    frames(1);
    // The rod is saved with the length it holds now, not the one it was made with.
    ASSERT_EQ(a.get<Properties>()->constraints.size(), 1u);
    auto* rodJoint = dynamic_cast<DistanceJoint*>(a.get<Properties>()->constraints[0].joint.get());
    ASSERT_TRUE(rodJoint);
    // 3.25 differs from the 2.5 given when the rod was made, so the check after loading can tell
    // the joint's current length from the original one.
    rodJoint->setDistance(3.25f);
    // The rope's end on the world stays where it was relative to the plank.
    const Joint* rope = b.get<Properties>()->constraints.at(0).joint.get();
    ASSERT_TRUE(rope);
    // The offset is taken while the plank and its joint still exist; both are gone before the loop
    // compares against it.
    const glm::vec2 worldEnd = rope->worldConnectedAnchor() - b.position2();
    ASSERT_TRUE(saves().SaveSelection({a.ref(), b.ref()}, "Pair"));
    // With the originals destroyed before loading, the joints checked below cannot be leaning on
    // the old objects.
    a.destroy();
    b.destroy();
    frames(1);

    for (const bool flipped : {false, true}) {
        SCOPED_TRACE(flipped);
        // Loaded objects come back in the order of the selection, so made[0] is the crate and
        // made[1] the plank.
        const auto made = loadInto("Pair.zuvsave", {20, 5}, flipped);
        ASSERT_EQ(made.size(), 2u);
        // Plain, the crate is expected at x 20 - 1.5 = 18.5 and the plank at 21.5. Flipped, the
        // two values change places.
        const float sign = flipped ? -1.0f : 1.0f;
        const Object& na = *made[0];
        const Object& nb = *made[1];
        // The pair's centre is at (1.5, 0): each object keeps its offset from it, mirrored when flipped.
        EXPECT_NEAR(na.position().x, 20 - 1.5f * sign, 1e-3f);
        EXPECT_NEAR(nb.position().x, 20 + 1.5f * sign, 1e-3f);
        // The absolute value is compared because a mirrored object may carry a negative x scale;
        // the size itself must survive either way.
        EXPECT_NEAR(std::fabs(na.lossyScale().x), 1.5f, 1e-4f);
        EXPECT_TRUE(na.get<Properties>()->freezed);
        EXPECT_FALSE(nb.get<Properties>()->gravity);
        ASSERT_EQ(na.get<Properties>()->constraints.size(), 1u);
        const Constraint& rod = na.get<Properties>()->constraints[0];
        EXPECT_EQ(rod.constraintId, int(JointKind::Rod));
        // The rod must end on the newly made plank, which shows that the link stored in the file
        // was resolved among the objects of this load.
        EXPECT_EQ(rod.endObject, made[1]);
        EXPECT_NEAR(rod.distance, 3.25f, 1e-4f);
        ASSERT_EQ(nb.get<Properties>()->constraints.size(), 1u);
        // The world body is not part of the selection, so the loaded rope has to be tied to the
        // running game's own shared body.
        EXPECT_EQ(nb.get<Properties>()->constraints[0].endObject, GlobalSetting::defaultConstraintBody);
        // Mirrored, the end is mirrored about the plank.
        const Joint* back = nb.get<Properties>()->constraints[0].joint.get();
        ASSERT_TRUE(back);
        const glm::vec2 end = back->worldConnectedAnchor() - nb.position2();
        // The x offset changes sign in the flipped pass while y stays the same in both.
        EXPECT_NEAR(end.x, sign * worldEnd.x, 0.05f);
        EXPECT_NEAR(end.y, worldEnd.y, 0.05f);
        // The first pair is removed before the second pass, so the two loads do not meet at the
        // same spot.
        for (const auto& o : made) o->destroy();
        frames(1);
    }
    EXPECT_EQ(errorLines(), 0);
}

// Overwrites an existing save while the final rename is made to fail, then checks the return
// value, the bytes on disk, the log and the message on screen.
TEST_F(SaveSystemTest, AFailedWriteTellsThePlayerAndKeepsTheOlderFile) {
    Object& crate = place("Crate", {0, 0});
    ASSERT_TRUE(saves().SaveSelection({crate.ref()}, "Keep"));
    const auto before = readFile(dataFolder() / "Saves" / "Keep.zuvsave", 1 << 24);
    // The plank makes the second selection differ from the first. Saving the same crate again
    // could produce the same bytes and hide an overwrite.
    Object& plank = place("Plank", {2, 0});
    injectWriteFault(WriteFault::Rename);
    EXPECT_FALSE(saves().SaveSelection({crate.ref(), plank.ref()}, "Keep"));
    // The fault is switched off by hand. The check before it is an EXPECT, which carries on after
    // a failure, so this reset is reached even if the save wrongly succeeds.
    injectWriteFault(WriteFault::None);
    EXPECT_EQ(readFile(dataFolder() / "Saves" / "Keep.zuvsave", 1 << 24), before);
    EXPECT_GE(log->count(LogLevel::Error), 1);
    const Ref<ShowDebugText> strip = scene().findFirst<ShowDebugText>();
    ASSERT_TRUE(strip) << "the playground has a message strip";
    // A strip without a text mesh gives an empty string, so the check below fails with a message
    // instead of following a null reference.
    const std::string told = strip->textMesh ? strip->textMesh->text : std::string();
    EXPECT_NE(told.find("\"Keep\" could not be saved"), std::string::npos) << told;
}

// Each case damages one good save in one way and loads it. A refusal must return false, add no
// root object and leave the file on disk as it was.
TEST_F(SaveSystemTest, BadFilesAreRefusedAndLeaveNothing) {
    Object& a = place("Crate", {0, 0});
    Object& b = place("Plank", {2, 0});
    // The human supplies the body part data and pictures that some of the cases damage.
    Object& h = place("Human", {5, 0});
    frames(1);
    // The rope puts a joint into the text, so the case with a joint kind out of range has a
    // "constraintId":2 to change.
    jointTool().AddConstraint(a.ref(), b.ref(), {0, 0}, int(JointKind::Rope), {0, 0}, {0, 0}, true, 2);
    const std::string good = saveFileText(saves().Build({a.ref(), b.ref(), h.ref()}));
    a.destroy();
    b.destroy();
    h.destroy();
    frames(1);
    // Changes the first match only and works on a copy, so the cases stay independent. If the
    // searched text is absent the expectation fails, which exposes a case that no longer damages
    // anything after a change of format.
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        const size_t at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? t : t.replace(at, from.size(), to);
    };
    // The edits keep the text around them well formed where the value itself is under test. The
    // position case turns "x":0 into "x":1e30,"q":0, and the body part case moves the old list
    // under "spare". The deep nesting of 100000 brackets is aimed at parsers that recurse once per
    // level and could run out of stack.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"cut short", good.substr(0, good.size() / 2)},
        {"nested deep", std::string(100000, '[') + std::string(100000, ']')},
        {"not an object", "[1,2,3]"},
        {"wrong type", replaced("\"objectId\":0", "\"objectId\":\"crate\"")},
        {"index out of range", replaced("\"objectId\":0", "\"objectId\":99999")},
        {"negative index", replaced("\"objectId\":0", "\"objectId\":-7")},
        {"joint kind out of range", replaced("\"constraintId\":2", "\"constraintId\":77")},
        {"absurd position", replaced("\"position\":{\"x\":", "\"position\":{\"x\":1e30,\"q\":")},
        {"zero scale", replaced("\"scale\":{\"x\":1", "\"scale\":{\"x\":0")},
        {"missing body part data", replaced("\"humanData\":[{", "\"humanData\":[],\"spare\":[{")},
        {"body part picture cut short", replaced("\"texture\":[137,80", "\"texture\":[137,")},
        {"missing mod", replaced("\"modedObjectId\":\"\"", "\"modedObjectId\":\"nobody\"")},
    };
    // Counted after the originals are gone and a frame has run, so the number is a steady baseline
    // for every case.
    const size_t roots = rootCount();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(writeFileAtomic(dataFolder() / "Saves" / "Bad.zuvsave", c.text));
        EXPECT_FALSE(saves().Load("Bad.zuvsave", false, {5, 5, 0}, false));
        // A frame runs before counting, so objects that a refused load created or was still
        // removing have had time to settle.
        frames(1);
        EXPECT_EQ(rootCount(), roots);
        // A refused file must be neither deleted nor rewritten, so the player's data survives the
        // failed load.
        EXPECT_EQ(readFile(dataFolder() / "Saves" / "Bad.zuvsave", 1 << 24), c.text);
    }
    // Only exceptions are ruled out here. Ordinary error lines are allowed, since a refusal may
    // well be logged.
    EXPECT_EQ(log->count(LogLevel::Exception), 0);
}

}  // namespace
}  // namespace ka::test

namespace ka::test {
namespace {

// Gives several body parts distinct states, saves the human with a crate and compares the loaded
// parts with the originals index by index. That works because both lists are gathered from the
// hierarchy in the same order.
TEST_F(SaveSystemTest, AWoundedDressedHumanComesBackAsItWas) {
    Object& human = place("Human", {0, 0});
    Object& crate = place("Crate", {4, 0});
    frames(2);
    auto parts = human.getAllInChildren<HumanController>();
    ASSERT_GE(parts.size(), 14u);
    HumanController& head = *parts[0];
    HumanController& limb = *parts[5];
    // A bandage on the limb: it healed once when put on, and must not heal again when loaded.
    Object& bandage = place("Bandage", {0, 3});
    bandage.get<Bandage>()->WearToObj(limb.object().ref(), false);
    // One taken off again: it must not come back.
    HumanController& other = *parts[8];
    Object& removed = place("Bandage", {0, 4});
    removed.get<Bandage>()->WearToObj(other.object().ref(), false);
    // Counted while the second bandage is still worn. It is taken off on the next line, so the
    // loaded part must have one item fewer.
    const size_t otherClothes = other.clothesIds.size();
    removed.get<Bandage>()->TakeOff();
    head.health = 40;
    limb.blood = 25;
    limb.infected = true;
    head.headScript->integrity = 700;
    head.headScript->color = {0.1f, 0.6f, 0.2f, 1};
    // Read after the bandage has done its healing. If loading put the bandage on through the same
    // healing path, the restored health would differ from this value.
    const float limbHealth = limb.health;
    const size_t limbClothes = limb.clothesIds.size();
    ASSERT_EQ(limbClothes, 1u);
    frames(1);
    // A part in the middle of an infection wave is immortal only until the wave ends.
    HumanController& waved = *parts[3];
    // A multiplier other than the resting one marks the part as being inside a wave. The loaded
    // part must then be mortal and infected, although its infected flag is not set here.
    waved.onInfectMultiply = 1.5f;
    waved.isImmortal = true;
    ASSERT_TRUE(saves().SaveSelection({human.ref(), crate.ref()}, "Patient"));
    human.destroy();
    crate.destroy();
    // The bandage was not in the selection and is destroyed with the rest, so the clothing found
    // after loading has to come from the limb's own saved data.
    bandage.destroy();
    frames(1);

    const auto made = loadInto("Patient.zuvsave", {10, 0}, false);
    ASSERT_EQ(made.size(), 2u);
    auto back = made[0]->getAllInChildren<HumanController>();
    ASSERT_EQ(back.size(), parts.size());
    EXPECT_FLOAT_EQ(back[0]->health, 40);
    EXPECT_FLOAT_EQ(back[0]->headScript->integrity, 700);
    EXPECT_NEAR(back[0]->headScript->color.g, 0.6f, 1e-5f);
    EXPECT_FLOAT_EQ(back[5]->blood, 25);
    EXPECT_TRUE(back[5]->infected);
    EXPECT_FALSE(back[3]->isImmortal);
    EXPECT_TRUE(back[3]->infected);
    EXPECT_FLOAT_EQ(back[5]->health, limbHealth);
    EXPECT_EQ(back[5]->clothesIds.size(), limbClothes);
    EXPECT_EQ(back[8]->clothesIds.size(), otherClothes - 1);
    EXPECT_EQ(errorLines(), 0);
}

}  // namespace
}  // namespace ka::test

namespace ka::test {
namespace {

// Sets values on a motor wheel and a thruster and expects the same values after a save and a load.
// The components are looked up among children, as they need not sit on the root.
TEST_F(SaveSystemTest, MachinesKeepTheirSettings) {
    Object& wheel = place("Motor Wheel", {0, 0});
    Object& thruster = place("Thruster", {3, 0});
    frames(1);
    auto* motor = wheel.getInChildren<MotorWheel>().get();
    auto* push = thruster.getInChildren<Thruster>().get();
    // Both lookups are checked before the raw pointers are written through.
    ASSERT_TRUE(motor && push);
    motor->torque = 33;
    motor->isReversed = 0;
    motor->activationInput = 1;
    push->force = 7.5f;
    ASSERT_TRUE(saves().SaveSelection({wheel.ref(), thruster.ref()}, "Machines"));
    wheel.destroy();
    thruster.destroy();
    frames(1);
    const auto made = loadInto("Machines.zuvsave", {0, 4}, false);
    ASSERT_EQ(made.size(), 2u);
    auto back = made[0]->getInChildren<MotorWheel>();
    ASSERT_TRUE(back);
    EXPECT_FLOAT_EQ(back->torque, 33);
    EXPECT_EQ(back->isReversed, 0);
    EXPECT_FLOAT_EQ(back->activationInput, 1);
    ASSERT_TRUE(made[1]->getInChildren<Thruster>());
    EXPECT_FLOAT_EQ(made[1]->getInChildren<Thruster>()->force, 7.5f);
}

}  // namespace
}  // namespace ka::test

namespace ka::test {
namespace {

// Loads the same crate file with the mod field set first to the mod's id and then to its name.
// Either must lead to the mod's object.
TEST_F(SaveSystemTest, AModRootIsFoundByItsIdOrElseByItsFileName) {
    Object& crate = place("Crate", {0, 0});
    const std::string good = saveFileText(saves().Build({crate.ref()}));
    crate.destroy();
    ModedObject mod;
    mod.name = "Barrel";
    mod.id = "b-17";
    // The mod borrows the template at index 1, while the file still carries the crate's objectId
    // of 0. A loader that ignored the mod field would therefore build a crate and fail the name
    // check.
    mod.Object = saves().objectsIDs[1].object;
    SpawnButtonsList::modedObjects = {mod};
    for (const char* stored : {"b-17", "Barrel"}) {
        SCOPED_TRACE(stored);
        std::string text = good;
        const std::string from = "\"modedObjectId\":\"\"";
        text.replace(text.find(from), from.size(), "\"modedObjectId\":\"" + std::string(stored) + "\"");
        auto file = parseSaveFile(text);
        ASSERT_TRUE(file);
        const Ref<Object> container = saves().LoadContainer(std::move(*file), true, {0, 0, 0}, false);
        ASSERT_TRUE(container);
        ASSERT_EQ(container->childCount(), 1u);
        // rfind with position 0 tests for a prefix, so a suffix added to the name of an
        // instantiated object does no harm.
        EXPECT_EQ(container->child(0)->name.rfind(mod.Object->name, 0), 0u);
        container->get<SelfDestroyOnEnable>()->SelfDestroy();
    }
    // The mod list is static and outlives this test, so it is emptied for the tests that follow.
    SpawnButtonsList::modedObjects.clear();
}

}  // namespace
}  // namespace ka::test

namespace ka::test {
namespace {

// Breaks the path of one body part and checks that its slot stays, empty. If the slot were
// dropped, part 3 would move to index 2 and stored indices after it would point at the wrong
// objects.
TEST_F(SaveSystemTest, ASkippedPartKeepsItsPlaceSoLaterIndicesStillMeanTheirObjects) {
    Object& human = place("Human", {0, 0});
    frames(1);
    auto file = saves().Build({human.ref()});
    human.destroy();
    ASSERT_EQ(file.saveObjectContainers.size(), 1u);
    auto& parts = file.saveObjectContainers[0].saveObjectChildren;
    ASSERT_GT(parts.size(), 4u);
    parts[2].childIndex.push_back(99);  // a path that runs past the template's children
    // Names are collected in file order, so names[i] is what saveIds[i] should hold.
    const std::vector<std::string> names = [&] {
        std::vector<std::string> out;
        for (const auto& d : parts) out.push_back(d.childName);
        return out;
    }();
    const Ref<Object> container = saves().LoadContainer(file, true, {0, 0, 0}, false);
    ASSERT_TRUE(container);
    const auto& ids = saves().saveIds;
    ASSERT_EQ(ids.size(), names.size());  // the human's root has no state of its own, so parts start at 0
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        if (i == 2) {
            // The part that could not be found leaves a null reference in its slot, and code that
            // reads saveIds has to expect that.
            EXPECT_FALSE(ids[i]);
        } else {
            ASSERT_TRUE(ids[i]);
            EXPECT_EQ(ids[i]->name, names[i]);
        }
    }
    container->get<SelfDestroyOnEnable>()->SelfDestroy();
}

}  // namespace
}  // namespace ka::test
