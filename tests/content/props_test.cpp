// The props of the catalogue's Misc page as the content makes them: each one spawns, upright and mirrored, lives for
// five seconds on the floor without a logged mistake, comes to rest on it, and weighs what its material and area say.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "game/register.h"
#include "platform/content/content_loader.h"
#include "platform/content/scene_loader.h"
#include "platform/core/log.h"
#include "platform/host/asset_stages.h"
#include "platform/physics/physics_world.h"

namespace ka {
namespace {

constexpr float pi = 3.1415927f;
constexpr float crateMass = 0.36f * 12.8f;

// How a prop's mass may stand to a Crate's: players join props to one another, and joints stretch between masses
// more than about 10:1 apart.
enum class Heft { Joinable, VeryLight };

struct Prop {
    const char* name;
    float mass;     // drawn area times density, plus any fixed addition
    bool outlined;  // an inset outline weighs what is left of it, up to a quarter less
    Heft heft = Heft::Joinable;
};

// Densities by material code, as the content is weighed.
constexpr float wood = 12.8f, metal = 31.2f, rubber = 16.8f, concrete = 25, glass = 12.5f, dishes = 18, paper = 13.6f,
                cloth = 10.75f, fruit = 13.2f;

const Prop props[] = {
    {"Crate", 0.36f * wood, false},
    {"Plank", 0.24f * wood, false},
    {"Metal Block", 0.25f * metal, false},
    {"Ball", pi * 0.04f * rubber, false},
    {"Steel Beam", 2 * 0.24f * metal, false},
    {"Concrete Block", 0.6f * 0.4f * concrete, false},
    {"Armour Plate", 0.2088f + 6.3f, true},  // armour weighs 1 a unit of area; the plate adds the weight of steel
    {"Glass Pane", 0.1f * 1.2f * glass, false},
    {"Wheel", pi * 0.09f * rubber, false},
    {"Bottle", (0.2f * 0.4f + 0.1f * 0.2f) * glass, false},
    {"Plate", 0.0384f * dishes, true},
    {"Tea Cup", (0.0176f + 0.05f * 0.08f) * dishes, true, Heft::VeryLight},  // a cup, a fifteenth of a Crate
    {"Water Jar", (0.32f * 0.36f + 0.24f * 0.12f) * glass, false},
    {"Paint Can", 0.28f * 0.32f * metal, false},
    {"Book", 0.3f * 0.4f * paper, false},
    {"Cushion", 0.10743f * cloth, true},
    {"Watermelon", 0.15309f * fruit, true},
    {"Corn", 0.06765f * fruit, true},
    {"Snowball", pi * 0.0256f * fruit, false},
    {"Paper Plane", 0.0508f * paper, true},
};

TEST(Misc, EachPropSpawnsMirroredLivesRestsAndWeighsItsArea) {
    registerAllComponents(componentTypes());
    addEngineAssetStages();
    Scene scene;
    PhysicsWorld physics(scene);
    LogCapture log;
    ContentErrors errors;
    ASSERT_TRUE(loadContent(scene, errors)) << errors.text();
    ASSERT_TRUE(loadScene(scene, "Bench", errors)) << errors.text();

    // Spread along the floor, which runs from 0 to 200, far enough apart that nothing touches.
    constexpr float spacing = 3;
    std::vector<Ref<Object>> spawned;
    float x = 40;
    for (const Prop& p : props) {
        auto t = scene.findTemplate(p.name);
        ASSERT_TRUE(t) << p.name;
        for (float scaleX : {1.0f, -1.0f}) {
            Object& o = scene.instantiate(*t, glm::vec3(x += spacing, 1, 0), 0);
            o.setLocalScale({scaleX, 1, 1});
            o.sendMessage("ResizeColliders");  // as spawning does
            spawned.push_back(o.ref());
        }
    }
    ASSERT_LT(x, 200 - spacing);
    for (int i = 0; i < 300; ++i) scene.frame(1.0f / 60);

    for (size_t i = 0; i < spawned.size(); ++i) {
        const Prop& p = props[i / 2];
        ASSERT_TRUE(spawned[i]) << p.name;
        const RigidBody& body = *spawned[i]->get<RigidBody>();
        if (p.outlined) {
            EXPECT_LE(body.mass(), p.mass + 1e-3f) << p.name;
            EXPECT_GE(body.mass(), p.mass * 0.75f) << p.name;
        } else {
            EXPECT_NEAR(body.mass(), p.mass, 1e-3) << p.name;
        }
        if (p.heft == Heft::Joinable) {
            EXPECT_LE(body.mass(), crateMass * 10) << p.name;
            EXPECT_GE(body.mass(), crateMass / 10) << p.name;
        }
        const glm::vec2 at = spawned[i]->position();
        EXPECT_GT(at.y, 0) << p.name << " stays above the floor";
        EXPECT_LT(at.y, 1) << p.name << " has come down onto the floor";
        EXPECT_LT(glm::length(body.velocity()), 0.05f) << p.name << " is at rest";
    }
    for (const auto& l : log.lines()) EXPECT_TRUE(l.level == LogLevel::Log || l.level == LogLevel::Warning) << l.text;
}

}  // namespace
}  // namespace ka
