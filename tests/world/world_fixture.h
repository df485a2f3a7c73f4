#pragma once
// A scene with physics and the world's components, for tests: physics materials by name, templates built in code and
// spawned the way the catalogue spawns them (copied, scaled, then fitted).
#include <gtest/gtest.h>

#include <memory>

#include "platform/content/assets.h"
#include "tests/platform/physics/physics_fixture.h"
#include "world/auto_mass.h"
#include "world/global_setting.h"
#include "world/properties.h"
#include "world/register.h"

namespace ka::test {

struct WorldTest : PhysicsTest {
    static void SetUpTestSuite() {
        PhysicsTest::SetUpTestSuite();
        static bool registered = false;
        if (!registered) registerWorldComponents(componentTypes());
        registered = true;
    }
    void SetUp() override {
        GlobalSetting::restoreClassDefaults();
        for (const char* name : {"DL Wood", "8A Metal"})
            assets<PhysicsMaterial>().add(name, std::make_shared<PhysicsMaterial>());
    }
    void TearDown() override { GlobalSetting::restoreClassDefaults(); }

    static std::shared_ptr<PhysicsMaterial> material(const char* name) { return assets<PhysicsMaterial>().find(name); }

    /// A dynamic object template with state and one box.
    Object& boxTemplate(const char* name, glm::vec2 size, const char* materialName = nullptr) {
        Object& t = scene.createTemplate(name);
        t.add<RigidBody>();
        auto& box = t.add<BoxCollider>();
        box.setSize(size);
        if (materialName) box.setMaterial(material(materialName));
        t.add<Properties>();
        return t;
    }

    /// The catalogue's crate: a 0.6 by 0.6 wooden box that weighs itself.
    Object& crateTemplate() {
        Object& t = boxTemplate("Crate", {0.6f, 0.6f}, "DL Wood");
        t.add<AutoMass>();
        return t;
    }

    /// Copies a template, scales the copy and fits its colliders, as spawning does.
    Object& spawn(const Object& source, glm::vec2 at, glm::vec3 scale = glm::vec3(1)) {
        Object& o = scene.instantiate(source, glm::vec3(at, 0), 0);
        o.setLocalScale(scale);
        o.get<Properties>()->ResizeColliders();
        return o;
    }
};

}  // namespace ka::test
