#include "world/fluid_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/object.h"

namespace ka {

namespace {
constexpr float fullTurn = 360, halfTurn = 180;
}

void FluidRenderer::describe(Describe<FluidRenderer>& d) {
    d.field("liquidTransform", &FluidRenderer::liquidTransform);
    d.field("fullness", &FluidRenderer::fullness);
    d.field("fluidity", &FluidRenderer::fluidity);
}

float FluidRenderer::wrappedDegrees(float angle) {
    const float a = std::fmod(angle, fullTurn);
    return a < 0 ? a + fullTurn : a;
}

void FluidRenderer::start() {
    // Measured from where the container starts, not from the origin: otherwise its first move would read as a jolt
    // as large as its distance from the origin, and the liquid would spin.
    lastPosition = object().position2();
    velocity = lastVelocity = glm::vec2(0);
}

void FluidRenderer::step() {
    Object* surface = liquidTransform.get();
    if (!surface) return;
    const glm::vec2 position = object().position2();
    const float height = fullness + (emptyHeight - fullness) * heightBlend;
    surface->setPosition(glm::vec3(position + glm::vec2(0, height), surface->position().z));
    velocity = position - lastPosition;

    // The surface's deviation from level, -180 to 180; a push of fixed size swings it back.
    float a = std::fmod(wrappedDegrees(surface->angle()) + halfTurn, fullTurn);
    if (a > halfTurn) a -= fullTurn;
    const float push = std::clamp(a, -pushPerFluidity * fluidity, pushPerFluidity * fluidity);
    differenceAcceleration = std::clamp(differenceAcceleration + push, -fluidity, fluidity) +
                             (velocity.x - lastVelocity.x) * accelerationGain;
    surface->setAngle(surface->angle() + differenceAcceleration);

    if (wrappedDegrees(surface->angle()) > dampingAngle) {
        if (f) differenceAcceleration *= 1 - dampingPerFluidity * fluidity;
        f = false;
    } else {
        f = true;
    }
    lastPosition = position;
    lastVelocity = velocity;
}

}  // namespace ka
