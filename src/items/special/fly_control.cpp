#include "items/special/fly_control.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/object.h"

namespace ka {

namespace {
constexpr float spinDamping = -7000;  // angular velocity over this is a counter-torque
constexpr float turnPerSpeed = 3000;  // the turn toward the flight direction, per unit of speed
constexpr float radToDeg = 57.29578f;
}  // namespace

void FlyControl::describe(Describe<FlyControl>& d) { d.field("rigBody", &FlyControl::rigBody); }

void FlyControl::start() { rigBody = get<RigidBody>(); }

void FlyControl::update() {
    if (!rigBody) return;
    const glm::vec2 v = rigBody->velocity();
    const float speed = glm::length(v);
    const float heading = std::atan2(v.y, v.x);
    const float omega = rigBody->angularVelocity();
    // The short way round to the flight direction: angles are not wrapped, and the whole difference of a plane that
    // has turned over many times would grow its own spin without end.
    const float turn = std::remainder(heading * radToDeg - object().angle(), 360.0f);
    const float torque = (omega / spinDamping + turn * (speed / turnPerSpeed)) * std::clamp(2 * speed, 0.0f, 1.0f);
    rigBody->addTorque(torque);
}

}  // namespace ka
