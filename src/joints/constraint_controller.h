#pragma once
// The joint tool.
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/touch.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/scene.h"
#include "platform/ui/toggle.h"
#include "world/constraint.h"

namespace ka {

class Joint;
class HingeJoint;
class DistanceJoint;

/// Joins objects with ropes, rods, welds, springs, pins and activation wires, deletes objects and joints, switches
/// objects on, and puts the rotate handle on an object, by the kind chosen in the joint menu (`selectedID`, a
/// JointKind). It lives on the sliding joint menu, the interface object named "ConstraintButton". Each frame it reads
/// the touches (constraint_controller_touch.cpp): a finger goes down where the joint starts, a preview line follows
/// it, and the joint is made towards what lies under the finger when it is lifted. Every joint it makes gets a joint
/// object (a copy of one of `constraints`, a child of the start object) and a record in the start object's state.
class ConstraintController : public Component {
public:
    static constexpr float defaultSnapScale = 0.1f;
    static constexpr float breakForce = 5000;      // breakable ropes, rods and welds
    static constexpr float pinBreakForce = 10000;  // breakable pins
    static constexpr float springFrequency = 6;
    static constexpr float minimumWeldSpan = 0.05f;  // origins closer than this are welded at a point apart
    static constexpr float pinDepth = -3;

    int selectedID = 0;  // a JointKind
    Ref<Toggle> snapToggle;
    std::vector<Template> constraints;  // joint object templates, by the table of kinds
    Template ropePreview;
    Ref<Object> lastGO;  // the object tinted under the finger
    Ref<Object> selectedObj;
    Template rotationBall;
    Ref<Object> thisBall;  // the rotate handle that exists now
    Template DeleteEffect;
    float snapScale = defaultSnapScale;
    Ref<Object> lastRopePreview;
    Ref<Object> trg;  // where the joint being dragged starts
    Ref<Camera> mainCamera;
    glm::vec2 posBegin{0};  // the start anchor, in trg's space
    Ref<Collider> hit;      // the last pointer hit
    bool snap = false;
    glm::vec2 lastTouchPos{0};

    static void describe(Describe<ConstraintController>& d);
    void start();
    void update();

    /// Makes a joint or action of kind `constraintId` from `first` (anchor `firstPosBegin` in its space) towards
    /// `second` (an object with a body, the world body, or none). With `customConstraint` (a saved joint being
    /// rebuilt) the far anchor is `endPos` + `positionAddition` in `second`'s space and `dist` the rest length;
    /// otherwise both come from the pointer.
    void AddConstraint(Ref<Object> first, Ref<Object> second, glm::vec2 firstPosBegin, int constraintId,
                       glm::vec2 endPos, glm::vec2 positionAddition, bool customConstraint, float dist);
    /// Appends a record to `target`'s joint records (`trg` when `target` is none).
    void AddConstraintLink(int id, glm::vec3 start, glm::vec3 end, Ref<Object> endObject, Ref<Joint> joint,
                           Ref<Object> target, float dist, Ref<HingeJoint> endJoint);
    /// Each coordinate to a multiple of 1 / snapScale, an exact half to the even multiple.
    glm::vec3 Snap(glm::vec3 v) const;
    glm::vec2 Snap(glm::vec2 v) const { return glm::vec2(Snap(glm::vec3(v, 0))); }
    /// True when an interface control lies under the first touch, or under where it last was.
    bool IsPointerOverUIObject();

    /// The tool colour for the current kind: red for deleting, cyan for every other.
    glm::vec3 toolColour() const;
    /// Sets an object's sprite colour, keeping its alpha; an object without a sprite renderer is left alone.
    static void tint(Object* object, glm::vec3 rgb);

private:
    // ---- the touch flow (constraint_controller_touch.cpp) ----
    void touchBegan();
    void touchMoved();
    void touchEnded();
    void rotateFlow(const std::vector<Touch>& touches);
    void wrapUp();
    /// A zero-length cast at the pointer: the first collider there (a joint's tap target before what it lies on).
    Collider* cast();
    /// The collider's own object when it has a body, else its root when that has one, else nullptr.
    static Object* bodyObject(const Collider& collider);
    void dropPreview();

    // ---- making joints (constraint_controller.cpp) ----
    /// What a rope, rod, weld or spring is made of before it is connected to its far end.
    struct LineJoint {
        Object* object = nullptr;    // the joint object
        std::vector<Joint*> joined;  // connected to the far body: a weld's two hinges, else the one joint
        DistanceJoint* measured = nullptr;
        Ref<HingeJoint> endJoint;
    };
    LineJoint weld(Object& first, Object* second, JointKind kind, glm::vec2 farAnchor, bool rebuild);
    LineJoint distanceJoint(Object& first, Object* second, JointKind kind, glm::vec2 firstPosBegin, glm::vec2 farAnchor,
                            bool rebuild, float dist);
    /// Connects the joint to the far object or the world, gives the line its ends and records the joint.
    void finishLine(const LineJoint& made, Object& first, Object* second, int kind, glm::vec2 firstPosBegin,
                    glm::vec2 farAnchor, glm::vec2 endPos, float dist);
    static bool breakable(JointKind kind);
    glm::vec2 pointerInWorld() const;
    glm::vec3 pointerPoint() const;
    glm::vec2 pointerIn(const Object& o) const;
    static bool refused(const Object& first);
    void deleteObject(Object& first);
    void activate();
    void rotateHandle();
    void pin(Object& first, Object* second, glm::vec2 firstPosBegin, int kind, glm::vec2 farAnchor, bool rebuild);
    void wire(Object& first, Object* second, glm::vec2 firstPosBegin, glm::vec2 farAnchor);
    /// A copy of the joint object template of this index, a child of `owner`; nullptr without the template.
    Object* jointObject(size_t templateIndex, Object& owner);
};

}  // namespace ka
