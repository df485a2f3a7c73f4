#pragma once
// The memory of a rigid body that was removed when its object was parented to another: its mass and local centre of
// mass, restored when the object is released. Its presence marks a parented object.
#include <glm/glm.hpp>

#include "platform/physics/rigid_body.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace ka {

class RigidBodyData : public Component {
public:
    float mass = 0;
    glm::vec2 centreOfMass{0};  // local

    static void describe(Describe<RigidBodyData>& d) {
        d.field("mass", &RigidBodyData::mass);
        d.field("centreOfMass", &RigidBodyData::centreOfMass);
        d.method("Remember", &RigidBodyData::Remember);
    }

    /// Takes the object's rigid body and records its mass and centre of mass.
    void Remember() {
        rigbody2D = get<RigidBody>();
        if (!rigbody2D) return;
        mass = rigbody2D->mass();
        centreOfMass = rigbody2D->centerOfMass();
    }

private:
    Ref<RigidBody> rigbody2D;
};

}  // namespace ka
