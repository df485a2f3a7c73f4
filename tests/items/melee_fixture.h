/*
 * Gives melee tests a scene filled from the real content, a physics world and a log capture, all
 * made anew for each test. Component types and asset stages are registered once per suite, because
 * loading the content depends on them. A test then spawns entries or throws a blade, steps time at
 * 50 frames a second and reads the outcome from joints, ignored collisions and the log.
 */
#pragma once
// The melee items as the content makes them, on the empty bench floor without gravity, with a stab sound in the
// scene's sound bank.
#include <gtest/gtest.h>

#include "game/register.h"
#include "items/melee/blade_script.h"
#include "platform/audio/audio_source.h"
#include "platform/content/content_loader.h"
#include "platform/content/scene_loader.h"
#include "platform/core/log.h"
#include "platform/host/asset_stages.h"
#include "platform/physics/collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "world/global_setting.h"
#include "world/properties.h"
#include "world/sound_controller.h"

namespace ka::test {

struct MeleeTest : ::testing::Test {
    static void SetUpTestSuite() {
        registerAllComponents(componentTypes());
        addEngineAssetStages();
    }
    // Content comes before the scene. A failed ASSERT here makes the test framework skip the test
    // body, so tests can rely on both being loaded.
    void SetUp() override {
        ContentErrors errors;
        ASSERT_TRUE(loadContent(scene, errors)) << errors.text();
        ASSERT_TRUE(loadScene(scene, "Bench", errors)) << errors.text();
        physics.setGravity({0, 0});
        auto stab = std::make_shared<AudioClip>();
        stab->takes = {std::vector<float>(48000, 0.1f)};
        scene.create("Sounds").add<SoundController>().stabPack = {stab};
    }
    // The settings belong to the class and outlive the scene, so a change made in one test must
    // not reach the next.
    void TearDown() override { GlobalSetting::restoreClassDefaults(); }

    Object& spawn(const char* entry, glm::vec2 at, float angle = 0) {
        Object& o = scene.instantiate(*scene.findTemplate(entry), glm::vec3(at, 0), angle);
        for (const auto& p : o.getAllInChildren<Properties>()) p->ResizeColliders();
        return o;
    }
    /// A blade (a knife unless named) at `at` pointing along `angle`, thrown with `velocity`.
    template <class Blade = BladeScript>
    Blade& thrown(glm::vec2 at, float angle, glm::vec2 velocity, const char* entry = "Knife") {
        Object& knife = spawn(entry, at, angle);
        // The new knife goes through one frame at rest before it is given its velocity.
        frames(1);
        knife.get<RigidBody>()->setVelocity(velocity);
        return *knife.get<Blade>();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) scene.frame(1.0f / 50);
    }
    // Finds the joint by the identity of the body it connects to, skipping joints with no
    // connected body. The result is an empty Ref when the blade is not joined to the victim.
    static Ref<SliderJoint> sliderTo(const BladeScript& blade, const Object& victim) {
        for (const Ref<SliderJoint>& s : blade.object().getAll<SliderJoint>())
            if (s->connectedBody() && &s->connectedBody()->object() == &victim) return s;
        return {};
    }
    // Looks only at the blade's first collider, so the list must not be empty.
    bool ignoring(const BladeScript& blade, const Collider& theirs) const {
        return physics.isIgnoring(*blade.blades.front(), theirs);
    }
    void noFaults() {
        for (const auto& line : log.lines())
            EXPECT_TRUE(line.level != LogLevel::Error && line.level != LogLevel::Exception) << line.text;
    }

    // Order matters: the physics world is built on the scene, and members are destroyed in
    // reverse, so it goes before the scene does.
    Scene scene;
    PhysicsWorld physics{scene};
    LogCapture log;
};

}  // namespace ka::test
