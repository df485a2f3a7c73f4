/*
 * Weighs an object by summing area times density over its colliders and hands the result to its
 * rigid body. Boxes and polygons come from the collected collider set, circles and capsules from
 * the object itself. Areas are taken in local units, so the object's scale enters once, at the
 * end, when the body's mass is set.
 */
#include "world/auto_mass.h"

#include <cmath>

#include "platform/scene/object.h"
#include "world/collider_set.h"
#include "world/properties.h"

namespace ka {

namespace {
constexpr float pi = 3.1415927f;
}

void AutoMass::describe(Describe<AutoMass>& d) {
    d.field("mass", &AutoMass::mass);
    d.field("unFloatingMass", &AutoMass::unFloatingMass);
    d.field("floatingMass", &AutoMass::floatingMass);
    d.field("massAddition", &AutoMass::massAddition);
    d.method("CalculateMass", &AutoMass::CalculateMass);
}

void AutoMass::CalculateMass() {
    // Starts again from zero, so repeated calls do not pile up. Without a rigid body the sum is
    // still stored and nothing else happens.
    mass = 0;
    rigidBody = get<RigidBody>();
    const Object& o = object();
    const glm::vec3 worldScale = o.lossyScale();

    static const std::vector<Ref<Collider>> none;
    const Ref<Properties> properties = get<Properties>();
    const ColliderSet set = collectColliderSet(o, properties ? properties->collidersInChildrenWithoutProperties : none);

    for (const auto& box : set.boxes) mass += weigh(*box, areaOfBox(*box, worldScale));
    for (const auto& circle : o.getAll<CircleCollider>()) mass += weigh(*circle, areaOfCircle(*circle));
    for (const auto& capsule : o.getAll<CapsuleCollider>()) mass += weigh(*capsule, areaOfCapsule(*capsule));
    for (const auto& polygon : set.polygons) mass += weigh(*polygon, areaOfPolygon(*polygon));

    if (rigidBody) {
        // A mirrored axis makes the product negative, hence the absolute value. A sum of 12.8 at
        // scale (-2, 1) with an addition of 3 gives 25.6 + 3 = 28.6; the addition itself is not
        // scaled, and `mass` stays 12.8.
        const glm::vec3 s = o.localScale();
        rigidBody->setMass(std::fabs(mass * s.x * s.y) + massAddition);
    }
}

float AutoMass::weigh(const Collider& collider, float area) const {
    return area * densityOf(materialCode(collider.material()));
}

float AutoMass::densityOf(MaterialCode code) const {
    switch (code) {
        case MaterialCode::Wood:
            return woodMass;
        case MaterialCode::Metal:
            return metalMass;
        case MaterialCode::Flesh:
            return fleshMass;
        case MaterialCode::WeaponWood:
            return weaponWoodMass;
        case MaterialCode::Fruit:
            return fruitMass;
        case MaterialCode::Dishes:
            return dishesMass;
        case MaterialCode::Rubber:
            return rubberMass;
        case MaterialCode::Paper:
            return paperMass;
        case MaterialCode::Glass:
            return glassMass;
        case MaterialCode::Cloth:
        case MaterialCode::ClothToo:
            return clothMass;
        case MaterialCode::Concrete:
            return concreteMass;
        default:
            return 1;
    }
}

float AutoMass::areaOfBox(const BoxCollider& box, glm::vec3 worldScale) const {
    // The inset margin is added back, so that the mass is that of the drawn object.
    const glm::vec2 size = box.size();
    return (size.x + marginAlong(worldScale.x)) * (size.y + marginAlong(worldScale.y));
}

float AutoMass::areaOfCircle(const CircleCollider& circle) { return circle.radius() * circle.radius() * pi; }

float AutoMass::areaOfCapsule(const CapsuleCollider& capsule) {
    const glm::vec2 size = capsule.size();
    const bool vertical = capsule.direction() == CapsuleDirection::Vertical;
    const float across = vertical ? size.x : size.y;
    const float along = vertical ? size.y : size.x;
    // The two round ends make one full circle, and a rectangle fills the length between them: 1
    // across and 3 along gives 0.785 + 2 = 2.785.
    return (across / 2) * (across / 2) * pi + (along - across) * across;
}

float AutoMass::areaOfPolygon(const PolygonCollider& polygon) {
    const std::vector<glm::vec2>& p = polygon.points();
    const size_t n = p.size();
    float sum = 0;
    // Shoelace formula, with the index wrapping at both ends so that the outline closes. The unit
    // square (0,0), (1,0), (1,1), (0,1) sums to -2, which gives area 1; the sign depends only on
    // the winding, so it is dropped. No points give 0.
    for (size_t j = 0; j < n; ++j) sum += p[j].x * (p[(j + n - 1) % n].y - p[(j + 1) % n].y);
    return std::fabs(0.5f * sum);
}

}  // namespace ka
