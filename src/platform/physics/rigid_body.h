#pragma once
// A simulated body. Mass is set, not derived (default 1); centre and inertia come from the shapes of its colliders,
// times inertiaScale. Angles are degrees and spin is degrees a second; the rotation is not wrapped. A force acts over
// the next step only, whether it is added in step or frame code.
#include <glm/glm.hpp>

#include "platform/scene/component.h"

class b2Body;

namespace ka {

enum class BodyType { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode { Force = 0, Impulse = 1 };

class alignas(64) RigidBody : public Component {
    friend class PhysicsWorld;
    // What the physics world's pose passes read for every body, every step and frame: first, in the lines of the
    // component's own header.
    b2Body* body_ = nullptr;
    // The last two step poses, for drawing between steps.
    struct Track {
        glm::vec2 curPos{0};
        float curAngle = 0;
        bool teleported = false;
        bool interpolated = false;
        glm::vec2 prevPos{0};
        float prevAngle = 0;
    } track_;

public:
    BodyType bodyType = BodyType::Dynamic;
    float linearDrag = 0;
    float angularDrag = 0.05f;
    float inertiaScale = 1;
    bool continuous = false;  // continuous collision detection (projectiles)
    bool simulated = true;

    static void describe(Describe<RigidBody>& d);
    void awake();
    void onEnable();
    void onDisable();
    void onDestroy();

    float mass() const { return mass_; }
    void setMass(float mass);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    glm::vec2 velocity() const;
    void setVelocity(glm::vec2 v);
    float angularVelocity() const;  // degrees a second
    void setAngularVelocity(float degreesPerSecond);
    bool freezeX() const { return freezeX_; }
    bool freezeY() const { return freezeY_; }
    bool freezeRotation() const { return freezeRotation_; }
    void setFreeze(bool x, bool y, bool rotation);
    bool fullyFrozen() const { return freezeX_ && freezeY_ && freezeRotation_; }

    /// Centre of mass in the body object's local space (as the shapes give it, unless set) and in the world.
    glm::vec2 centerOfMass() const;
    glm::vec2 worldCenterOfMass() const;
    void setCenterOfMass(glm::vec2 local);
    float inertia() const;

    void addForce(glm::vec2 force, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(glm::vec2 force, glm::vec2 worldPoint, ForceMode mode = ForceMode::Force);
    void addTorque(float torque, ForceMode mode = ForceMode::Force);
    /// Sets the spin that arrives at the angle in one step by the shorter arc; joints and contacts may resist.
    void turnToward(float degrees);
    /// The velocity of a world point fixed to the body.
    glm::vec2 pointVelocity(glm::vec2 worldPoint) const;
    bool awakeState() const;
    void wakeUp();
    void setBodyType(BodyType type);

    // ---- engine side ----
    b2Body* engineBody() const { return body_; }

private:
    float mass_ = 1;
    float gravityScale_ = 1;
    bool freezeX_ = false, freezeY_ = false, freezeRotation_ = false;
    bool customCenter_ = false;
    glm::vec2 customCenterOfMass_{0};
    glm::vec2 pendingVelocity_{0};  // kept while the body is not in the engine
    float pendingSpin_ = 0;
    glm::vec2 frozenPosition_{0};
    float frozenAngle_ = 0;
};

}  // namespace ka
