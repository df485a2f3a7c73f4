#include "platform/physics/joint.h"
#include "platform/physics/effectors.h"

#include <box2d/box2d.h>

#include <utility>

#include "platform/core/math.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/shape_safety.h"
#include "platform/scene/object.h"

namespace ka {

namespace {
b2Vec2 toB2(glm::vec2 v) { return {v.x, v.y}; }
glm::vec2 toGlm(b2Vec2 v) { return {v.x, v.y}; }
void changed(Joint& j) {
    if (PhysicsWorld* w = PhysicsWorld::current()) w->jointChanged(j);
}
/// The spring of a soft joint: stiffness and damping from a frequency and a damping ratio.
void springOf(b2Body* a, b2Body* b, float frequency, float ratio, float& stiffness, float& damping) {
    b2LinearStiffness(stiffness, damping, std::max(0.0f, frequency), shapes::nonNegativeOr(ratio, 0), a, b);
}
}  // namespace

// ---- the common part ------------------------------------------------------------------------------------------------

template <class D>
void describeJoint(Describe<D>& d) {
    d.property("connectedBody", &Joint::connectedBody, &Joint::setConnectedBody);
    d.property("anchor", &Joint::anchor, &Joint::setAnchor);
    d.property("connectedAnchor", &Joint::connectedAnchor, &Joint::setConnectedAnchor);
    d.property("autoConfigureConnectedAnchor", &Joint::autoConfigureConnectedAnchor,
               &Joint::setAutoConfigureConnectedAnchor);
    d.property("enableCollision", &Joint::enableCollision, &Joint::setEnableCollision);
    d.property("breakForce", &Joint::breakForce, &Joint::setBreakForce);
    d.property("breakTorque", &Joint::breakTorque, &Joint::setBreakTorque);
}

void Joint::onEnable() {
    if (PhysicsWorld* w = PhysicsWorld::current()) w->addJoint(*this);
}
void Joint::onDisable() {
    if (PhysicsWorld* w = PhysicsWorld::current()) w->removeJoint(*this);
}
void Joint::onDestroy() {
    if (PhysicsWorld* w = PhysicsWorld::current()) w->removeJoint(*this);
}

Ref<RigidBody> Joint::ownBody() const { return object().getInParent<RigidBody>(); }

void Joint::setConnectedBody(Ref<RigidBody> body) {
    if (body == connectedBody_ && !(body.rawGeneration() == 0 && connectedBody_.rawGeneration() != 0)) return;
    connectedBody_ = body;
    changed(*this);
}

void Joint::setAnchor(glm::vec2 a) {
    if (a == anchor_ || !isFinite(a)) return;
    anchor_ = a;
    changed(*this);
}

glm::vec2 Joint::connectedAnchor() const {
    if (joint_ && derivesConnectedAnchor() && autoConnectedAnchor_) {
        // The anchor as the engine holds it, in the far body's object space (or the world).
        const glm::vec2 w = worldConnectedAnchor();
        if (RigidBody* far = connectedBody_.get()) return far->object().inverseTransformPoint(w);
        return w;
    }
    return connectedAnchor_;
}

void Joint::setConnectedAnchor(glm::vec2 a) {
    if (a == connectedAnchor_ || !isFinite(a)) return;
    connectedAnchor_ = a;
    changed(*this);
}

void Joint::setAutoConfigureConnectedAnchor(bool on) {
    if (on == autoConnectedAnchor_) return;
    autoConnectedAnchor_ = on;
    changed(*this);
}

void Joint::setEnableCollision(bool on) {
    if (on == enableCollision_) return;
    enableCollision_ = on;
    changed(*this);
}

glm::vec2 Joint::worldAnchor() const { return object().transformPoint(anchor_); }

glm::vec2 Joint::worldConnectedAnchor() const {
    if (joint_ && heldElsewhere_) return toGlm(joint_->GetBodyB()->GetWorldPoint(toB2(localAnchorB_)));
    if (joint_) return toGlm(joint_->GetAnchorB());
    if (RigidBody* far = connectedBody_.get()) return far->object().transformPoint(connectedAnchor_);
    return connectedAnchor_;
}

glm::vec2 Joint::reactionForce() const {
    return joint_ ? toGlm(joint_->GetReactionForce(1.0f / (Clock::fixedDeltaTime * 0.5f))) : glm::vec2(0);
}

float Joint::reactionTorque() const {
    if (!joint_) return 0;
    const float invDt = 1.0f / (Clock::fixedDeltaTime * 0.5f);
    float torque = joint_->GetReactionTorque(invDt);
    if (heldElsewhere_) {
        // The engine's torque is about the point where it holds the joint; about the joint's own anchor the force
        // adds its moment.
        const b2Vec2 shift = joint_->GetAnchorB() - joint_->GetBodyB()->GetWorldPoint(toB2(localAnchorB_));
        torque += b2Cross(shift, joint_->GetReactionForce(invDt));
    }
    return torque;
}

void Joint::rebuild() { changed(*this); }

namespace {
/// The two ends of an engine joint: bodies, local anchors (the far one derived from the pose when asked), and whether
/// the joined bodies collide.
template <class Def>
void placeEnds(Def& def, const Joint& j, b2Body* own, b2Body* other, bool deriveFar) {
    const b2Vec2 a = toB2(shapes::worldPoint(j.worldAnchor()));
    const b2Vec2 b = deriveFar ? a : toB2(shapes::worldPoint(j.worldConnectedAnchor()));
    def.bodyA = own;
    def.bodyB = other;
    def.localAnchorA = own->GetLocalPoint(a);
    def.localAnchorB = other->GetLocalPoint(b);
    def.collideConnected = j.enableCollision();
}
float bodyAngleDeg(b2Body* b) { return b->GetAngle() * kRadToDeg; }
}  // namespace

// ---- hinge ----------------------------------------------------------------------------------------------------------

void HingeJoint::describe(Describe<HingeJoint>& d) {
    describeJoint(d);
    d.field("useLimits", &HingeJoint::useLimits);
    d.field("lowerAngle", &HingeJoint::lowerAngle);
    d.field("upperAngle", &HingeJoint::upperAngle);
    d.field("useMotor", &HingeJoint::useMotor);
    d.field("motor", &HingeJoint::motor);
    d.field("referenceAngle", &HingeJoint::referenceAngle);
    d.field("hasReference", &HingeJoint::hasReference);
}

b2Joint* HingeJoint::createEngineJoint(b2World& world, b2Body* own, b2Body* other) {
    b2RevoluteJointDef def;
    placeEnds(def, *this, own, other, autoConnectedAnchor_);
    // The engine measures the second body's angle minus the first's: the connected body goes first, so that the
    // angle, its limits and the motor all count the own body against the connected one.
    std::swap(def.bodyA, def.bodyB);
    std::swap(def.localAnchorA, def.localAnchorB);
    if (!hasReference) {
        referenceAngle = bodyAngleDeg(own) - bodyAngleDeg(other);
        hasReference = true;
    }
    def.referenceAngle = shapes::finiteOr(referenceAngle, 0) * kDegToRad;
    const auto [lo, hi] = shapes::orderedLimits(lowerAngle * kDegToRad, upperAngle * kDegToRad);
    def.enableLimit = useLimits;
    def.lowerAngle = lo;
    def.upperAngle = hi;
    def.enableMotor = useMotor;
    def.motorSpeed = shapes::finiteOr(motor.motorSpeed, 0) * kDegToRad;
    def.maxMotorTorque = shapes::nonNegativeOr(motor.maxMotorTorque, 0);
    return world.CreateJoint(&def);
}

float HingeJoint::jointAngle() const {
    if (auto* r = static_cast<b2RevoluteJoint*>(engineJoint())) return r->GetJointAngle() * kRadToDeg;
    return 0;
}

float HingeJoint::jointSpeed() const {
    if (auto* r = static_cast<b2RevoluteJoint*>(engineJoint())) return r->GetJointSpeed() * kRadToDeg;
    return 0;
}

void HingeJoint::setLimits(float lower, float upper) {
    if (lower == lowerAngle && upper == upperAngle && useLimits) return;
    lowerAngle = lower;
    upperAngle = upper;
    useLimits = true;
    if (auto* r = static_cast<b2RevoluteJoint*>(engineJoint())) {
        const auto [lo, hi] = shapes::orderedLimits(lower * kDegToRad, upper * kDegToRad);
        r->EnableLimit(true);
        r->SetLimits(lo, hi);
    }
}

void HingeJoint::setUseLimits(bool on) {
    if (on == useLimits) return;
    useLimits = on;
    if (auto* r = static_cast<b2RevoluteJoint*>(engineJoint())) {
        if (on) {
            const auto [lo, hi] = shapes::orderedLimits(lowerAngle * kDegToRad, upperAngle * kDegToRad);
            r->SetLimits(lo, hi);
        }
        r->EnableLimit(on);
    }
}

void HingeJoint::setMotor(bool on, float speed, float maxTorque) {
    useMotor = on;
    motor.motorSpeed = speed;
    motor.maxMotorTorque = maxTorque;
    if (auto* r = static_cast<b2RevoluteJoint*>(engineJoint())) {
        r->EnableMotor(on);
        r->SetMotorSpeed(shapes::finiteOr(speed, 0) * kDegToRad);
        r->SetMaxMotorTorque(shapes::nonNegativeOr(maxTorque, 0));
        r->GetBodyA()->SetAwake(true);
    }
}

// ---- distance and spring --------------------------------------------------------------------------------------------

template <class D>
void describeDistance(Describe<D>& d) {
    describeJoint(d);
    d.field("autoConfigureDistance", &DistanceJoint::autoConfigureDistance);
    d.field("maxDistanceOnly", &DistanceJoint::maxDistanceOnly);
    d.property("distance", &DistanceJoint::distance, &DistanceJoint::setDistance);
}

void DistanceJoint::describe(Describe<DistanceJoint>& d) { describeDistance(d); }

float DistanceJoint::distance() const {
    if (autoConfigureDistance && !distanceMeasured_) return glm::length(worldAnchor() - worldConnectedAnchor());
    return distance_;
}

void DistanceJoint::setDistance(float d) {
    if (!isFinite(d)) return;
    d = std::max(d, 0.005f);
    if (!autoConfigureDistance && distance_ == d) return;
    autoConfigureDistance = false;
    distanceMeasured_ = true;
    distance_ = d;
    if (auto* j = static_cast<b2DistanceJoint*>(engineJoint())) {
        j->SetLength(d);
        j->SetMinLength(maxDistanceOnly || dynamic_cast<SpringJoint*>(this) ? 0.0f : d);
        j->SetMaxLength(dynamic_cast<SpringJoint*>(this) ? 1e6f : d);
        j->GetBodyA()->SetAwake(true);
    }
}

b2DistanceJointDef DistanceJoint::definition(b2Body* own, b2Body* other) {
    b2DistanceJointDef def;
    placeEnds(def, *this, own, other, false);
    if (autoConfigureDistance && !distanceMeasured_) {
        distance_ =
            std::max((own->GetWorldPoint(def.localAnchorA) - other->GetWorldPoint(def.localAnchorB)).Length(), 0.005f);
        distanceMeasured_ = true;
    }
    def.length = distance_;
    def.minLength = maxDistanceOnly ? 0.0f : distance_;
    def.maxLength = distance_;
    def.stiffness = 0;  // rigid
    def.damping = 0;
    return def;
}

b2Joint* DistanceJoint::createEngineJoint(b2World& world, b2Body* own, b2Body* other) {
    b2DistanceJointDef def = definition(own, other);
    return world.CreateJoint(&def);
}

void SpringJoint::describe(Describe<SpringJoint>& d) {
    describeDistance(d);
    d.field("frequency", &SpringJoint::frequency);
    d.field("dampingRatio", &SpringJoint::dampingRatio);
}

b2Joint* SpringJoint::createEngineJoint(b2World& world, b2Body* own, b2Body* other) {
    b2DistanceJointDef def = definition(own, other);
    def.minLength = 0;  // a spring stretches and compresses about its rest length
    def.maxLength = 1e6f;
    springOf(own, other, frequency, dampingRatio, def.stiffness, def.damping);
    return world.CreateJoint(&def);
}

// ---- fixed, slider, friction, target -------------------------------------------------------------------------------

void FixedJoint::describe(Describe<FixedJoint>& d) {
    describeJoint(d);
    d.field("frequency", &FixedJoint::frequency);
    d.field("dampingRatio", &FixedJoint::dampingRatio);
    d.field("referenceAngle", &FixedJoint::referenceAngle);
    d.field("hasReference", &FixedJoint::hasReference);
}

namespace {
/// The inverse of a body's inertia about its centre of mass: 0 for a body that does not turn.
float inverseCentralInertia(const b2Body* b) {
    const b2Vec2 c = b->GetLocalCenter();
    const float inertia = b->GetInertia() - b->GetMass() * b2Dot(c, c);
    return inertia > 0 ? 1.0f / inertia : 0.0f;
}

/// Two bodies welded rigidly move as one from then on: each takes the motion of the pair as a whole, with the pair's
/// momentum and spin. Left to the solver, a fast pair (a piece thrown across a room welded to one at rest) has the
/// whole difference taken up in one step, through arms of several units on light bodies and through every hinge
/// chained to them, and the error it leaves grows until the group is not a number.
void moveAsOne(b2Body* a, b2Body* b) {
    if (a->GetType() != b2_dynamicBody || b->GetType() != b2_dynamicBody) return;
    const float mA = a->GetMass(), mB = b->GetMass(), m = mA + mB;
    if (!(mA > 0 && mB > 0)) return;
    const b2Vec2 cA = a->GetWorldCenter(), cB = b->GetWorldCenter();
    const b2Vec2 c = (1.0f / m) * (mA * cA + mB * cB);
    const b2Vec2 vA = a->GetLinearVelocity(), vB = b->GetLinearVelocity();
    const b2Vec2 v = (1.0f / m) * (mA * vA + mB * vB);
    const b2Vec2 rA = cA - c, rB = cB - c;
    const float iA = a->GetInertia() - mA * b2Dot(a->GetLocalCenter(), a->GetLocalCenter());
    const float iB = b->GetInertia() - mB * b2Dot(b->GetLocalCenter(), b->GetLocalCenter());
    const float spin = iA * a->GetAngularVelocity() + iB * b->GetAngularVelocity() + mA * b2Cross(rA, vA - v) +
                       mB * b2Cross(rB, vB - v);
    const float inertia = iA + iB + mA * b2Dot(rA, rA) + mB * b2Dot(rB, rB);
    if (!(inertia > 0)) return;
    const float w = spin / inertia;
    a->SetLinearVelocity(v + b2Cross(w, rA));
    b->SetLinearVelocity(v + b2Cross(w, rB));
    a->SetAngularVelocity(w);
    b->SetAngularVelocity(w);
}
}  // namespace

b2Joint* FixedJoint::createEngineJoint(b2World& world, b2Body* own, b2Body* other) {
    b2WeldJointDef def;
    placeEnds(def, *this, own, other, autoConnectedAnchor_);
    if (!hasReference || autoConnectedAnchor_) {
        referenceAngle = bodyAngleDeg(other) - bodyAngleDeg(own);
        hasReference = true;
    }
    def.referenceAngle = shapes::finiteOr(referenceAngle, 0) * kDegToRad;
    heldElsewhere_ = false;
    if (frequency > 0) {
        b2AngularStiffness(def.stiffness, def.damping, frequency, shapes::nonNegativeOr(dampingRatio, 0), own, other);
    } else if (const float iA = inverseCentralInertia(own), iB = inverseCentralInertia(other); iA + iB > 0) {
        // A rigid weld makes one body of the pair, held at any point alike; the engine's solver, though, corrects the
        // pair through the arms from each centre of mass to that point, and a long arm on a body that turns easily
        // (a sleeve welded to a gun a few units off) takes a blast's jolt as a spin that feeds itself until the
        // numbers overflow. Held at the centre of the body that turns more easily, that body has no arm at all and
        // the other, harder to turn, takes the whole of it. A point between the two centres gave both light bodies
        // an arm of several units (a shin welded to hips nine units off), and the corrections of the two arms,
        // with hinges pulling at either end, grew from step to step until the group was not a number.
        const b2Vec2 anchorA = def.localAnchorA;
        localAnchorB_ = toGlm(def.localAnchorB);
        heldElsewhere_ = true;
        const b2Vec2 held = iA >= iB ? own->GetWorldCenter() : other->GetWorldCenter();
        // Where that point lies on the second body once the weld holds: its own anchor meets the first's, at the
        // reference angle.
        const b2Rot held2(own->GetAngle() + def.referenceAngle);
        def.localAnchorA = own->GetLocalPoint(held);
        def.localAnchorB = b2MulT(held2, held - own->GetWorldPoint(anchorA)) + def.localAnchorB;
        moveAsOne(own, other);
    }
    return world.CreateJoint(&def);
}

void SliderJoint::describe(Describe<SliderJoint>& d) {
    describeJoint(d);
    d.field("angle", &SliderJoint::angle);
    d.field("useLimits", &SliderJoint::useLimits);
    d.field("lowerTranslation", &SliderJoint::lowerTranslation);
    d.field("upperTranslation", &SliderJoint::upperTranslation);
    d.field("useMotor", &SliderJoint::useMotor);
    d.field("motor", &SliderJoint::motor);
    d.field("referenceAngle", &SliderJoint::referenceAngle);
    d.field("hasReference", &SliderJoint::hasReference);
}

b2Joint* SliderJoint::createEngineJoint(b2World& world, b2Body* own, b2Body* other) {
    b2PrismaticJointDef def;
    placeEnds(def, *this, own, other, autoConnectedAnchor_);
    const glm::vec2 axis = rotateDeg({1, 0}, shapes::finiteOr(angle, 0));
    def.localAxisA = toB2(axis);
    if (!hasReference) {
        referenceAngle = bodyAngleDeg(other) - bodyAngleDeg(own);
        hasReference = true;
    }
    def.referenceAngle = shapes::finiteOr(referenceAngle, 0) * kDegToRad;
    const auto [lo, hi] = shapes::orderedLimits(lowerTranslation, upperTranslation);
    def.enableLimit = useLimits;
    def.lowerTranslation = lo;
    def.upperTranslation = hi;
    def.enableMotor = useMotor;
    def.motorSpeed = shapes::finiteOr(motor.motorSpeed, 0);
    def.maxMotorForce = shapes::nonNegativeOr(motor.maxMotorTorque, 0);
    return world.CreateJoint(&def);
}

float SliderJoint::jointTranslation() const {
    if (auto* p = static_cast<b2PrismaticJoint*>(engineJoint())) return p->GetJointTranslation();
    return 0;
}

void FrictionJoint::describe(Describe<FrictionJoint>& d) {
    describeJoint(d);
    d.field("maxForce", &FrictionJoint::maxForce);
    d.field("maxTorque", &FrictionJoint::maxTorque);
}

void FrictionJoint::setMaxTorque(float torque) {
    if (torque == maxTorque) return;
    maxTorque = torque;
    if (auto* f = static_cast<b2FrictionJoint*>(engineJoint())) f->SetMaxTorque(shapes::nonNegativeOr(torque, 0));
}

b2Joint* FrictionJoint::createEngineJoint(b2World& world, b2Body* own, b2Body* other) {
    b2FrictionJointDef def;
    placeEnds(def, *this, own, other, autoConnectedAnchor_);
    def.maxForce = shapes::nonNegativeOr(maxForce, 0);
    def.maxTorque = shapes::nonNegativeOr(maxTorque, 0);
    return world.CreateJoint(&def);
}

void TargetJoint::describe(Describe<TargetJoint>& d) {
    describeJoint(d);
    d.field("maxForce", &TargetJoint::maxForce);
    d.field("frequency", &TargetJoint::frequency);
    d.field("dampingRatio", &TargetJoint::dampingRatio);
    d.property("target", &TargetJoint::target, &TargetJoint::setTarget);
}

void TargetJoint::setTarget(glm::vec2 p) {
    if (!isFinite(p) || p == target_) return;
    target_ = p;
    if (auto* m = static_cast<b2MouseJoint*>(engineJoint())) m->SetTarget(toB2(shapes::worldPoint(p)));
}

void TargetJoint::refreshMaxForce() {
    if (auto* m = static_cast<b2MouseJoint*>(engineJoint()))
        m->SetMaxForce(shapes::nonNegativeOr(maxForce, 0) * m->GetBodyB()->GetMass());
}

b2Joint* TargetJoint::createEngineJoint(b2World& world, b2Body* own, b2Body* ground) {
    // The engine's target joint pulls its second body toward a world point; the first is the world.
    b2Body* worldBody = PhysicsWorld::current() ? PhysicsWorld::current()->worldBody() : ground;
    if (worldBody == own) return nullptr;
    b2MouseJointDef def;
    def.bodyA = worldBody;
    def.bodyB = own;
    def.target = toB2(shapes::worldPoint(worldAnchor()));
    def.maxForce = shapes::nonNegativeOr(maxForce, 0) * own->GetMass();
    springOf(worldBody, own, frequency, dampingRatio, def.stiffness, def.damping);
    b2Joint* j = world.CreateJoint(&def);
    static_cast<b2MouseJoint*>(j)->SetTarget(toB2(shapes::worldPoint(target_)));
    return j;
}

// ---- registration ---------------------------------------------------------------------------------------------------

void registerPhysicsComponents(ComponentTypes& types) {
    types.add<RigidBody>("RigidBody");
    types.add<BoxCollider>("BoxCollider");
    types.add<CircleCollider>("CircleCollider");
    types.add<CapsuleCollider>("CapsuleCollider");
    types.add<PolygonCollider>("PolygonCollider");
    types.add<HingeJoint>("HingeJoint");
    types.add<DistanceJoint>("DistanceJoint");
    types.add<SpringJoint>("SpringJoint");
    types.add<FixedJoint>("FixedJoint");
    types.add<SliderJoint>("SliderJoint");
    types.add<FrictionJoint>("FrictionJoint");
    types.add<TargetJoint>("TargetJoint");
    types.add<AreaEffector>("AreaEffector");
    types.add<Buoyancy>("Buoyancy");
}

}  // namespace ka
