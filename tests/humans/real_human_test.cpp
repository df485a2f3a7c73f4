// The catalogue's clothes and medical gear on the catalogue's human, as the content makes them: every piece of every
// item finds its part, and the heart monitor reads the human standing in front of it.
#include <gtest/gtest.h>

#include <map>

#include "game/register.h"
#include "humans/heart_monitor.h"
#include "humans/human_controller.h"
#include "humans/medical_item.h"
#include "humans/wear.h"
#include "platform/content/content_loader.h"
#include "platform/content/scene_loader.h"
#include "platform/core/log.h"
#include "platform/host/asset_stages.h"
#include "platform/physics/physics_world.h"
#include "world/global_setting.h"
#include "world/properties.h"

namespace ka {
namespace {

// Each test gets a fresh scene with the content and the Bench scene loaded. The member order
// matters: `physics` is built from `scene`, so it has to come after it, and `log` is already
// capturing when SetUp loads the content.
struct RealHuman : ::testing::Test {
    // Runs once, before the first SetUp, so the component types and asset stages are registered by
    // the time content is loaded.
    static void SetUpTestSuite() {
        registerAllComponents(componentTypes());
        addEngineAssetStages();
    }
    void SetUp() override {
        ContentErrors errors;
        ASSERT_TRUE(loadContent(scene, errors)) << errors.text();
        ASSERT_TRUE(loadScene(scene, "Bench", errors)) << errors.text();
    }
    void TearDown() override { GlobalSetting::restoreClassDefaults(); }

    // `entry` must name a template, since the result of the lookup is dereferenced at once.
    // Colliders are resized right after creation, before a frame runs.
    Object& spawn(const char* entry, glm::vec2 at) {
        Object& o = scene.instantiate(*scene.findTemplate(entry), glm::vec3(at, 0), 0);
        for (const auto& p : o.getAllInChildren<Properties>()) p->ResizeColliders();
        return o;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) scene.frame(1.0f / 60);
    }

    Scene scene;
    PhysicsWorld physics{scene};
    LogCapture log;
};

TEST_F(RealHuman, EveryItemSpawnedOverAHumanPutsEachPieceOnThePartOfItsKind) {
    const std::map<std::string, int> ids = {
        {"Jacket", 23}, {"Trousers", 24}, {"Boots", 25}, {"Helmet", 26}, {"Armour Vest", 27}};
    const std::map<std::string, int> pieces = {
        {"Jacket", 6}, {"Trousers", 5}, {"Boots", 2}, {"Helmet", 1}, {"Armour Vest", 2}};
    float x = 20;
    for (const auto& [name, id] : ids) {
        SCOPED_TRACE(name);
        // x grows before it is used, so the humans stand at 23, 26, 29, 32 and 35 in the order of
        // the names, Armour Vest first. Earlier humans stay in the scene, so each item needs a
        // spot of its own.
        const glm::vec2 at(x += 3, 0.9f);
        Object& man = spawn("Human", at);
        frames(1);
        const Ref<Object> item = spawn(name.c_str(), at).ref();
        // Collected before the frame that dresses the human: afterwards the pieces hang on the
        // body parts and the root is gone, so they could not be reached through it.
        std::vector<Ref<Wear>> worn = item->getAllInChildren<Wear>();
        ASSERT_EQ(int(worn.size()), pieces.at(name));
        frames(1);
        EXPECT_FALSE(item);
        for (const Ref<Wear>& piece : worn) {
            ASSERT_TRUE(piece);
            EXPECT_TRUE(piece->weared) << piece->object().name;
            const Ref<HumanController> part = piece->object().parentPtr()->get<HumanController>();
            ASSERT_TRUE(part) << piece->object().name;
            EXPECT_EQ(part->partIndex, piece->wearIndex) << piece->object().name;
            EXPECT_TRUE(part->object().isDescendantOf(man));
            // Equality with a one-element list also fails if the id was added twice.
            EXPECT_EQ(part->clothesIds, std::vector<int>{id}) << part->object().name;
        }
    }
    for (const auto& line : log.lines())
        EXPECT_TRUE(line.level != LogLevel::Error && line.level != LogLevel::Exception) << line.text;
}

TEST_F(RealHuman, AHeartMonitorReadsTheChestInFrontOfItAndABandageGoesOnAPart) {
    Object& device = spawn("Heart Monitor", {40.05f, 1.35f});
    frames(1);
    Object& man = spawn("Human", {40, 0.9f});
    const Ref<HeartMonitor> monitor = device.get<HeartMonitor>();
    // Gives the monitor up to ten frames to find a chest and stops as soon as it has one.
    for (int i = 0; i < 10 && !monitor->upperBody; ++i) frames(1);
    ASSERT_TRUE(monitor->upperBody);
    const glm::vec2 stood = device.position2();
    frames(5);
    EXPECT_NEAR(device.position().x, stood.x, 0.01f) << "the human passes through; nothing shoves the device";
    ASSERT_TRUE(monitor->upperBody);
    EXPECT_EQ(monitor->upperBody->name, "UpperBody");
    EXPECT_TRUE(monitor->upperBody->isDescendantOf(man));
    EXPECT_EQ(monitor->heartSprite->color.a, 1);
    EXPECT_EQ(monitor->heartSprite->material->shader, "heart") << "the heart keeps its own look";

    const Ref<Object> head = man.findChild("Head");
    ASSERT_TRUE(head);
    // Unlike clothes, whose root goes, the bandage is itself what is worn, so the object must
    // survive the frame and end up below the human.
    const Ref<Object> bandage = spawn("Bandage", head->position2()).ref();
    frames(1);
    ASSERT_TRUE(bandage);
    EXPECT_TRUE(bandage->get<Bandage>()->weared);
    EXPECT_TRUE(bandage->isDescendantOf(man));
}

}  // namespace
}  // namespace ka
