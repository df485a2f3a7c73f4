#pragma once
// The physics of a scene, over Box2D. It keeps the engine in step with the scene model: bodies and shapes follow
// objects' poses and scales, teleports keep velocity, queries see every change at once (also while time is stopped),
// and a step is two engine sub-steps with forces held over both. Contacts are reported per collider pair; ignoring a
// touching pair reports its end after the next step; a destroyed collider reports no end. Nothing that reaches Box2D
// can abort it.
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/contact.h"
#include "platform/physics/joint.h"
#include "platform/physics/material.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/scene.h"

class b2World;
class b2Body;
class b2Fixture;

namespace ka {

struct RaycastHit {
    Ref<Collider> collider;
    glm::vec2 point{0};
    glm::vec2 normal{0};
    float distance = 0;
    float fraction = 0;
};

struct QueryFilter {
    LayerMask layers = kAllLayers;
    bool includeTriggers = true;
    static QueryFilter of(LayerMask layers, bool triggers = true) { return {layers, triggers}; }
};

class PhysicsWorld final : public PhysicsHooks {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The physics of the current scene, or nullptr.
    static PhysicsWorld* current();

    glm::vec2 gravity() const;
    void setGravity(glm::vec2 g);

    // ---- queries (they see pending changes at once) ----
    /// Hits along a segment, nearest first.
    std::vector<RaycastHit> raycastAll(glm::vec2 from, glm::vec2 direction, float distance, QueryFilter f = {});
    std::optional<RaycastHit> raycast(glm::vec2 from, glm::vec2 direction, float distance, QueryFilter f = {});
    /// Colliders containing the point, nearest depth first, ties by age (the newest first).
    std::vector<Ref<Collider>> overlapPoint(glm::vec2 point, QueryFilter f = {});
    std::vector<Ref<Collider>> overlapCircle(glm::vec2 centre, float radius, QueryFilter f = {});
    std::vector<Ref<Collider>> overlapBox(glm::vec2 centre, glm::vec2 size, float angle, QueryFilter f = {});
    /// Colliders whose shapes overlap this collider's shapes.
    std::vector<Ref<Collider>> overlapCollider(const Collider& c, QueryFilter f = {});

    // ---- collision ignoring ----
    void ignoreCollision(const Collider& a, const Collider& b, bool ignore = true);
    bool isIgnoring(const Collider& a, const Collider& b) const;

    // ---- counts (driver stats, leak checks) ----
    size_t bodyCount() const;
    size_t jointCount() const;
    float lastSolverMilliseconds() const override { return solverMs_; }
    /// Time inside the engine's step since the world was made: the difference over a frame is that frame's share.
    double totalSolverMilliseconds() const { return totalSolverMs_; }

    // ---- PhysicsHooks ----
    void sync() override;
    void step() override;
    void restorePoses() override;
    void interpolate(float alpha) override;
    void transformWritten(Object& object, bool scaleChanged) override;
    void hierarchyChanged(Object& object) override;
    void layerChanged(Object& object) override;

    // ---- used by the physics components ----
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void colliderChanged(Collider& c);  // shape, offset, trigger or material changed: rebuild
    void addBody(RigidBody& b);
    void removeBody(RigidBody& b);
    void bodyMassChanged(RigidBody& b);
    void addJoint(Joint& j);
    void removeJoint(Joint& j);
    void jointChanged(Joint& j);
    b2World& engine() { return *world_; }
    b2Body* worldBody() const { return ground_; }

private:
    void destroyShapes(Collider& c, bool rebuilding);
    void rebuildShapes(Collider& c);
    void applyMass(RigidBody& rb);
    void applyWrites();
    void rebuildJoint(Joint& j);
    void dispatchContacts();
    void breakJoints();
    void rescueBrokenBodies();
    void writeBackPoses();
    const std::vector<Ref<RigidBody>>& parentsFirst();
    std::vector<Ref<Collider>> filterAndSort(std::vector<b2Fixture*>& fixtures, QueryFilter f, bool byDepth);

public:
    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
    Scene& scene_;
    std::unique_ptr<b2World> world_;
    b2Body* ground_ = nullptr;
    float solverMs_ = 0;
    double totalSolverMs_ = 0;
    PhysicsWorld* previous_ = nullptr;
    friend struct PhysicsImplAccess;
};

void registerPhysicsComponents(ComponentTypes& types);

}  // namespace ka
