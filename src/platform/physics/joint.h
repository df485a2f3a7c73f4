#pragma once
// Joints sit on their own object, between that object's body and a connected body, or the world when none is given.
// Once the connected body is destroyed the joint stays, inert. Joined bodies do not collide unless asked to. Past its
// break force (or torque) a joint tells its object, while still identifiable, and is destroyed.
//
// Hinge, fixed, slider and friction joints derive the connected anchor from the current pose, even when one is
// assigned, and again after a teleport, unless autoConfigureConnectedAnchor is off. Distance and spring joints keep
// assigned anchors and measure their own length (readable at once) until one is assigned.
#include <glm/glm.hpp>
#include <limits>

#include "platform/scene/component.h"

class b2Joint;
class b2World;
struct b2DistanceJointDef;
class b2Body;

namespace ka {

class RigidBody;

class alignas(64) Joint : public Component {
    friend class PhysicsWorld;

protected:
    // What the physics world's check of break limits reads for every joint after every step: first, in the line of
    // the component's own header.
    b2Joint* joint_ = nullptr;
    float breakForce_ = std::numeric_limits<float>::infinity();
    float breakTorque_ = std::numeric_limits<float>::infinity();

public:
    void onEnable();
    void onDisable();
    void onDestroy();

    Ref<RigidBody> connectedBody() const { return connectedBody_; }
    void setConnectedBody(Ref<RigidBody> body);
    glm::vec2 anchor() const { return anchor_; }  // in the own object's space
    void setAnchor(glm::vec2 a);
    glm::vec2 connectedAnchor() const;  // in the connected body's space, or world space
    void setConnectedAnchor(glm::vec2 a);
    bool autoConfigureConnectedAnchor() const { return autoConnectedAnchor_; }
    void setAutoConfigureConnectedAnchor(bool on);
    bool enableCollision() const { return enableCollision_; }
    void setEnableCollision(bool on);
    float breakForce() const { return breakForce_; }
    void setBreakForce(float f) { breakForce_ = f; }
    float breakTorque() const { return breakTorque_; }
    void setBreakTorque(float t) { breakTorque_ = t; }

    /// World positions of the two anchors.
    glm::vec2 worldAnchor() const;
    glm::vec2 worldConnectedAnchor() const;
    glm::vec2 reactionForce() const;
    float reactionTorque() const;
    /// True while the engine holds this joint (false while inactive, or inert after its far body went).
    bool live() const { return joint_ != nullptr; }
    /// Rebuilds the engine joint from the fields (after a change that the engine cannot take in place).
    void rebuild();

    b2Joint* engineJoint() const { return joint_; }
    virtual bool derivesConnectedAnchor() const { return false; }
    /// Creates the engine joint between two engine bodies; subclasses fill their definitions.
    virtual b2Joint* createEngineJoint(b2World& world, b2Body* own, b2Body* other) = 0;

protected:
    Ref<RigidBody> ownBody() const;
    friend class PhysicsWorld;
    Ref<RigidBody> connectedBody_;
    glm::vec2 anchor_{0};
    glm::vec2 connectedAnchor_{0};
    bool autoConnectedAnchor_ = true;
    bool enableCollision_ = false;
    bool connectedToWorld_ = false;  // no connected body was ever given
    bool inert_ = false;             // the connected body is gone
    bool registered_ = false;
    // A rigid weld is held by the engine at the point where it solves best, not at its anchors; the joint still
    // reports its connected anchor, kept here in the second engine body's frame.
    bool heldElsewhere_ = false;
    glm::vec2 localAnchorB_{0};
};

struct JointMotor {
    float motorSpeed = 0;  // degrees a second (hinge) or units a second (slider)
    float maxMotorTorque = 10000;
    static void describe(Describe<JointMotor>& d) {
        d.field("motorSpeed", &JointMotor::motorSpeed);
        d.field("maxMotorTorque", &JointMotor::maxMotorTorque);
    }
};

class HingeJoint : public Joint {
public:
    static void describe(Describe<HingeJoint>& d);
    bool useLimits = false;
    float lowerAngle = 0, upperAngle = 0;  // degrees, own minus connected angle from the reference
    bool useMotor = false;
    JointMotor motor;
    /// The angle difference at which the joint was connected; kept through copies, mirroring and loading.
    float referenceAngle = 0;
    bool hasReference = false;

    /// Own minus connected angle, counted from the reference.
    float jointAngle() const;
    float jointSpeed() const;
    /// Sets the limits and switches them on.
    void setLimits(float lower, float upper);
    /// Switches the limits on or off, keeping their angles.
    void setUseLimits(bool on);
    void setMotor(bool on, float speed, float maxTorque);
    bool derivesConnectedAnchor() const override { return true; }
    b2Joint* createEngineJoint(b2World& world, b2Body* own, b2Body* other) override;
    void lateApply();
};

class DistanceJoint : public Joint {
public:
    static void describe(Describe<DistanceJoint>& d);
    bool autoConfigureDistance = true;
    bool maxDistanceOnly = false;  // a rope: only the upper length holds
    float distance() const;
    void setDistance(float d);
    b2Joint* createEngineJoint(b2World& world, b2Body* own, b2Body* other) override;

protected:
    b2DistanceJointDef definition(b2Body* own, b2Body* other);
    float distance_ = 1;
    bool distanceMeasured_ = false;
};

class SpringJoint : public DistanceJoint {
public:
    static void describe(Describe<SpringJoint>& d);
    float frequency = 2;  // Hz
    float dampingRatio = 0.3f;
    b2Joint* createEngineJoint(b2World& world, b2Body* own, b2Body* other) override;
};

class FixedJoint : public Joint {
public:
    static void describe(Describe<FixedJoint>& d);
    float frequency = 0;  // 0: rigid
    float dampingRatio = 0;
    float referenceAngle = 0;
    bool hasReference = false;
    bool derivesConnectedAnchor() const override { return true; }
    b2Joint* createEngineJoint(b2World& world, b2Body* own, b2Body* other) override;
};

class SliderJoint : public Joint {
public:
    static void describe(Describe<SliderJoint>& d);
    float angle = 0;  // degrees, the axis in the own object's space
    bool useLimits = false;
    float lowerTranslation = 0, upperTranslation = 0;
    bool useMotor = false;
    JointMotor motor;
    float referenceAngle = 0;
    bool hasReference = false;
    float jointTranslation() const;
    bool derivesConnectedAnchor() const override { return true; }
    b2Joint* createEngineJoint(b2World& world, b2Body* own, b2Body* other) override;
};

class FrictionJoint : public Joint {
public:
    static void describe(Describe<FrictionJoint>& d);
    float maxForce = 1;
    float maxTorque = 1;
    void setMaxTorque(float torque);
    bool derivesConnectedAnchor() const override { return true; }
    b2Joint* createEngineJoint(b2World& world, b2Body* own, b2Body* other) override;
};

/// Pulls a point of its body toward a target in the world. The maximum force is per kilogram of the body.
class TargetJoint : public Joint {
public:
    static void describe(Describe<TargetJoint>& d);
    float maxForce = 1000;  // per kilogram
    float frequency = 5;
    float dampingRatio = 1;
    glm::vec2 target() const { return target_; }
    void setTarget(glm::vec2 worldPoint);
    b2Joint* createEngineJoint(b2World& world, b2Body* own, b2Body* other) override;
    void refreshMaxForce();

private:
    glm::vec2 target_{0};
};

}  // namespace ka
