/*
 * Loads the fixture content into a scene and checks the resulting templates, layers, materials and
 * scene objects. SetUp runs loadContent before each test, and loadScene then builds on the
 * templates it left behind. The tests compare references by identity, to show that a copied object
 * points into its own copy and not back at the template. A shared journal records which components
 * ran creation code, and in what order.
 */
#include "platform/content/content_loader.h"

#include <gtest/gtest.h>

#include "platform/content/content_folder.h"

#include "platform/content/assets.h"
#include "platform/content/layers.h"
#include "platform/content/scene_loader.h"
#include "support/content_components.h"

namespace ka {
namespace {

using testing::Census;
using testing::Plank;
using testing::Tether;

// The content link beside the binaries leads to the source tree, where the fixtures are.
const std::filesystem::path kFixtures =
    std::filesystem::canonical(contentFolder()).parent_path() / "tests" / "platform" / "content" / "fixtures";

struct ContentLoaderTest : ::testing::Test {
    // Done once, ahead of the first SetUp, because the fixtures use these component types.
    static void SetUpTestSuite() { testing::registerContentTestComponents(); }
    void SetUp() override {
        // The journal outlives a test, so it is emptied before the load; whatever it holds
        // afterwards came from this test.
        testing::creationJournal().clear();
        ASSERT_TRUE(loadContent(scene, errors, kFixtures)) << errors.text();
    }
    // A missing template throws, which ends the test where a null reference would be followed. The
    // result is good until content is loaded again, since that replaces the templates.
    Object& templateNamed(std::string_view name) {
        auto t = scene.findTemplate(name);
        if (!t) throw std::runtime_error("no template " + std::string(name));
        return *t;
    }
    Scene scene;
    ContentErrors errors;
};

TEST_F(ContentLoaderTest, ExtendingOverridesTheKthComponentOfATypeAndMergesChildrenByName) {
    Object& board = templateNamed("LongBoard");
    EXPECT_EQ(board.tag, "Wood");
    EXPECT_EQ(board.layer(), 8);
    EXPECT_EQ(board.localScale(), glm::vec3(2, 2, 1));
    // Two planks and a tether: an override changes a component in place and does not add another
    // beside it.
    ASSERT_EQ(board.components().size(), 3u);
    auto planks = board.getAll<Plank>();
    ASSERT_EQ(planks.size(), 2u);
    EXPECT_EQ(planks[0]->size, glm::vec2(4, 0.12f));
    EXPECT_EQ(planks[0]->material->name, "DL Wood") << "fields the override leaves out stay as the base had them";
    EXPECT_EQ(planks[1]->size, glm::vec2(0.1f, 0.1f));
    EXPECT_FLOAT_EQ(planks[1]->weight, 3);

    // There is one Nail, not two: the child of the same name was merged with the base's.
    ASSERT_EQ(board.childCount(), 2u);
    EXPECT_EQ(board.child(0)->name, "Nail");
    EXPECT_EQ(board.child(0)->localPosition(), glm::vec3(1.9f, 0, 1)) << "two numbers keep the depth";
    EXPECT_EQ(board.child(1)->name, "Brace");
    EXPECT_EQ(board.child(1)->layer(), 9);
    EXPECT_TRUE(board.get<Tether>()->target == board.child(0))
        << "the base's reference means the extension's own child";
}

TEST_F(ContentLoaderTest, InstancesAreRemappedCopiesAndReferencesResolveByPathNameAndRoot) {
    Object& cart = templateNamed("Cart");
    ASSERT_EQ(cart.childCount(), 2u);
    Object& deck = *cart.child(0);
    Object& wheel = *cart.child(1);
    ASSERT_EQ(deck.childCount(), 1u);
    Object& nail = *deck.child(0);
    EXPECT_EQ(deck.name, "Deck");
    EXPECT_EQ(deck.tag, "Wood");
    EXPECT_EQ(deck.localPosition(), glm::vec3(0, 0.5f, 0));
    EXPECT_EQ(deck.get<Plank>()->material->name, "AK Rubber");
    EXPECT_EQ(deck.get<Plank>()->size, glm::vec2(2, 0.12f));
    EXPECT_TRUE(deck.get<Tether>()->target == nail.ref()) << "the copy's own reference points into the copy";

    auto tether = cart.get<Tether>();
    EXPECT_TRUE(tether->target == nail.ref());
    EXPECT_TRUE(tether->plank == deck.get<Plank>());
    ASSERT_EQ(tether->anchors.size(), 2u);
    EXPECT_TRUE(tether->anchors[0] == cart.ref());
    EXPECT_TRUE(tether->anchors[1] == wheel.ref());
    // A reference to a later file can be resolved only once that file's templates exist, so
    // linking cannot be finished file by file.
    EXPECT_TRUE(tether->spawn.object == scene.findTemplate("LongBoard")) << "defined in a later file";
    EXPECT_FLOAT_EQ(wheel.localAngle(), 45);
    // The nail lies under Deck, not under the wheel that names it, so the search covers the whole
    // template from its root.
    EXPECT_TRUE(wheel.get<Tether>()->target == nail.ref()) << "a bare name is the first of that name depth first";
    EXPECT_TRUE(wheel.get<Tether>()->spawn.object == cart.ref());

    EXPECT_FALSE(deck.activeInHierarchy());
    EXPECT_TRUE(testing::creationJournal().empty()) << "templates never run code";
}

TEST_F(ContentLoaderTest, LayersAndMaterialsFillTheMatrixAndTheAssets) {
    EXPECT_EQ(layerTable().find("Map"), 9);
    EXPECT_EQ(layerTable().name(31), "NoCollide");
    const LayerMatrix& m = layerMatrix();
    // Despite its name, layer 31 does collide, with 9 and 4, but not with 0 or itself. The pairs
    // are asked in both orders, as (31, 9) and (4, 31).
    EXPECT_TRUE(m.collides(31, 9));
    EXPECT_TRUE(m.collides(4, 31));
    EXPECT_FALSE(m.collides(31, 0));
    EXPECT_FALSE(m.collides(31, 31));
    EXPECT_FALSE(m.collides(8, 4));
    EXPECT_TRUE(m.collides(0, 0));
    EXPECT_TRUE(m.collides(9, 4));

    EXPECT_EQ(assets<PhysicsMaterial>().size(), 3u);
    auto metal = assets<PhysicsMaterial>().find("8G Metal");
    ASSERT_TRUE(metal);
    EXPECT_FLOAT_EQ(metal->friction, 0.35f);
    EXPECT_FLOAT_EQ(metal->bounciness, 0);
}

TEST_F(ContentLoaderTest, ASceneIsWholeBeforeCreationCodeRunsAndRegistriesComeFirst) {
    ASSERT_TRUE(loadScene(scene, "Yard", errors, kFixtures)) << errors.text();
    // The Census of Registry comes first, and then the planks: Deck before its child Nail, and
    // Gate last.
    EXPECT_EQ(testing::creationJournal(),
              (std::vector<std::string>{"Census:Registry", "Plank:Deck", "Plank:Nail", "Plank:Gate"}));

    Object& cart = *scene.findByName("Cart");
    Object& gate = *scene.findByName("Gate");
    EXPECT_EQ(cart.position(), glm::vec3(3, 1, 2));
    EXPECT_FLOAT_EQ(cart.angle(), 90);
    Object& wheel = *cart.findChild("Wheel");
    // The copied tether must point at the nail inside this cart; the template has a nail at the
    // same path.
    EXPECT_TRUE(cart.get<Tether>()->target == cart.findChild("Deck/Nail")) << "not the template's nail";
    EXPECT_TRUE(wheel.get<Tether>()->target == gate.ref()) << "an instance's override resolves in the scene";
    EXPECT_TRUE(wheel.get<Tether>()->spawn.object == scene.findTemplate("Cart")) << "fields not overridden stay";
    EXPECT_EQ(gate.layer(), 31);
    EXPECT_TRUE(gate.get<Tether>()->target == wheel.ref());
    EXPECT_TRUE(gate.get<Tether>()->spawn.object == scene.findTemplate("Board"));

    // If the first load's objects had stayed, there would be more than three roots.
    ASSERT_TRUE(loadScene(scene, "Yard", errors, kFixtures)) << errors.text();
    EXPECT_EQ(scene.roots().size(), 3u) << "a load replaces the scene";
    EXPECT_TRUE(scene.findTemplate("Cart")) << "and keeps the templates";
}

TEST_F(ContentLoaderTest, LoadingAgainReplacesTheTemplates) {
    const Ref<Object> before = scene.findTemplate("Cart");
    ASSERT_TRUE(loadContent(scene, errors, kFixtures)) << errors.text();
    // Replaced templates are destroyed at the flush, so the old reference is tested for emptiness
    // after it.
    scene.flushDestruction();
    EXPECT_FALSE(before);
    int carts = 0;
    // The list may hold empty references, hence the test of t before its name is read.
    for (const auto& t : scene.templates()) carts += t && t->name == "Cart";
    EXPECT_EQ(carts, 1);
}

TEST_F(ContentLoaderTest, AssetStagesRunAfterMaterialsAndBeforeTemplatesAndReportTheirMistakes) {
    std::vector<std::string> seen;
    // Stands in for an asset loader: it notes which folder it was given and whether materials are
    // there already, then reports a mistake and fails.
    addAssetStage("probe", [&](const std::filesystem::path& folder, ContentErrors& e) {
        seen.push_back(folder == kFixtures ? "fixtures" : "elsewhere");
        seen.push_back(assets<PhysicsMaterial>().find("DL Wood") ? "materials" : "no materials");
        e.add("pictures/x.txt", 3, "bad picture");
        return false;
    });
    // A list of its own, so that the count of one below is the stage's mistake alone.
    ContentErrors stageErrors;
    const bool ok = loadContent(scene, stageErrors, kFixtures);
    // Removed ahead of the checks: the stage refers to the local list seen, and an ASSERT that
    // returns early would leave it registered for later loads.
    removeAssetStage("probe");
    EXPECT_FALSE(ok);
    // Exactly two entries also show that the stage ran once.
    EXPECT_EQ(seen, (std::vector<std::string>{"fixtures", "materials"}));
    ASSERT_EQ(stageErrors.size(), 1u);
    EXPECT_EQ(stageErrors[0].text(), "pictures/x.txt:3: bad picture");
    EXPECT_TRUE(scene.findTemplate("Cart")) << "templates load after a failing stage, so that every mistake is listed";
}

}  // namespace
}  // namespace ka
