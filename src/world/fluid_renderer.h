#pragma once
#include <glm/glm.hpp>

#include "platform/scene/component.h"

namespace ka {

/// The liquid in a container: its surface object stays level at a height set by how full the container is, and
/// sloshes when the container speeds up or slows down sideways, swinging back toward level at a rate set by
/// `fluidity`.
class FluidRenderer : public Component {
public:
    Ref<Object> liquidTransform;  // the surface
    float fullness = 0.5f;
    float fluidity = 3;

    static void describe(Describe<FluidRenderer>& d);
    void start();
    void step();

    /// The surface's angular speed in degrees per step.
    float sloshing() const { return differenceAcceleration; }

private:
    static constexpr float emptyHeight = -0.3f;      // the surface height of an empty container, world units
    static constexpr float heightBlend = 0.3f;       // the surface sits at lerp(fullness, emptyHeight, heightBlend)
    static constexpr float pushPerFluidity = 0.01f;  // degrees per step of restoring push, per unit of fluidity
    static constexpr float accelerationGain = -15;   // degrees per step per unit of sideways speed change
    static constexpr float dampingPerFluidity = 0.15f;
    static constexpr float dampingAngle = 179;  // degrees: damped each time the surface passes above this

    static float wrappedDegrees(float angle);

    glm::vec2 velocity{0};
    glm::vec2 lastPosition{0};
    glm::vec2 lastVelocity{0};
    float differenceAcceleration = 0;
    bool f = false;  // the surface was at dampingAngle or below at the previous step
};

}  // namespace ka
