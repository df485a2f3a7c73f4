// The driver's commands that join objects the way a player's joint tool would: a weld that holds two bodies together
// as they lie, and a wire from a machine to another object.
#include "machines/mechanic.h"
#include "platform/host/engine.h"
#include "platform/physics/joint.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/object.h"
#include "protocol.h"
#include "world/constraint.h"
#include "world/properties.h"

namespace ka {

namespace {

// The key is a parameter because both commands name two objects, "id" and "to"; the error tells
// which of them was not a number.
Object& objectOf(Scene& scene, const Value& req, const char* key) {
    const Value* id = req.find(key);
    if (!id || !id->isNumber()) throw CommandError(std::string("expected an object id in \"") + key + "\"");
    const Ref<Object> o = scene.findById(uint64_t(id->asInt()));
    if (!o) throw CommandError("no object " + std::to_string(id->asInt()));
    return *o;
}

}  // namespace

void addMachineCommands(Driver& driver, Engine& engine) {
    driver.add("weld", [&engine](const Value& req) {
        Scene& scene = engine.scene();
        Object& a = objectOf(scene, req, "id");
        Object& b = objectOf(scene, req, "to");
        const Ref<RigidBody> other = b.get<RigidBody>();
        // Both bodies are checked before the joint is added, so a refused weld changes neither
        // object.
        if (!a.get<RigidBody>() || !other) throw CommandError("both ends need a body");
        // The joint is a component of the "id" object and refers to the body of the "to" object.
        // Neither is moved first.
        a.add<FixedJoint>().setConnectedBody(other);
        return Value::object();
    });
    driver.add("wire", [&engine](const Value& req) {
        Scene& scene = engine.scene();
        Object& machine = objectOf(scene, req, "id");
        Object& target = objectOf(scene, req, "to");
        const Ref<Mechanic> mechanic = machine.get<Mechanic>();
        if (!mechanic) throw CommandError("'" + machine.name + "' is no machine");
        // The wire goes one way: the machine refers to its target, and nothing is written to the
        // target.
        mechanic->activationConnects.push_back(target.ref());
        // The connection above works from the mechanic's own list; this adds a matching Wire
        // record to the machine's Properties, when it has them. Keep the two in step, with the
        // same target in both.
        if (const Ref<Properties> state = machine.get<Properties>()) {
            Constraint record;
            record.constraintId = int(JointKind::Wire);
            record.endObject = target.ref();
            state->constraints.push_back(record);
        }
        return Value::object();
    });
}

}  // namespace ka
