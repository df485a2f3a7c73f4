// The playground's mod loader: stages a frame each, what a loaded template holds, broken files reported one by one
// while the rest still load, and the catalogue offering what was loaded on the very first visit.
#include <algorithm>

#include "control/catalogue_entries.h"
#include "control/save_system.h"
#include "control/spawner.h"
#include "interface/ui_smooth_slide.h"
#include "mod_fixture.h"
#include "mods/moded_object_data.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/rect.h"
#include "platform/ui/ui_text.h"
#include "world/breakable.h"
#include "world/properties.h"
#include "world/self_destroy_on_enable.h"

namespace ka::test {
namespace {

std::vector<std::string> stageLines(ModLoader& l) {
    // An entry in logs can be null or refer to a line already destroyed. Both are skipped, so the
    // result holds the lines still on the panel, in the order of logs.
    std::vector<std::string> out;
    for (const auto& line : l.logs)
        if (line && !line->destroyed()) out.push_back(line->getInChildren<UiText>(true)->text);
    return out;
}

bool offered(const std::string& name) {
    // Needs a loaded scene, since the local list is read through a pointer. A name counts on
    // whichever page and category it appears.
    for (const auto& page : *SpawnButtonsList::localSpawnButtonList)
        for (const auto& category : page.category)
            for (const auto& button : category.buttons)
                if (button.name == name) return true;
    return false;
}

TEST_F(ModPlayground, TwoFilesLoadOneStageAFrameInOrder) {
    writeMod("A.zuvmod", boardMod("a-1"));
    ModObject b = boardMod();
    // B carries the optional parts that A lacks: floating, a hold point and a breakable. The
    // template checks below compare the two to show that each part comes from the file and not
    // from the shared template.
    b.canFloat = true;
    b.canBeTaken = true;
    b.grabPosition = {0.1f, -0.05f, 0};
    b.breakable = ModBreakable{25, 8, {"crate_break"}, "Splinters", {1, 1, 1, 1}};
    writeMod("B.zuvmod", b);
    startPlayground();

    // Listing takes a frame per folder entry; then each stage runs in a frame of its own (registering adds its
    // page line and "Done" in the same frame), and no more than the last two lines are on screen.
    using Lines = std::vector<std::string>;
    std::vector<Lines> shown;
    // The frame == 0 test lets the first frame run before the loader is asked whether it is busy.
    // The bound of 60 ends the loop if loading never finishes, and the assertion after it then
    // fails.
    for (int frame = 0; frame < 60 && (frame == 0 || loader().IsLoading()); ++frame) {
        frames(1);
        const Lines now = stageLines(loader());
        // A snapshot is kept when the lines differ from the last one, so frames that change
        // nothing, such as those spent listing, add no entry. Each file is expected to give six.
        if (!now.empty() && (shown.empty() || now != shown.back())) shown.push_back(now);
    }
    ASSERT_FALSE(loader().IsLoading());
    const auto& pages = *SpawnButtonsList::localSpawnButtonList;
    const auto misc = std::find_if(pages.begin(), pages.end(), [](const auto& p) { return p.name == "Misc"; });
    // The page line starts with the page's position counted from zero: were Misc the third page,
    // the text would be "2 Misc".
    const std::string page = std::to_string(misc - pages.begin()) + " Misc";
    const std::vector<Lines> expected = {
        {"Reading file"},
        {"Reading file", "Loading icon"},
        {"Loading icon", "Loading texture"},
        {"Loading texture", "Loading properties"},
        {"Loading properties", "Loading colliders"},
        {page, "Done"},
        {"Done", "Reading file"},
        {"Reading file", "Loading icon"},
        {"Loading icon", "Loading texture"},
        {"Loading texture", "Loading properties"},
        {"Loading properties", "Loading colliders"},
        {page, "Done"},
    };
    EXPECT_EQ(shown, expected);

    // A good load must log nothing above the plain level, and even a plain line may not name a mod
    // file.
    for (const auto& line : log->lines())
        if (line.level != LogLevel::Log || line.text.find(".zuvmod") != std::string::npos) ADD_FAILURE() << line.text;
    // Stops here if fewer than two mods loaded, because size() - 2 is unsigned and would wrap
    // round to a huge index.
    ASSERT_GE(SpawnButtonsList::modedObjects.size(), 2u);
    const auto& mods = SpawnButtonsList::modedObjects;
    EXPECT_EQ(mods[mods.size() - 2].name, "A");
    EXPECT_EQ(mods.back().name, "B");
    const ModedObject& a = *loaded("A");
    EXPECT_EQ(a.id, "a-1");
    EXPECT_EQ(loaded("B")->id, "B");
    EXPECT_EQ(a.type, "Misc");

    // The templates: inactive, marked, pictured, shaped, glowing along the band; B floats and has its hold point.
    for (const char* name : {"A", "B"}) {
        SCOPED_TRACE(name);
        Object& t = *loaded(name)->Object;
        EXPECT_FALSE(t.activeInHierarchy());
        EXPECT_EQ(t.get<ModedObjectData>()->id, loaded(name)->id);
        const auto sprite = t.get<SpriteRenderer>()->sprite;
        ASSERT_TRUE(sprite);
        // 20 x 12 pixels at 50 a unit give 0.4 x 0.24, the same as the collider's size, so picture
        // and shape coincide.
        EXPECT_EQ(sprite->size(), glm::vec2(0.4f, 0.24f));
        const auto boxes = t.getAll<BoxCollider>();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0]->size(), glm::vec2(0.4f, 0.24f));
        // The file holds just the number 11, which picks the material by its position in
        // physicMaterials. Reordering that list would change what existing mods are made of.
        EXPECT_EQ(boxes[0]->material(), GlobalSetting::physicMaterials[11]);
        const auto p = t.get<Properties>();
        ASSERT_TRUE(p->meltMap);
        // Column 5 is tested in row 6, inside the band coded in the file, and in row 5 just above
        // it, so a glow map shifted by one row fails.
        EXPECT_EQ(p->meltMap->image().at(5, 6).a, 255);
        EXPECT_EQ(p->meltMap->image().at(5, 5).a, 0);
        EXPECT_TRUE(loaded(name)->icon);
    }
    Object& bt = *loaded("B")->Object;
    // Floating shows up as the object's layer: 8 for B, which sets canFloat, and 0 for A, which
    // does not.
    EXPECT_EQ(bt.layer(), 8);
    ASSERT_TRUE(bt.get<Breakable>());
    EXPECT_EQ(bt.get<Breakable>()->breakForce, 25);
    EXPECT_TRUE(bt.get<Breakable>()->onDestroyEffect);
    EXPECT_FALSE(loaded("A")->Object->get<Breakable>());
    EXPECT_EQ(loaded("A")->Object->layer(), 0);
    const auto bp = bt.get<Properties>();
    EXPECT_TRUE(bp->canBeTaken);
    ASSERT_TRUE(bp->grabTransform);
    // The hold point must sit below the template itself.
    EXPECT_TRUE(bp->grabTransform->isDescendantOf(bt));
    EXPECT_NEAR(bp->grabTransform->localPosition().x, 0.1f, 1e-6f);

