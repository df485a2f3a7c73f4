#pragma once
// Effectors act on the bodies inside their object's trigger colliders, every physics step. An area effector pushes
// them in one direction; buoyancy lifts what lies below its surface by the area under water, and slows it.
#include <glm/glm.hpp>

#include "platform/physics/material.h"
#include "platform/scene/component.h"

namespace ka {

class AreaEffector : public Component {
public:
    float forceAngle = 90;  // degrees
    bool useGlobalAngle = true;
    float forceMagnitude = 0;
    float drag = 0;
    float angularDrag = 0;
    LayerMask colliderMask = kAllLayers;

    static void describe(Describe<AreaEffector>& d);
    void step();
};

class Buoyancy : public Component {
public:
    float surfaceLevel = 0;  // the surface's height above the object's origin, in its local units
    float density = 20;      // mass per square unit of displaced water
    float linearDrag = 2;
    float angularDrag = 1;
    float flowAngle = 0;
    float flowMagnitude = 0;
    LayerMask colliderMask = kAllLayers;

    static void describe(Describe<Buoyancy>& d);
    void step();
    /// The surface's height in the world.
    float surfaceHeight() const;
};

/// The area of a convex outline below a height, and the centroid of that part.
struct SubmergedPart {
    float area = 0;
    glm::vec2 centroid{0};
};
SubmergedPart submergedPart(const std::vector<glm::vec2>& convex, float surface);

}  // namespace ka
