#pragma once
// Gives an object a mass from what it is made of: the area of each collider times the density of its material code,
// with the inset margin of boxes added back, scaled by the object's local scale, plus a fixed addition (worn items
// add theirs to it).
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/component.h"
#include "world/material_codes.h"

namespace ka {

class AutoMass : public Component {
public:
    float mass = 0;  // the last sum of density times local area, before scaling
    float unFloatingMass = 0;
    float floatingMass = 0;
    float massAddition = 0;

    static void describe(Describe<AutoMass>& d);
    void start() { CalculateMass(); }

    /// Recomputes the sum and sets the rigid body's mass from it.
    void CalculateMass();

    /// The density of a material code; 1 for codes without one of their own.
    float densityOf(MaterialCode code) const;

private:
    float areaOfBox(const BoxCollider& box, glm::vec3 worldScale) const;
    static float areaOfCircle(const CircleCollider& circle);
    static float areaOfCapsule(const CapsuleCollider& capsule);
    static float areaOfPolygon(const PolygonCollider& polygon);
    float weigh(const Collider& collider, float area) const;

    Ref<RigidBody> rigidBody;
    float woodMass = 12.8f;
    float metalMass = 31.2f;
    float fleshMass = 1;
    float weaponWoodMass = 13.2f;
    float fruitMass = 13.2f;
    float dishesMass = 18;
    float rubberMass = 16.8f;
    float paperMass = 13.6f;
    float glassMass = 12.5f;
    float clothMass = 10.75f;
    float concreteMass = 25;
};

}  // namespace ka