    // Offered at once, on this very first visit; the panel has slid away and holds still.
    EXPECT_TRUE(offered("A"));
    EXPECT_TRUE(offered("B"));
    EXPECT_TRUE(catalogueButton("A").spawner);
    const auto slide = loader().logsMenu->get<UISmoothSlide>();
    EXPECT_TRUE(slide->hold);
    // front() is evaluated only when the check fails, and then the list has a first line, so the
    // empty case never reaches it.
    EXPECT_TRUE(lines(LogLevel::Error).empty()) << lines(LogLevel::Error).front();
    EXPECT_TRUE(lines(LogLevel::Exception).empty());
}

TEST_F(ModPlayground, BrokenFilesAreReportedAndTheNextFileLoads) {
    ModObject good = boardMod();
    // Every broken file sits between good ones, so each must let the next one load.
    struct Case {
        // A case makes one change to an otherwise good mod. The reason is the text shown on screen
        // after the file's name; the logged warning leaves it out.
        const char* name;
        std::function<void(ModObject&)> breakIt;
        const char* reason;
    };
    // The changes reach different stages. B2 cuts the PNG in half, B3 claims 21 columns for a
    // picture of 20, B5 gives four digits where a glow rectangle takes eight, B6 names a material
    // number out of range, and B7 is a polygon without points. B8 is sound in its data but names a
    // page that does not exist.
    std::vector<Case> cases = {
        {"B1 big icon", [](ModObject& m) { m.iconWidth = 5000; }, "Broken icon!"},
        {"B2 bad icon", [](ModObject& m) { m.icon.resize(m.icon.size() / 2); }, "Broken icon!"},
        {"B3 wrong size", [](ModObject& m) { m.mainTextureWidth = 21; }, "Broken texture!"},
        {"B4 no scale", [](ModObject& m) { m.pixelsPerUnit = 0; }, "Broken texture!"},
        {"B5 bad code", [](ModObject& m) { m.glowMap = {"0006"}; }, "Broken properties data!"},
        {"B6 material", [](ModObject& m) { m.collidersJson[0] = R"({"materialIndex":13})"; }, "Broken colliders data!"},
        {"B7 polygon", [](ModObject& m) { m.collidersJson[0] = R"({"colliderIndex":3,"materialIndex":1})"; },
         "Broken colliders data!"},
        {"B8 no page", [](ModObject& m) { m.type = "Nowhere"; }, ""},
    };
    writeMod("A0.zuvmod", good);
    for (size_t i = 0; i < cases.size(); ++i) {
        ModObject m = boardMod();
        cases[i].breakIt(m);
        writeMod(std::string(cases[i].name) + ".zuvmod", m);
        // One good file goes with each case, so with A0 the good ones number cases.size() + 1, the
        // count of templates expected at the end.
        writeMod("C" + std::to_string(i) + ".zuvmod", good);
    }
    writeText("D json.zuvmod", "{\"type\":");
    // A file with another extension must be passed over without a message; the count of messages
    // below would show one.
    writeText("E other.txt", "not a mod");
    startPlayground();
    const size_t rootsBefore = scene().roots().size();
    loadAll();

    const auto warnings = lines(LogLevel::Warning);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(loaded(c.name));
        const std::string expectedWarning = std::string(c.name) + ".zuvmod is corrupted!";
        EXPECT_TRUE(std::find(warnings.begin(), warnings.end(), expectedWarning) != warnings.end());
    }
    EXPECT_TRUE(std::find(warnings.begin(), warnings.end(), "D json.zuvmod is corrupted!") != warnings.end());
    EXPECT_TRUE(loaded("A0"));
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_TRUE(loaded("C" + std::to_string(i))) << i;

    // The messages on screen say why, each placed where the newest goes and the older ones pushed up.
    std::vector<std::string> texts;
    std::vector<float> heights;
    // The messages are siblings of the panel, under the same parent, so they are looked up there
    // and not inside the panel. They must be read now, as they vanish after a few seconds.
    Object& canvas = *loader().logsMenu->parent();
    for (Object* child : canvas.childPtrs())
        if (auto m = child->get<LogMessage>(); m && !child->destroyed()) {
            texts.push_back(m->text->text);
            heights.push_back(m->rectTransform->anchoredPosition().y);
        }
    // One message for each case and one for the broken JSON. The assertion also guards the
    // indexing below.
    ASSERT_EQ(texts.size(), cases.size() + 1);
    // The broken JSON is the oldest message although its name sorts last, so it must be reported
    // before a stage of another file fails.
    EXPECT_EQ(texts[0], "D json.zuvmod is corrupted! Broken JSON!");
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(texts[i + 1], std::string(cases[i].name) + ".zuvmod is corrupted! " + cases[i].reason);
    // Children are in order of age, so each older message must stand strictly higher than the one
    // after it.
    for (size_t i = 1; i < heights.size(); ++i) EXPECT_GT(heights[i - 1], heights[i]);

    // Failed templates are gone; only the good ones stay, kept inactive.
    frames(1);
    size_t kept = 0;
    for (const auto& root : scene().roots())
        if (root->get<ModedObjectData>()) {
            ++kept;
            EXPECT_FALSE(root->activeSelf());
        }
    EXPECT_EQ(kept, cases.size() + 1);
    (void)rootsBefore;
    EXPECT_TRUE(lines(LogLevel::Exception).empty());

    // The messages rise, fade and go within 4 s.
    for (int i = 0; i < int(4.1f * 60); ++i) frames(1);
    for (Object* child : canvas.childPtrs()) EXPECT_FALSE(child->get<LogMessage>() && !child->destroyed());
}

