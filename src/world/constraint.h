#pragma once
// The record of one user joint, kept by the object where the joint starts. At run time it names the joint components
// and the far object; in a contraption file the two object ids say which loaded objects the joint joins.
#include <glm/glm.hpp>

#include "platform/physics/joint.h"
#include "platform/scene/describe.h"

namespace ka {

/// Joint kinds: the joint tool's current kind and a record's constraintId.
enum class JointKind : int {
    None = 0,
    Delete = 1,
    Rope = 2,
    BreakableRope = 3,
    Rod = 4,
    BreakableRod = 5,
    Weld = 6,
    BreakableWeld = 7,
    Activate = 8,
    Spring = 9,
    Pin = 10,
    BreakablePin = 11,
    Rotate = 12,
    Wire = 13,
};

/// The object id that stands for the world body in a contraption file.
constexpr int worldBodyObjectId = -2;

struct Constraint {
    int constraintId = 0;      // a JointKind
    glm::vec3 startPoint{0};   // in the start object's space; z is 0
    glm::vec3 endPoint{0};     // in the far object's space, or the start object's for world ends and pins
    Ref<Joint> joint;          // for a weld, its first hinge
    Ref<HingeJoint> endJoint;  // the second hinge of a weld
    Ref<Object> endObject;     // the world body when the joint ends on the world
    float distance = 0;        // rest length of a rope, rod or spring; 0 for the other kinds
    int startObjectId = 0;     // position in load order inside a contraption file; 0 at run time
    int endObjectId = 0;       // likewise, or worldBodyObjectId

    static void describe(Describe<Constraint>& d) {
        d.field("constraintId", &Constraint::constraintId);
        d.field("startPoint", &Constraint::startPoint);
        d.field("endPoint", &Constraint::endPoint);
        d.field("joint", &Constraint::joint);
        d.field("endJoint", &Constraint::endJoint);
        d.field("endObject", &Constraint::endObject);
        d.field("distance", &Constraint::distance);
        d.field("startObjectId", &Constraint::startObjectId);
        d.field("endObjectId", &Constraint::endObjectId);
    }
};

}  // namespace ka
