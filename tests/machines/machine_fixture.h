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
#include "support/content_fixture.h"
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

struct MachineTest : ka::testing::ContentFixture {
    static void SetUpTestSuite() {
        ContentFixture::SetUpTestSuite();
        if (!ComponentTypes::of<ActivationRecorder>()) componentTypes().add<ActivationRecorder>("ActivationRecorder");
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
};

}  // namespace ka::test