TEST_F(ModPlayground, ReturningLoadsOnlyNewFilesAndASwitchedOffModIsNotOffered) {
    writeMod("A.zuvmod", boardMod());
    ModObject off = boardMod("off-1");
    off.isActivated = false;
    writeMod("Off.zuvmod", off);
    startPlayground();
    loadAll();
    ASSERT_TRUE(loaded("A"));
    ASSERT_TRUE(loaded("Off"));  // loaded for the contraptions that hold it
    EXPECT_TRUE(offered("A"));
    EXPECT_FALSE(offered("Off"));
    // A Ref is kept instead of the list entry, because the next load adds to the list and the
    // entry may move.
    const Ref<Object> first = loaded("A")->Object;

    writeMod("New.zuvmod", boardMod());
    // Loading the scene again gives a new loader, while the list of loaded mods carries over from
    // the first visit.
    ASSERT_TRUE(engine->loadScene("Playground"));
    const int took = loadAll();
    // Three entries mean that A and Off were not added a second time. The check on the object then
    // shows that A's template is the very same one and survived the change of scene.
    EXPECT_EQ(SpawnButtonsList::modedObjects.size(), 3u);
    EXPECT_EQ(loaded("A")->Object, first);
    EXPECT_TRUE(first);
    EXPECT_TRUE(offered("A"));
    EXPECT_TRUE(offered("New"));
    EXPECT_FALSE(offered("Off"));
    EXPECT_LT(took, 30);
}

