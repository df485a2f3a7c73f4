/*
 * Registers the physics component types once and gives each test a Scene and a PhysicsWorld of its
 * own, to be advanced by frames or by fixed steps. A derived fixture with its own SetUpTestSuite
 * has to call this one first.
 */
#pragma once
// A scene with physics, for tests: helpers that build bodies and floors in one line.
#include <gtest/gtest.h>

#include "platform/physics/physics_world.h"

namespace ka::test {

struct PhysicsTest : ::testing::Test {
    static void SetUpTestSuite() {
        static bool registered = false;
        if (!registered) registerPhysicsComponents(componentTypes());
        registered = true;
    }
    Scene scene;
    // Declared after the scene it is built on, so it is also destroyed before it.
    PhysicsWorld physics{scene};

    Object& floor(float top = 0, float width = 40) {
        Object& o = scene.create("Floor");
        // The slab is 1 high and placed by its centre, so half a unit is taken off to put its
        // surface at top.
        o.setPosition(glm::vec3(0, top - 0.5f, 0));
        o.add<BoxCollider>().setSize({width, 1});
        return o;
    }
    Object& box(glm::vec2 at, glm::vec2 size = {0.6f, 0.6f}, float mass = 1) {
        Object& o = scene.create("Box");
        o.setPosition(glm::vec3(at, 0));
        o.add<RigidBody>().setMass(mass);
        o.add<BoxCollider>().setSize(size);
        return o;
    }
    void frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) scene.frame(dt);
    }
    // A frame as long as the fixed step lets physics advance by one step each time.
    void steps(int n) { frames(n, Clock::fixedDeltaTime); }
};

}  // namespace ka::test
