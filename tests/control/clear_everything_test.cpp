// Clearing "Everything" in the playground as it is authored: whatever the catalogue brings in goes, whatever the map
// and the playground are made of stays, the world body that joints to nothing hang from above all.
#include <gtest/gtest.h>

#include <set>

#include "platform/physics/rigid_body.h"
#include "platform/scene/object.h"
#include "support/driven_game.h"

namespace ka {
namespace {

std::set<uint64_t> rootsWithBodies(const Scene& scene) {
    std::set<uint64_t> ids;
    for (const Ref<Object>& root : scene.roots())
        if (root->activeInHierarchy() && !root->destroyed() && root->getInChildren<RigidBody>()) ids.insert(root->id());
    return ids;
}

TEST(ClearEverything, TakesEveryCatalogueEntryAwayAndKeepsTheMapAndTheWorldBody) {
    testing::DrivenGame game;
    ASSERT_TRUE(game.loaded());
    game.run(R"({"do":"scene","name":"Playground","map":"Blade"})");
    game.step(10);
    Scene& scene = game.engine().scene();
    const std::set<uint64_t> authored = rootsWithBodies(scene);
    const Ref<Object> world = scene.findByName("World Body");
    ASSERT_TRUE(world);

    int spawned = 0;
    const Value catalogue = game.run(R"({"do":"catalogue"})");
    for (const Value& entry : catalogue.find("entries")->items()) {
        const std::string x = std::to_string(6 + spawned % 30);
        game.run(R"({"do":"spawn","entry":")" + entry.find("name")->asString() + R"(","at":[)" + x + ",6]}");
        ++spawned;
    }
    game.step(20);
    ASSERT_GT(rootsWithBodies(scene).size(), authored.size() + 20);

    game.tap("Clear");  // the clearing menu slides out
    game.step(40);
    game.tap("Everything");
    game.step(2);

    std::vector<std::string> left;
    for (uint64_t id : rootsWithBodies(scene))
        if (!authored.contains(id)) left.push_back(scene.findById(id)->name);
    EXPECT_TRUE(left.empty()) << left.size() << " spawned objects stayed, the first '" << left.front() << "'";
    EXPECT_TRUE(world && !world->destroyed()) << "the world body went with them";
}

}  // namespace
}  // namespace ka