TEST_F(ModPlayground, NothingToLoadPutsThePanelAwayAndAMissingFolderIsAListError) {
    // No file is written, but the folder itself is created here, so this first part covers an
    // empty folder and not a missing one.
    startPlayground();
    loadAll();
    EXPECT_FALSE(loader().logsMenu->activeSelf());
    EXPECT_TRUE(SpawnButtonsList::modedObjects.empty());
    EXPECT_TRUE(lines(LogLevel::Error).empty());

    // The panel was put away by the empty load. It is shown again so that finding it hidden at the
    // end is the work of GetList.
    loader().logsMenu->setActive(true);
    // No frame runs after this call, so the error, the end of loading and the hiding of the panel
    // must all happen inside it.
    loader().GetList((data / "Nowhere").string());
    EXPECT_FALSE(loader().IsLoading());
    const auto errors = lines(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "List error");
    EXPECT_FALSE(loader().logsMenu->activeSelf());
}

TEST_F(ModPlayground, ASpawnedModFallsOntoTheFloorAndComesBackFromASavedContraption) {
    writeMod("Board.zuvmod", boardMod("board-7"));
    startPlayground();
    loadAll();
    const ModedObject* mod = loaded("Board");
    ASSERT_TRUE(mod);
    // Templates are kept inactive, so the copy has to be switched on before it can fall.
    Object& board = scene().instantiate(*mod->Object, glm::vec3(10, 3, 0), 0);
    board.setActive(true);
    // 240 frames are 4 s, time enough to drop from a height of 3 and settle.
    for (int i = 0; i < 240; ++i) frames(1);
    EXPECT_LT(board.position().y, 2.5f);   // it fell
    EXPECT_GT(board.position().y, -1.0f);  // and rests on the hall's floor rather than passing through
    const float resting = board.position().y;
    // Half a second more must move it by less than 0.01, which tells resting from slowly sinking.
    frames(30);
    EXPECT_NEAR(board.position().y, resting, 0.01f);

    SaveSystem& saves = *GlobalSetting::saveSystem->get<SaveSystem>();
    const SaveObjectDataContainer file = saves.Build({board.ref()});
    ASSERT_EQ(file.saveObjectContainers.size(), 1u);
    // The contraption refers to its mod by id. "board-7" differs from the file's name, so storing
    // the name instead would fail here.
    EXPECT_EQ(file.saveObjectContainers[0].saveObjects.modedObjectId, "board-7");
    // The original is destroyed first, so the object examined below can only come from the saved
    // data.
    board.destroy();
    const Ref<Object> container = saves.LoadContainer(file, true, {12, 2, 0}, false);
    ASSERT_TRUE(container);
    ASSERT_EQ(container->childCount(), 1u);
    Object& back = *container->child(0);
    EXPECT_TRUE(back.activeSelf());
    EXPECT_EQ(back.get<ModedObjectData>()->id, "board-7");
    EXPECT_EQ(back.getAll<BoxCollider>().size(), 1u);
    container->get<SelfDestroyOnEnable>()->SelfDestroy();
    // A frame runs after the container is dismissed, so an exception thrown while it is taken down
    // still reaches the log check.
    frames(1);
    EXPECT_TRUE(lines(LogLevel::Exception).empty());
}

}  // namespace
}  // namespace ka::test
