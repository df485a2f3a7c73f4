/*
 * Turns collider settings into engine shapes and answers geometric questions from the shapes as
 * built. Setters that alter geometry, offset or trigger state store the value and then notify the
 * current physics world, while friction and bounciness are written straight onto the existing
 * fixtures. The queries sync the world first, because they read fixtures and an attached body that
 * the world, a friend class, manages. Each concrete collider describes itself through buildShape,
 * in object space, as outlines or circles.
 */
#include "platform/physics/collider.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>

#include "platform/content/assets.h"
#include "platform/core/math.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/shape_safety.h"
#include "platform/scene/object.h"

namespace ka {

namespace {
// Without a current world, or while the collider is inactive or disabled, only the stored value
// changes; onEnable later hands the collider to the world.
void changed(Collider& c) {
    if (PhysicsWorld* w = PhysicsWorld::current())
        if (c.isActiveAndEnabled()) w->colliderChanged(c);
}
}  // namespace

void Collider::onEnable() {
    if (PhysicsWorld* w = PhysicsWorld::current()) w->addCollider(*this);
}
void Collider::onDisable() {
    if (PhysicsWorld* w = PhysicsWorld::current()) w->removeCollider(*this);
}
void Collider::onDestroy() {
    if (PhysicsWorld* w = PhysicsWorld::current()) w->removeCollider(*this);
}

void Collider::setTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    changed(*this);
}

void Collider::setOffset(glm::vec2 offset) {
    // NaN never equals the stored value, so the finite test is what keeps it out; the old offset
    // then stays.
    if (offset == offset_ || !isFinite(offset)) return;
    offset_ = offset;
    changed(*this);
}

void Collider::setMaterial(std::shared_ptr<PhysicsMaterial> material) {
    if (material == material_) return;
    material_ = std::move(material);
    // Surface values need no rebuild, so fixtures and their contacts survive. Box2D applies the
    // new friction to contacts made later; existing ones keep their mixed value.
    for (b2Fixture* f : fixtures_) {
        f->SetFriction(friction());
        f->SetRestitution(material_ ? material_->bounciness : 0.0f);
    }
}

float Collider::friction() const {
    // Zero counts as an override and gives a frictionless surface; only a negative value falls
    // through to the material, then to 0.4.
    if (frictionOverride_ >= 0) return frictionOverride_;
    return material_ ? material_->friction : 0.4f;
}

void Collider::setFrictionOverride(float friction) {
    if (friction == frictionOverride_) return;
    frictionOverride_ = friction;
    // The parameter hides the method, hence `this->`. Going through friction() means a negative
    // override brings the material's value back.
    for (b2Fixture* f : fixtures_) f->SetFriction(this->friction());
}

Ref<RigidBody> Collider::attachedRigidbody() const {
    if (PhysicsWorld* w = PhysicsWorld::current()) w->sync();
    return attached_;
}

// The way in for subclasses, since changed() is local to this source file.
void Collider::shapeChanged() { changed(*this); }

glm::vec4 Collider::bounds() const {
    if (PhysicsWorld* w = PhysicsWorld::current()) w->sync();
    // Starts inside out so that the first box replaces it: with a shape spanning x 0 to 2,
    // min(1e30, 0) gives 0 and max(-1e30, 2) gives 2.
    glm::vec4 b(1e30f, 1e30f, -1e30f, -1e30f);
    for (b2Fixture* f : fixtures_) {
        const b2Body* body = f->GetBody();
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, body->GetTransform(), i);
            b = {std::min(b.x, box.lowerBound.x), std::min(b.y, box.lowerBound.y), std::max(b.z, box.upperBound.x),
                 std::max(b.w, box.upperBound.y)};
        }
    }
    // With no fixtures the inside-out box would escape to the caller; a zero-size box at the
    // object's position is returned instead.
    if (fixtures_.empty()) {
        const glm::vec2 p = object().position2();
        return {p.x, p.y, p.x, p.y};
    }
    return b;
}

bool Collider::overlapsPoint(glm::vec2 p) const {
    if (PhysicsWorld* w = PhysicsWorld::current()) w->sync();
    for (b2Fixture* f : fixtures_)
        if (f->TestPoint({p.x, p.y})) return true;
    return false;
}

