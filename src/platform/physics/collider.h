#pragma once
// Colliders: shapes on an object, owned by the nearest body at or above it, or static when there is none. Scale,
// negative too, rebuilds the shapes; setting a value to what it already is costs nothing. Box and polygon shapes may be
// anything a finger can draw: the engine only ever sees valid convex pieces.
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/content/assets.h"
#include "platform/physics/material.h"
#include "platform/scene/component.h"

class b2Fixture;
class b2Body;

namespace ka {

class RigidBody;

class Collider : public Component {
public:
    /// The fields every collider declares; each concrete collider's describe starts with these.
    template <class D>
    static void describeCollider(Describe<D>& d) {
        d.property("isTrigger", &Collider::isTrigger, &Collider::setTrigger);
        d.property("offset", &Collider::offset, &Collider::setOffset);
        d.property("material", &Collider::material, &Collider::setMaterial);
    }
    void onEnable();
    void onDisable();
    void onDestroy();

    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger);
    glm::vec2 offset() const { return offset_; }
    void setOffset(glm::vec2 offset);
    const std::shared_ptr<PhysicsMaterial>& material() const { return material_; }
    void setMaterial(std::shared_ptr<PhysicsMaterial> material);
    float friction() const;
    /// The friction used instead of the material's when not negative (projectiles use 0.01).
    void setFrictionOverride(float friction);

    /// The body that owns this collider's shapes, or an empty handle for a static collider.
    Ref<RigidBody> attachedRigidbody() const;
    /// The world bounds of the shapes as built.
    glm::vec4 bounds() const;  // min x, min y, max x, max y
    bool overlapsPoint(glm::vec2 worldPoint) const;
    /// The closest point on the collider to a world point; the point itself when it lies inside.
    glm::vec2 closestPoint(glm::vec2 worldPoint) const;
    /// Outline of each built piece in world space (debug drawing, decal masks).
    std::vector<std::vector<glm::vec2>> worldPieces() const;
    /// Age order: a higher number was created later.
    uint64_t age() const { return age_; }

    /// Called by subclasses when their shape changed.
    void shapeChanged();

    // The shape in the collider object's own space, unscaled: pieces as convex outlines (boxes, polygons) or circles.
    struct Circle {
        glm::vec2 centre;
        float radius;
    };
    virtual void buildShape(std::vector<std::vector<glm::vec2>>& polygons, std::vector<Circle>& circles,
                            glm::vec2 absScale) const = 0;

private:
    friend class PhysicsWorld;
    bool isTrigger_ = false;
    glm::vec2 offset_{0};
    std::shared_ptr<PhysicsMaterial> material_;
    float frictionOverride_ = -1;
    std::vector<b2Fixture*> fixtures_;
    b2Body* ownBody_ = nullptr;  // the static body of a collider without a RigidBody
    Ref<RigidBody> attached_;
    uint64_t age_ = 0;
    bool registered_ = false;
};

class BoxCollider : public Collider {
public:
    static void describe(Describe<BoxCollider>& d);
    glm::vec2 size() const { return size_; }
    void setSize(glm::vec2 size);
    void buildShape(std::vector<std::vector<glm::vec2>>& polygons, std::vector<Circle>& circles,
                    glm::vec2 absScale) const override;

private:
    glm::vec2 size_{1, 1};
};

class CircleCollider : public Collider {
public:
    static void describe(Describe<CircleCollider>& d);
    float radius() const { return radius_; }
    void setRadius(float radius);
    void buildShape(std::vector<std::vector<glm::vec2>>& polygons, std::vector<Circle>& circles,
                    glm::vec2 absScale) const override;

private:
    float radius_ = 0.5f;
};

enum class CapsuleDirection { Vertical = 0, Horizontal = 1 };

class CapsuleCollider : public Collider {
public:
    static void describe(Describe<CapsuleCollider>& d);
    glm::vec2 size() const { return size_; }
    void setSize(glm::vec2 size);
    CapsuleDirection direction() const { return direction_; }
    void setDirection(CapsuleDirection d);
    void buildShape(std::vector<std::vector<glm::vec2>>& polygons, std::vector<Circle>& circles,
                    glm::vec2 absScale) const override;

private:
    glm::vec2 size_{0.5f, 1};
    CapsuleDirection direction_ = CapsuleDirection::Vertical;
};

class PolygonCollider : public Collider {
public:
    static void describe(Describe<PolygonCollider>& d);
    /// Each path is one outline, concave or self-crossing allowed.
    const std::vector<std::vector<glm::vec2>>& paths() const { return paths_; }
    void setPaths(std::vector<std::vector<glm::vec2>> paths);
    const std::vector<glm::vec2>& points() const;
    void setPath(size_t index, std::vector<glm::vec2> points);
    void buildShape(std::vector<std::vector<glm::vec2>>& polygons, std::vector<Circle>& circles,
                    glm::vec2 absScale) const override;

private:
    std::vector<std::vector<glm::vec2>> paths_{{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}};
    mutable std::vector<std::vector<glm::vec2>> pieces_;  // cached convex pieces of the unscaled paths
    mutable glm::vec2 piecesScale_{0};
};

}  // namespace ka
