#pragma once
// The machines as the content makes them, on the bench floor. Wires are made as the joint tool makes them: the far
// object joins the machine's list and the machine's object state keeps a wire record.
#include <gtest/gtest.h>

#include <vector>

#include "game/register.h"
#include "machines/mechanic.h"
#include "platform/content/content_loader.h"
#include "platform/content/scene_loader.h"
#include "platform/core/log.h"
#include "platform/host/asset_stages.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "world/constraint.h"
#include "world/global_setting.h"
#include "world/properties.h"

namespace ka::test {

/// Answers the activation messages and notes when they came.
class ActivationRecorder : public Component {
public:
    std::vector<double> actives;
    int activeOns = 0;
    static void describe(Describe<ActivationRecorder>& d) {
        d.method("Active", &ActivationRecorder::Active).method("ActiveOn", &ActivationRecorder::ActiveOn);
    }
    void Active() { actives.push_back(scene().clock().time); }
    void ActiveOn() { ++activeOns; }
};

struct MachineTest : ::testing::Test {
    static void SetUpTestSuite() {
        registerAllComponents(componentTypes());
        addEngineAssetStages();
        if (!ComponentTypes::of<ActivationRecorder>()) componentTypes().add<ActivationRecorder>("ActivationRecorder");
    }
    void SetUp() override {
        ContentErrors errors;
        ASSERT_TRUE(loadContent(scene, errors)) << errors.text();
        ASSERT_TRUE(loadScene(scene, "Bench", errors)) << errors.text();
    }
    void TearDown() override {
        GlobalSetting::restoreClassDefaults();
        for (const auto& line : log.lines())
            EXPECT_TRUE(line.level != LogLevel::Error && line.level != LogLevel::Exception) << line.text;
    }

    Object& spawn(const char* entry, glm::vec2 at, float angle = 0) {
        Object& o = scene.instantiate(*scene.findTemplate(entry), glm::vec3(at, 0), angle);
        for (const auto& p : o.getAllInChildren<Properties>()) p->ResizeColliders();
        return o;
    }
    /// One frame per physics step.
    void seconds(float s) {
        for (int i = 0, n = int(s * 50 + 0.5f); i < n; ++i) scene.frame(1.0f / 50);
    }
    static void wire(Object& machine, Object& target) {
        machine.get<Mechanic>()->activationConnects.push_back(target.ref());
        if (const Ref<Properties> state = machine.get<Properties>()) {
            Constraint record;
            record.constraintId = int(JointKind::Wire);
            record.endObject = target.ref();
            state->constraints.push_back(record);
        }
    }
    Object& recorder(const char* name = "Receiver") {
        Object& o = scene.create(name);
        o.add<ActivationRecorder>();
        return o;
    }
    Mechanic& bareMachine(const char* name) { return scene.create(name).add<Mechanic>(); }

    Scene scene;
    PhysicsWorld physics{scene};
    LogCapture log;
};

}  // namespace ka::test