glm::vec2 Collider::closestPoint(glm::vec2 p) const {
    if (PhysicsWorld* w = PhysicsWorld::current()) w->sync();
    if (fixtures_.empty()) return object().position2();
    float best = 1e30f;
    glm::vec2 bestPoint = p;
    // A circle of radius zero centred on its own origin stands for the point, and transformB
    // places it at p.
    b2CircleShape dot;
    dot.m_radius = 0;
    for (b2Fixture* f : fixtures_) {
        if (f->TestPoint({p.x, p.y})) return p;
        b2DistanceInput in;
        // Child 0 is the whole shape for a polygon or a circle.
        in.proxyA.Set(f->GetShape(), 0);
        in.proxyB.Set(&dot, 0);
        in.transformA = f->GetBody()->GetTransform();
        in.transformB.Set({p.x, p.y}, 0);
        // Measures to the surface rather than the core. For a circle of radius 0.5 at the origin
        // and p = (2, 0), the distance is 1.5 and pointA is (0.5, 0).
        in.useRadii = true;
        b2SimplexCache cache;
        // Box2D leaves the cache uninitialised, and a count of zero tells it there is no earlier
        // simplex to start from.
        cache.count = 0;
        b2DistanceOutput out;
        b2Distance(&out, &cache, &in);
        if (out.distance < best) {
            best = out.distance;
            bestPoint = glm::vec2(out.pointA.x, out.pointA.y);
        }
    }
    return bestPoint;
}

// Gives one entry per fixture, in fixture order; a fixture that is neither polygon nor circle
// yields an empty outline.
std::vector<std::vector<glm::vec2>> Collider::worldPieces() const {
    if (PhysicsWorld* w = PhysicsWorld::current()) w->sync();
    std::vector<std::vector<glm::vec2>> out;
    for (b2Fixture* f : fixtures_) {
        const b2Transform& t = f->GetBody()->GetTransform();
        std::vector<glm::vec2> piece;
        if (f->GetType() == b2Shape::e_polygon) {
            auto* poly = static_cast<const b2PolygonShape*>(f->GetShape());
            for (int i = 0; i < poly->m_count; ++i) {
                const b2Vec2 v = b2Mul(t, poly->m_vertices[i]);
                piece.push_back({v.x, v.y});
            }
        } else if (f->GetType() == b2Shape::e_circle) {
            auto* circle = static_cast<const b2CircleShape*>(f->GetShape());
            const b2Vec2 c = b2Mul(t, circle->m_p);
            for (int i = 0; i < 16; ++i) {
                // Steps of 22.5 degrees: i = 4 gives a quarter turn, the top of the circle. The
                // first point is not repeated at the end.
                const float a = float(i) / 16.0f * 2 * kPi;
                piece.push_back({c.x + circle->m_radius * std::cos(a), c.y + circle->m_radius * std::sin(a)});
            }
        }
        out.push_back(std::move(piece));
    }
    return out;
}

// ---- shapes ---------------------------------------------------------------------------------------------------------

void BoxCollider::describe(Describe<BoxCollider>& d) {
    describeCollider(d);
    d.property("size", &BoxCollider::size, &BoxCollider::setSize);
}

void BoxCollider::setSize(glm::vec2 size) {
    if (size == size_ || !isFinite(size)) return;
    size_ = size;
    shapeChanged();
}

void BoxCollider::buildShape(std::vector<std::vector<glm::vec2>>& polygons, std::vector<Circle>&, glm::vec2) const {
    // A negative size gives the same box as a positive one: (-2, 1) has half size (1, 0.5). The
    // corners therefore always run counter-clockwise from the lower left.
    const glm::vec2 h = glm::abs(size_) * 0.5f;
    const glm::vec2 o = offset();
    polygons.push_back(
        {o + glm::vec2(-h.x, -h.y), o + glm::vec2(h.x, -h.y), o + glm::vec2(h.x, h.y), o + glm::vec2(-h.x, h.y)});
}

