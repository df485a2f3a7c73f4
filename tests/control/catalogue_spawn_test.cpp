// Spawning from the catalogue: every entry the catalogue lists spawns at the pointer, mirrored too, and lives; the
// catalogue index, the advertisement count, the first-use tutorials and the clipboard entry.
#include "control/catalogue_holder.h"
#include "control/save_system.h"
#include "control/scenes_transition_variables.h"
#include "interface/settings_data.h"
#include "interface/tutorial.h"
#include "tests/control/catalogue_fixture.h"
#include "world/properties.h"

namespace ka::test {
namespace {

/// Stands in for the advertisement service on the main camera.
struct AdRecorder : Component {
    int asked = 0;
    // Exposes ShowAd by name, the one way in for code that does not know this type.
    static void describe(Describe<AdRecorder>& d) { d.method("ShowAd", &AdRecorder::ShowAd); }
    void ShowAd() { ++asked; }
};

void flip(CatalogueTest& t) {
    // Revert toggles, so a single call leaves the menu mirrored and a second one brings it back.
    t.menu().Revert();
    t.frames(30);  // half a second, more than the flip takes
}

TEST_F(CatalogueTest, EveryEntrySpawnsAtThePointerUprightAndMirroredAndLivesFiveSeconds) {
    // On open grass, far enough apart that nothing touches, and low enough that nothing breaks as it lands.
    ScenesTransitionVariables::mapName = "Flatgrass";
    ASSERT_TRUE(engine->loadScene("Playground"));
    // The name is static and is read by the load above; left set, it would pick the map for later
    // loads too.
    ScenesTransitionVariables::mapName.clear();
    frames(2);
    constexpr float spacing = 2.5f, height = 1;
    const auto saves = GlobalSetting::saveSystem->get<SaveSystem>();
    std::vector<Ref<Object>> spawned;
    std::vector<std::string> names;
    float x = 2;
    for (bool mirrored : {false, true}) {
        if (mirrored) flip(*this);
        for (const CatalogueEntry& e : catalogueEntries()) {
            const auto button = catalogueButton(e.name);
            ASSERT_TRUE(button.spawner) << e.name;
            if (!button.spawner->GO) continue;  // the clipboard and saves: see their own tests
            // x grows before it is used, so the first entry stands at 4.5 and the next at 7. It is
            // not reset for the mirrored pass, which goes on to the right of the upright objects
            // instead of spawning on them.
            const glm::vec2 at(x += spacing, height);
            // No frame runs inside this call, so the position is checked before physics can move
            // the object.
            const auto made = spawnAt(e.name, at);
            ASSERT_EQ(made.size(), 1u) << e.name;
            const Object& o = *made[0];
            EXPECT_NEAR(o.position().x, at.x, 1e-3f) << e.name;
            EXPECT_NEAR(o.position().y, at.y, 1e-3f) << e.name;
            EXPECT_EQ(o.localScale().x, mirrored ? -1.0f : 1.0f) << e.name;
            if (auto p = o.get<Properties>()) {
                EXPECT_EQ(p->objectId, saves->indexOf(button.spawner->GO)) << e.name;
            }
            spawned.push_back(made[0]);
            names.push_back(e.name);
        }
    }
    // Counts both passes, so at least 20 entries must have spawned; an empty catalogue would
    // otherwise pass.
    EXPECT_GE(spawned.size(), 40u);
    // 300 frames of 1/60 s make the five seconds.
    frames(300);
    // A reference turns empty once its object is destroyed, so this finds whatever broke or was
    // removed meanwhile.
    for (size_t i = 0; i < spawned.size(); ++i) EXPECT_TRUE(spawned[i]) << names[i] << " is gone";
    EXPECT_EQ(errorLines(), 0);
    // The count above only says that something failed; this prints the text of each such line.
    for (const auto& line : log->lines())
        EXPECT_TRUE(line.level != LogLevel::Error && line.level != LogLevel::Exception) << line.text;
}

TEST_F(CatalogueTest, TheListOfIndicesBeginsCratePlankMetalBlockBallAndNamesEveryTemplateOnce) {
    const auto saves = GlobalSetting::saveSystem->get<SaveSystem>();
    const char* first[] = {"Crate", "Plank", "Metal Block", "Ball"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(saves->objectsIDs[size_t(i)].object->name, first[i]);
    for (size_t i = 0; i < saves->objectsIDs.size(); ++i) {
        // Were a template at both 3 and 7, indexOf could give only one of the two, and the other
        // position would fail.
        EXPECT_EQ(saves->indexOf(saves->objectsIDs[i].object), int(i)) << "listed twice";
        if (auto p = saves->objectsIDs[i].object->get<Properties>()) {
            // The index written on the template must equal its place in the list, so inserting an
            // entry in the middle puts every later authored index out of step.
            EXPECT_EQ(p->objectId, int(i)) << saves->objectsIDs[i].object->name << ": authored index";
        }
    }
}

TEST_F(CatalogueTest, EveryThirdSpawnAsksForAnAdvertisement) {
    // The type table outlives the test, so the type is added only if it is not there yet.
    if (!ComponentTypes::of<AdRecorder>()) componentTypes().add<AdRecorder>("AdRecorder");
    AdRecorder& ads = camera().object().add<AdRecorder>();
    const int expected[] = {0, 0, 1, 1, 1, 2};
    openPage("Misc");
    for (int spawn = 0; spawn < 6; ++spawn) {
        spawnAt("Crate", {10 + float(spawn), 8});
        EXPECT_EQ(ads.asked, expected[spawn]) << "after spawn " << spawn + 1;
    }
    // The counter does not keep the total of 6; it is back at 0 once the sixth spawn has asked.
    EXPECT_EQ(GlobalSetting::spawnedObjects, 0);
}

TEST_F(CatalogueTest, FirstSpawnsShowEachUnseenTutorialOnceWeaponOnlyForWeapons) {
    SettingsData& settings = *GlobalSetting::settings;
    const auto tutorialsShown = [&] {
        // Listed in the order in which a weapon's spawns bring them up; a plain entry starts at
        // the second.
        return std::vector<bool>{settings.weaponTutorial, settings.rotationTutorial, settings.contextTutorial,
                                 settings.selectTutorial};
    };
    const auto popups = [&] { return scene().findAll<Tutorial>().size(); };

    // A plain entry skips the weapon tutorial.
    spawnAt("Crate", {10, 8});
    EXPECT_EQ(tutorialsShown(), (std::vector<bool>{false, true, false, false}));

    // A weapon shows it first.
    Object& gun = scene().createTemplate("Stand-in Gun");
    gun.tag = "Weapon";
    gun.add<SpriteRenderer>();
    const auto crate = catalogueButton("Crate").spawner;
    // The spawner takes GO at the moment it spawns, so swapping it turns the crate entry into a
    // weapon.
    crate->GO = gun.ref();
    crate->Spawn();
    // The context tutorial was unseen as well, but one spawn shows one tutorial and the weapon's
    // goes first.
    EXPECT_EQ(tutorialsShown(), (std::vector<bool>{true, true, false, false}));
    crate->Spawn();
    crate->Spawn();
    EXPECT_EQ(tutorialsShown(), (std::vector<bool>{true, true, true, true}));
    frames(1);
    // The pop-ups stay in the scene, so all four are counted together.
    EXPECT_EQ(popups(), 4u) << "one pop-up a spawn";

    crate->Spawn();
    frames(1);
    EXPECT_EQ(popups(), 4u) << "all seen: no more";
}

TEST_F(CatalogueTest, TheClipboardEntrySpawnsNothingUntilACopyAndThenReleasesTheCopiedObjects) {
    EXPECT_TRUE(spawnAt("Copy", {10, 8}).empty());

    // A clipboard as the context menu makes one: an inactive first child holding the copied objects.
    Object& clipboard = scene().create("CopyContainer");
    clipboard.add<CopyContainerRemover>();
    Object& held = scene().create("Held", clipboard.ref());
    for (float dx : {0.0f, 1.0f})
        scene().instantiate(*scene().findTemplate("Crate"), glm::vec3(dx, 0, 0), 0, held.ref());
    held.setActive(false);
    menu().copy = clipboard.ref();
    menu().GetCopy();

    // Taken after the clipboard is built, so the crates it holds are not mistaken for released
    // ones.
    const auto before = scene().roots();
    setPointerWorld({12, 8});
    catalogueButton("Copy").spawner->Spawn();
    frames(2);
    const auto released = spawnedSince(before);
    ASSERT_EQ(released.size(), 2u) << "the two crates, at the top level";
    for (const auto& o : released) {
        EXPECT_EQ(o->name, "Crate(Clone)");
        // The crates may have fallen for up to two frames, which the tolerance covers.
        EXPECT_NEAR(o->position().y, 8, 0.05f);
    }
    // The spawn works on a clone of the clipboard, so the same copy can be pasted again.
    EXPECT_EQ(held.childCount(), 2u) << "the clipboard itself keeps its copy";
    EXPECT_FALSE(scene().findByName("CopyContainer(Clone)"));
}

TEST_F(CatalogueTest, AFlipEasesOverAFifthOfASecondAndTwoFlipsComeBack) {
    const Ref<Object> first = menu().buttonsGO.front();
    menu().Revert();
    bool mirroredSpawn = false;
    // Six frames are 0.1 s, half of the flip; the scale must have passed zero by then.
    for (int i = 0; i < 6; ++i) {
        frames(1);
        if (first->localScale().x < 0 && !mirroredSpawn) {
            const auto made = spawnAt("Crate", {10, 8});
            // The crate has the full -1 at once, while the button is still easing towards it.
            EXPECT_EQ(made.at(0)->localScale().x, -1.0f) << "mirrored as soon as the buttons are";
            mirroredSpawn = true;
        }
    }
    EXPECT_TRUE(mirroredSpawn);
    // Makes 18 frames, 0.3 s in all, so the ease has ended and the scale must be exactly -1.
    frames(12);
    EXPECT_EQ(first->localScale().x, -1.0f);
    flip(*this);
    for (const auto& b : menu().buttonsGO) EXPECT_EQ(b->localScale().x, 1.0f);
}

}  // namespace
}  // namespace ka::test
