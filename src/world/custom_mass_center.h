#pragma once
// Puts the rigid body's centre of mass at an authored local point when the object first starts.
#include <glm/glm.hpp>

#include "platform/physics/rigid_body.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace ka {

class CustomMassCenter : public Component {
public:
    glm::vec3 mass{0};  // the wanted local centre of mass; only x and y are used

    static void describe(Describe<CustomMassCenter>& d) { d.field("mass", &CustomMassCenter::mass); }
    void start() {
        if (auto rb = get<RigidBody>()) rb->setCenterOfMass({mass.x, mass.y});
    }
};

}  // namespace ka
