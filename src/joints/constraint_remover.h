#pragma once
// The owner of one user joint.
#include <glm/glm.hpp>

#include "platform/physics/joint.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace ka {

/// Sits on a joint object, a child of the object where the joint starts (the owner, which carries the joint
/// components). It keeps the far anchor and the rest length up to date, destroys its object once the joint or the far
/// body is gone, and when destroyed removes the joint components and the joint's record from the owner.
class ConstraintRemover : public Component {
public:
    /// What `index` watches.
    enum Watch : int { DistanceWatch = 0, HingeWatch = 1, SpringWatch = 2, PinWatch = 3 };

    int index = DistanceWatch;
    Ref<Object> connectedBody;  // the far body's object, taken when it first starts
    Ref<DistanceJoint> distanceJoint2D;
    Ref<SpringJoint> springJoint2D;
    Ref<HingeJoint> hingeJoint2D;
    Ref<HingeJoint> hingeJoint2D2;    // a weld's second hinge
    Ref<Joint> joint2D;               // the main joint: its record is found by it
    glm::vec3 constraintLocalPos{0};  // the far anchor in the owner's space
    float dist = 0;

    static void describe(Describe<ConstraintRemover>& d);
    void start();
    void update();
    void onDestroy();

private:
    Object* owner() const { return object().parentPtr(); }
    /// The owner's point `constraintLocalPos` in world space.
    glm::vec2 ownerPoint() const;
    void reanchor();
    /// Follows a distance or spring joint: far anchor, distance, collision on, the rest length from the line.
    void follow(DistanceJoint& joint, float restLength);
    static Ref<Object> bodyObject(const Joint& joint);
};

}  // namespace ka
