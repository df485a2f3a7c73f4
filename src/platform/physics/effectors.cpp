/*
 * Both effectors gather their bodies afresh on every step through one shared query and keep no
 * list between steps; without a current physics world they do nothing. The area effector adds one
 * constant force per body, plus optional drag. Buoyancy cuts each convex piece of a body's
 * colliders at the surface height, sums the wet areas and their centroids, and turns the sums into
 * lift at the wet centre, with drag and flow scaled by the wet share.
 */
#include "platform/physics/effectors.h"

#include <algorithm>

#include "platform/core/math.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/object.h"

namespace ka {

namespace {

/// The distinct bodies touching any trigger collider of the object, on the mask's layers, in a stable order.
std::vector<RigidBody*> bodiesInside(Object& o, LayerMask mask) {
    std::vector<RigidBody*> out;
    PhysicsWorld* world = PhysicsWorld::current();
    if (!world) return out;
    for (auto& own : o.getAll<Collider>()) {
        if (!own->isTrigger() || !own->isActiveAndEnabled()) continue;
        for (auto& hit : world->overlapCollider(*own, QueryFilter::of(mask, false))) {
            RigidBody* rb = hit->attachedRigidbody().get();
            if (!rb || rb->bodyType != BodyType::Dynamic) continue;
            // A body with several colliders, or one that touches several triggers, is kept once,
            // so a step does not push it twice.
            if (std::find(out.begin(), out.end(), rb) == out.end()) out.push_back(rb);
        }
    }
    return out;
}

}  // namespace

void AreaEffector::describe(Describe<AreaEffector>& d) {
    d.field("forceAngle", &AreaEffector::forceAngle);
    d.field("useGlobalAngle", &AreaEffector::useGlobalAngle);
    d.field("forceMagnitude", &AreaEffector::forceMagnitude);
    d.field("drag", &AreaEffector::drag);
    d.field("angularDrag", &AreaEffector::angularDrag);
    d.field("colliderMask", &AreaEffector::colliderMask);
}

void AreaEffector::step() {
    // A local angle turns with the object: forceAngle 90 on an object rotated by 30 pushes along
    // 120 degrees.
    const float angle = useGlobalAngle ? forceAngle : forceAngle + object().angle();
    const glm::vec2 force = rotateDeg({forceMagnitude, 0}, angle);
    for (RigidBody* rb : bodiesInside(object(), colliderMask)) {
        rb->addForce(force);
        // Scaling by mass makes the slowing depend on velocity alone, so light and heavy bodies
        // lose speed at the same rate.
        if (drag > 0) rb->addForce(-rb->velocity() * drag * rb->mass());
        if (angularDrag > 0) rb->addTorque(-rb->angularVelocity() * kDegToRad * angularDrag * rb->inertia());
    }
}

SubmergedPart submergedPart(const std::vector<glm::vec2>& poly, float surface) {
    // Clip against the half-plane below the surface, then take the area and centroid of what is left.
    std::vector<glm::vec2> kept;
    const size_t n = poly.size();
    for (size_t i = 0; i < n; ++i) {
        const glm::vec2 a = poly[i], b = poly[(i + 1) % n];
        const bool ain = a.y <= surface, bin = b.y <= surface;
        if (ain) kept.push_back(a);
        if (ain != bin) {
            // The ends lie on different sides here, so b.y - a.y cannot be zero. With a.y = -1,
            // b.y = 3 and the surface at 0, t is 0.25.
            const float t = (surface - a.y) / (b.y - a.y);
            kept.push_back(a + (b - a) * t);
        }
    }
    SubmergedPart part;
    if (kept.size() < 3) return part;
    double area = 0, cx = 0, cy = 0;
    for (size_t i = 0; i < kept.size(); ++i) {
        const glm::vec2 p = kept[i], q = kept[(i + 1) % kept.size()];
        const double cross = double(p.x) * q.y - double(q.x) * p.y;
        area += cross;
        cx += (p.x + q.x) * cross;
        cy += (p.y + q.y) * cross;
    }
    area *= 0.5;
    if (std::fabs(area) < 1e-12) return part;
    part.area = float(std::fabs(area));
    // Dividing by the signed area cancels the sign of cx and cy, so either winding gives the same
    // centroid.
    part.centroid = {float(cx / (6 * area)), float(cy / (6 * area))};
    return part;
}

void Buoyancy::describe(Describe<Buoyancy>& d) {
    d.field("surfaceLevel", &Buoyancy::surfaceLevel);
    d.field("density", &Buoyancy::density);
    d.field("linearDrag", &Buoyancy::linearDrag);
    d.field("angularDrag", &Buoyancy::angularDrag);
    d.field("flowAngle", &Buoyancy::flowAngle);
    d.field("flowMagnitude", &Buoyancy::flowMagnitude);
    d.field("colliderMask", &Buoyancy::colliderMask);
}

float Buoyancy::surfaceHeight() const { return object().transformPoint({0, surfaceLevel}).y; }

void Buoyancy::step() {
    PhysicsWorld* world = PhysicsWorld::current();
    if (!world) return;
    const float surface = surfaceHeight();
    const glm::vec2 g = world->gravity();
    for (RigidBody* rb : bodiesInside(object(), colliderMask)) {
        float submerged = 0, total = 0;
        glm::vec2 moment(0);
        for (auto& c : rb->object().getAllInChildren<Collider>()) {
            // A child collider may belong to another body, whose area must not count towards this
            // one.
            if (c->isTrigger() || c->attachedRigidbody().get() != rb) continue;
            for (const auto& piece : c->worldPieces()) {
                // A surface far above any ordinary coordinate clips nothing, which yields the
                // whole area.
                const SubmergedPart all = submergedPart(piece, 1e30f);
                const SubmergedPart wet = submergedPart(piece, surface);
                total += all.area;
                submerged += wet.area;
                moment += wet.centroid * wet.area;
            }
        }
        if (submerged <= 0 || total <= 0) continue;
        const glm::vec2 centre = moment / submerged;
        const float share = submerged / total;
        // The lift is the weight of the displaced area: density 20, wet area 0.5 and gravity -10
        // give 100 upward. Applied at the wet centre, it also turns a body whose centre of mass
        // lies to one side.
        rb->addForceAtPosition(-g * density * submerged, centre);
        rb->addForce(-rb->velocity() * linearDrag * rb->mass() * share);
        rb->addTorque(-rb->angularVelocity() * kDegToRad * angularDrag * rb->inertia() * share);
        if (flowMagnitude != 0) rb->addForce(rotateDeg({flowMagnitude * share, 0}, flowAngle));
    }
}

}  // namespace ka