void CircleCollider::describe(Describe<CircleCollider>& d) {
    describeCollider(d);
    d.property("radius", &CircleCollider::radius, &CircleCollider::setRadius);
}

void CircleCollider::setRadius(float radius) {
    if (radius == radius_ || !isFinite(radius)) return;
    radius_ = radius;
    shapeChanged();
}

// The centre stays unscaled while the radius already includes the scale: radius 0.5 under scale
// (2, 3) becomes 1.5.
void CircleCollider::buildShape(std::vector<std::vector<glm::vec2>>&, std::vector<Circle>& circles,
                                glm::vec2 absScale) const {
    // The radius scales with the larger axis.
    circles.push_back({offset(), std::fabs(radius_) * std::max(absScale.x, absScale.y)});
}

void CapsuleCollider::describe(Describe<CapsuleCollider>& d) {
    describeCollider(d);
    d.property("size", &CapsuleCollider::size, &CapsuleCollider::setSize);
    d.property("direction", &CapsuleCollider::direction, &CapsuleCollider::setDirection);
}

void CapsuleCollider::setSize(glm::vec2 size) {
    if (size == size_ || !isFinite(size)) return;
    size_ = size;
    shapeChanged();
}

void CapsuleCollider::setDirection(CapsuleDirection d) {
    if (d == direction_) return;
    direction_ = d;
    shapeChanged();
}

void CapsuleCollider::buildShape(std::vector<std::vector<glm::vec2>>&, std::vector<Circle>& circles,
                                 glm::vec2 absScale) const {
    // Two end circles in local space; the physics world joins them with a box once they are placed.
    const glm::vec2 s = glm::abs(size_);
    // The direction picks which side of the size is the length; the other is the width, whatever
    // their proportions.
    const bool vertical = direction_ == CapsuleDirection::Vertical;
    const float width = vertical ? s.x : s.y;
    const float length = vertical ? s.y : s.x;
    const float r = width * 0.5f * std::max(absScale.x, absScale.y);
    // Distance from the middle to each end circle's centre, unscaled. Size (0.5, 1), vertical,
    // gives 0.25, so at scale 1 circles of radius 0.25 reach 0.5 up and down. A length no greater
    // than the width gives 0, and both circles coincide.
    const float half = std::max(0.0f, length - width) * 0.5f;
    const glm::vec2 axis = vertical ? glm::vec2(0, 1) : glm::vec2(1, 0);
    circles.push_back({offset() + axis * half, r});
    circles.push_back({offset() - axis * half, r});
}

void PolygonCollider::describe(Describe<PolygonCollider>& d) {
    describeCollider(d);
    d.property("paths", &PolygonCollider::paths, &PolygonCollider::setPaths);
}

void PolygonCollider::setPaths(std::vector<std::vector<glm::vec2>> paths) {
    if (paths == paths_) return;
    paths_ = std::move(paths);
    shapeChanged();
}

// Only the first path. The shared empty vector gives the returned reference something lasting to
// refer to when there are no paths.
const std::vector<glm::vec2>& PolygonCollider::points() const {
    static const std::vector<glm::vec2> none;
    return paths_.empty() ? none : paths_.front();
}

void PolygonCollider::setPath(size_t index, std::vector<glm::vec2> points) {
    // Bounds the resize below: indices from 64 up are ignored, including a negative number
    // converted to size_t.
    if (index >= 64) return;
    if (index < paths_.size() && paths_[index] == points) return;
    // Skipped indices become empty paths: setting index 3 when one path exists leaves 1 and 2
    // empty.
    if (index >= paths_.size()) paths_.resize(index + 1);
    paths_[index] = std::move(points);
    shapeChanged();
}

// Offsets a copy, so the stored paths stay free of it. Paths go out as drawn, empty or concave
// ones included; no convex cutting happens here.
void PolygonCollider::buildShape(std::vector<std::vector<glm::vec2>>& polygons, std::vector<Circle>&, glm::vec2) const {
    for (const auto& path : paths_) {
        std::vector<glm::vec2> p = path;
        for (auto& v : p) v += offset();
        polygons.push_back(std::move(p));
    }
}

}  // namespace ka
