/*
 * Bridges a scene component and its Box2D body. The component holds the requested values, while
 * the engine body exists only between being added to the physics world and being removed from it.
 * Setters store the value first, then push it to a live body or ask the world to recompute its
 * mass data; getters of motion read the engine when a body exists and the pending values
 * otherwise. Forces and impulses need a live body and are dropped without one. Non-finite numbers
 * are ignored on entry, so they never replace a stored value.
 */
#include "platform/physics/rigid_body.h"

#include <box2d/box2d.h>

#include "platform/core/math.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/object.h"

namespace ka {

namespace {
// For calls that cannot work without a world: throws rather than returning null. The teardown
// hooks query the world themselves, so that they do nothing when it is already gone.
PhysicsWorld& physicsOf() {
    PhysicsWorld* w = PhysicsWorld::current();
    if (!w) throw std::logic_error("no physics world in this scene");
    return *w;
}
}  // namespace

void RigidBody::describe(Describe<RigidBody>& d) {
    d.field("bodyType", &RigidBody::bodyType);
    d.property("mass", &RigidBody::mass, &RigidBody::setMass);
    d.property("gravityScale", &RigidBody::gravityScale, &RigidBody::setGravityScale);
    d.field("linearDrag", &RigidBody::linearDrag);
    d.field("angularDrag", &RigidBody::angularDrag);
    d.field("inertiaScale", &RigidBody::inertiaScale);
    d.field("continuous", &RigidBody::continuous);
    d.field("simulated", &RigidBody::simulated);
    d.field("freezeX", &RigidBody::freezeX_);
    d.field("freezeY", &RigidBody::freezeY_);
    d.field("freezeRotation", &RigidBody::freezeRotation_);
    d.property("velocity", &RigidBody::velocity, &RigidBody::setVelocity);
    d.property("angularVelocity", &RigidBody::angularVelocity, &RigidBody::setAngularVelocity);
    d.method("WakeUp", &RigidBody::wakeUp);
}

void RigidBody::awake() {}
void RigidBody::onEnable() { physicsOf().addBody(*this); }
void RigidBody::onDisable() {
    if (PhysicsWorld* w = PhysicsWorld::current()) w->removeBody(*this);
}
void RigidBody::onDestroy() {
    if (PhysicsWorld* w = PhysicsWorld::current()) w->removeBody(*this);
}

// The floor is applied before the comparison, so setting 0 and then -3 stores 1e-5 once and the
// second call returns early.
void RigidBody::setMass(float mass) {
    if (!isFinite(mass)) return;
    mass = std::max(mass, 1e-5f);
    if (mass == mass_) return;
    mass_ = mass;
    if (body_) physicsOf().bodyMassChanged(*this);
}

void RigidBody::setGravityScale(float scale) {
    if (!isFinite(scale) || scale == gravityScale_) return;
    gravityScale_ = scale;
    // While all three axes are frozen the new scale is only stored, and the engine body keeps the
    // one it has.
    if (body_ && !fullyFrozen()) body_->SetGravityScale(scale);
}

glm::vec2 RigidBody::velocity() const {
    if (!body_) return pendingVelocity_;
    const b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void RigidBody::setVelocity(glm::vec2 v) {
    if (!isFinite(v)) return;
    pendingVelocity_ = v;
    if (!body_) return;
    const b2Vec2 cur = body_->GetLinearVelocity();
    // Box2D wakes a body and restarts its sleep timer when given a non-zero velocity, so rewriting
    // the same value each step would keep it from sleeping.
    if (cur.x == v.x && cur.y == v.y) return;
    body_->SetLinearVelocity({v.x, v.y});
}

float RigidBody::angularVelocity() const {
    if (!body_) return pendingSpin_;
    return body_->GetAngularVelocity() * kRadToDeg;
}

void RigidBody::setAngularVelocity(float degreesPerSecond) {
    if (!isFinite(degreesPerSecond)) return;
    pendingSpin_ = degreesPerSecond;
    if (!body_) return;
    // The engine counts in radians, so the comparison below is made after conversion: 180 degrees
    // a second is compared as about 3.14159.
    const float w = degreesPerSecond * kDegToRad;
    if (body_->GetAngularVelocity() == w) return;
    body_->SetAngularVelocity(w);
}

void RigidBody::setFreeze(bool x, bool y, bool rotation) {
    if (x == freezeX_ && y == freezeY_ && rotation == freezeRotation_) return;
    freezeX_ = x;
    freezeY_ = y;
    freezeRotation_ = rotation;
    if (body_) physicsOf().bodyMassChanged(*this);
}

glm::vec2 RigidBody::centerOfMass() const {
    if (!body_) return customCenter_ ? customCenterOfMass_ : glm::vec2(0);
    // Rotating by the object's angle and then undoing its whole transform leaves just the scale
    // divided out: an engine centre of (1, 0) on an object scaled by 2 gives (0.5, 0) at any
    // angle.
    const b2Vec2 c = body_->GetLocalCenter();
    // The engine's body frame has no scale; the object's local space does.
    return object().inverseTransformVector(rotateDeg({c.x, c.y}, object().angle()));
}

glm::vec2 RigidBody::worldCenterOfMass() const {
    if (!body_) return object().transformPoint(centerOfMass());
    const b2Vec2 c = body_->GetWorldCenter();
    return {c.x, c.y};
}

void RigidBody::setCenterOfMass(glm::vec2 local) {
    if (!isFinite(local)) return;
    customCenter_ = true;
    customCenterOfMass_ = local;
    if (body_) physicsOf().bodyMassChanged(*this);
}

// Box2D reports this about the body's origin, not about its centre of mass.
float RigidBody::inertia() const { return body_ ? body_->GetInertia() : 0.0f; }

void RigidBody::addForce(glm::vec2 force, ForceMode mode) {
    if (!body_ || !isFinite(force)) return;
    // An impulse changes the velocity at once, a force over the step: on a dynamic body of mass 2,
    // an impulse of 6 adds 3 to the speed, a force of 6 over 0.02 s adds 0.06.
    if (mode == ForceMode::Impulse)
        body_->ApplyLinearImpulseToCenter({force.x, force.y}, true);
    else
        body_->ApplyForceToCenter({force.x, force.y}, true);
}

void RigidBody::addForceAtPosition(glm::vec2 force, glm::vec2 p, ForceMode mode) {
    if (!body_ || !isFinite(force) || !isFinite(p)) return;
    if (mode == ForceMode::Impulse)
        body_->ApplyLinearImpulse({force.x, force.y}, {p.x, p.y}, true);
    else
        body_->ApplyForce({force.x, force.y}, {p.x, p.y}, true);
}

void RigidBody::addTorque(float torque, ForceMode mode) {
    if (!body_ || !isFinite(torque)) return;
    if (mode == ForceMode::Impulse)
        body_->ApplyAngularImpulse(torque, true);
    else
        body_->ApplyTorque(torque, true);
}

void RigidBody::turnToward(float degrees) {
    if (!isFinite(degrees)) return;
    const float delta = deltaAngle(object().angle(), degrees);
    // From 350 to 10 degrees the arc is 20, which at a step of 0.02 s needs 1000 degrees a second.
    setAngularVelocity(delta / Clock::fixedDeltaTime);
    // Needed because the setter returns early when the spin is unchanged, which leaves a sleeping
    // body asleep.
    wakeUp();
}

glm::vec2 RigidBody::pointVelocity(glm::vec2 p) const {
    // Without a body the pending spin is left out, so every point gets the same velocity.
    if (!body_) return pendingVelocity_;
    const b2Vec2 v = body_->GetLinearVelocityFromWorldPoint({p.x, p.y});
    return {v.x, v.y};
}

bool RigidBody::awakeState() const { return body_ && body_->IsAwake(); }

void RigidBody::wakeUp() {
    if (body_) body_->SetAwake(true);
}

void RigidBody::setBodyType(BodyType type) {
    if (type == bodyType) return;
    bodyType = type;
    if (body_) physicsOf().bodyMassChanged(*this);
}

}  // namespace ka
