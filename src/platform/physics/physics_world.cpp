/*
 * Runs a Box2D world for the scene's components. Changes to shapes, masses, joints and transforms
 * are noted in dirty lists, and sync turns them into engine state before a step or a query. A step
 * runs the solver in sub-steps, repairs bodies whose motion is not finite, writes poses back to
 * the objects, breaks overloaded joints and then reports contacts. The contact callbacks run
 * inside the solver, so they only fill the pair table that dispatchContacts reads afterwards.
 * Between steps, interpolate shows blended poses and restorePoses takes them back.
 */
#include "platform/physics/physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/physics/shape_safety.h"

namespace ka {

namespace {

// The constructor puts its world here and remembers the one before in previous_; the destructor
// hands that one back, but only if its own world is still the current one.
PhysicsWorld* gCurrent = nullptr;

constexpr int kVelocityIterations = 10;
constexpr int kPositionIterations = 4;
constexpr int kSubSteps = 2;
// The sub-steps together cover exactly one fixed step, so changing kSubSteps alters the precision
// of the solver and not the speed of the simulation.
constexpr float kSubStep = Clock::fixedDeltaTime / kSubSteps;
constexpr float kFrozenMassFactor = 1e6f;  // a fully frozen body is as good as immovable, yet dynamic

uint64_t keyOf(const Component& c) { return c.ref().key(); }
template <class T>
Ref<T> refFromKey(uint64_t key) {
    // The high half of the key is the first argument and the low half the second: key
    // 0x0000000500000002 becomes fromRaw(5, 2). This has to match the way key() packs them.
    return Ref<T>::fromRaw(uint32_t(key >> 32), uint32_t(key & 0xffffffffu));
}

using PairKey = std::pair<uint64_t, uint64_t>;
// The smaller key comes first, so (7, 3) and (3, 7) both give {3, 7} and the two sides of a
// contact find the same entry whichever way round the engine names them.
PairKey pairKey(uint64_t a, uint64_t b) { return a < b ? PairKey{a, b} : PairKey{b, a}; }
/// Mixes both handles; ignored pairs are only ever looked up, never walked, so their order does not matter.
struct PairKeyHash {
    size_t operator()(const PairKey& k) const {
        uint64_t h = k.first * 0x9E3779B97F4A7C15ull ^ (k.second + 0x632BE59BD9B4E019ull + (k.first << 6));
        h ^= h >> 29;
        return size_t(h * 0xBF58476D1CE4E5B9ull);
    }
};
// Hash of the pair table. Unlike the ignored pairs, that table is walked, and the walk follows the
// hash, so dispatchContacts sorts what it gathers from it before reporting anything.
struct PairHash {
    size_t operator()(const PairKey& k) const {
        uint64_t h = k.first * 0x9e3779b97f4a7c15ull ^ (k.second + 0x7f4a7c159e3779b9ull + (k.first << 6));
        return size_t(h ^ (h >> 29));
    }
};

b2Vec2 toB2(glm::vec2 v) { return {v.x, v.y}; }
glm::vec2 toGlm(b2Vec2 v) { return {v.x, v.y}; }

}  // namespace

// ---- the private state -------------------------------------------------------------------------------------------

struct PhysicsWorld::Impl : public b2ContactListener, public b2ContactFilter, public b2DestructionListener {
    PhysicsWorld& owner;
    explicit Impl(PhysicsWorld& o) : owner(o) {}

    struct PairState {
        uint64_t a = 0, b = 0;  // collider keys, a < b
        int touching = 0;       // engine contacts behind this pair
        bool trigger = false;
        bool silentEnd = false;  // shapes were rebuilt while touching: report nothing unless it stays apart
        bool beganThisStep = false;
        bool impulseTaken = false;         // the begin report holds the impulse of the sub-step that began it
        glm::vec2 relativeVelocity{0};     // of b relative to a, before the impact
        std::vector<ContactPoint> points;  // normals from a toward b
        float normalImpulse = 0;
    };
    std::unordered_map<PairKey, PairState, PairHash> pairs;  // looked up per engine contact: no ordered walks
    // Keys noted by the contact callbacks during the sub-steps. Box2D locks its world while it
    // steps, so handlers that might add or remove bodies can't run there; they run from
    // dispatchContacts.
    std::vector<PairKey> begins, ends;
    std::unordered_set<PairKey, PairKeyHash> ignored;
    bool silent = false;  // fixtures are being destroyed by us: no notices

    // These three lists are in order of arrival and hold refs, not pointers. A component may be
    // gone while its ref is still listed, which is why the loops test what get() returns.
    std::vector<Ref<RigidBody>> bodies;
    std::vector<Ref<Collider>> colliders;
    std::vector<Ref<Joint>> joints;
    // Keys of what the next sync has to rebuild. A set, so that ten changes to one collider cost
    // one rebuild, and an ordered one, so that the rebuilds run in key order.
    std::set<uint64_t> dirtyColliders, dirtyMass, dirtyJoints;
    bool jointsAwaitBodies = false;  // a body came: joints without an engine joint may be built now
    std::vector<Ref<Object>> teleported;
    // The flag tells whether the scale may have changed, in which case applyWrites has the shapes
    // below the object rebuilt instead of only moving bodies.
    std::vector<std::pair<Ref<Object>, bool>> pendingWrites;
    // Lets sync return at once when nothing has changed. Code that adds to one of the dirty lists
    // has to set this too, or the work waits until something else does.
    bool dirty = false;
    bool rescueLogged = false;  // the first rescue of a body that stopped being a number is logged, not the rest

    // Keys of the bodies whose objects currently show a blended pose. interpolate fills the list
    // and restorePoses uses it to put the simulated poses back.
    std::vector<uint64_t> interpolatedBodies;
    // Plain pointers, good only for the sub-steps of the step that gathered them; the list is
    // emptied and filled again at the next one.
    std::vector<RigidBody*> heldBodies;        // gathered at each step
    std::vector<Ref<RigidBody>> parentsFirst;  // the bodies, shallowest object first
    bool parentsFirstStale = true;

    Collider* colliderOf(b2Fixture* f) const {
        // The user data holds the collider's key rather than its address, with 0 for none, so each
        // lookup goes through the ref and may come back null.
        const uint64_t k = f->GetUserData().pointer;
        return k ? refFromKey<Collider>(k).get() : nullptr;
    }

    // b2ContactFilter
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        // Replaces Box2D's own filter entirely, so the group index loses its usual meaning there
        // and simply carries the layer number. Pieces of the same collider share a key and never
        // collide with each other. An ignored pair is refused whatever the layer matrix says.
        const uint64_t a = fa->GetUserData().pointer, b = fb->GetUserData().pointer;
        if (a == b) return false;
        if (!ignored.empty() && ignored.count(pairKey(a, b))) return false;
        return layerMatrix().collides(fa->GetFilterData().groupIndex, fb->GetFilterData().groupIndex);
    }

    // b2ContactListener
    void BeginContact(b2Contact* contact) override {
        if (silent) return;
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        const uint64_t ka = fa->GetUserData().pointer, kb = fb->GetUserData().pointer;
        if (!ka || !kb || ka == kb) return;
        const PairKey key = pairKey(ka, kb);
        // Creates the state at the first touch; a pair that is already known keeps its flags,
        // among them silentEnd, which the lines below rely on.
        PairState& p = pairs[key];
        p.a = key.first;
        p.b = key.second;
        p.trigger = fa->IsSensor() || fb->IsSensor();
        // One collider can consist of several fixtures. If three pieces land on the same floor,
        // the engine begins three contacts, and just the first, which takes the count from 0 to 1,
        // goes on to be reported.
        if (++p.touching != 1) return;
        if (p.silentEnd) {
            p.silentEnd = false;  // rebuilt shapes touch again: nothing to report
            return;
        }
        // Touching again within the step that began it (a fast body's impact is often found early, then parted and
        // met again by a later sub-step): the first touch is the impact, and it is reported once.
        if (p.beganThisStep) return;
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        // Velocities of the two sides at the contact, before the solver acts on them.
        const b2Vec2 at = contact->GetManifold()->pointCount > 0 ? wm.points[0] : fa->GetBody()->GetWorldCenter();
        // The engine's A and B need not follow the key order, so the bodies are matched to p.a and
        // p.b. With ka = 9 and kb = 4, p.a is 4, bodyA is the body of fb, and the sign below is
        // -1.
        b2Body* bodyA = (ka == p.a ? fa : fb)->GetBody();
        b2Body* bodyB = (ka == p.a ? fb : fa)->GetBody();
        p.relativeVelocity =
            toGlm(bodyB->GetLinearVelocityFromWorldPoint(at) - bodyA->GetLinearVelocityFromWorldPoint(at));
        p.beganThisStep = true;
        p.impulseTaken = false;
        p.points.clear();
        p.normalImpulse = 0;
        // The engine's normal points from its fixture A to its fixture B. Turned by the sign, it
        // points from p.a to p.b, as the stored points promise. The impulses start at 0 here
        // because the solver has yet to run; PostSolve replaces these points.
        const float sign = (ka == p.a) ? 1.0f : -1.0f;
        for (int i = 0; i < contact->GetManifold()->pointCount; ++i)
            p.points.push_back({toGlm(wm.points[i]), toGlm(wm.normal) * sign, 0, 0});
        begins.push_back(key);
    }

    void EndContact(b2Contact* contact) override {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        const uint64_t ka = fa->GetUserData().pointer, kb = fb->GetUserData().pointer;
        if (!ka || !kb || ka == kb) return;
        const PairKey key = pairKey(ka, kb);
        auto it = pairs.find(key);
        if (it == pairs.end()) return;
        PairState& p = it->second;
        // The pair ends only when the last contact behind it is gone. With three pieces on the
        // floor, lifting one leaves 2 and nothing is noted.
        if (--p.touching > 0) return;
        p.touching = 0;
        // The shapes were taken away by destroyShapes or removeBody, not parted by motion. If the
        // pair is still in the table, the mark lets a renewed touch pass as if nothing had
        // happened; if none comes, dispatchContacts reports the end after all.
        if (silent) {
            if (!p.silentEnd) p.silentEnd = true;
            return;
        }
        ends.push_back(key);
    }

    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        const uint64_t ka = fa->GetUserData().pointer, kb = fb->GetUserData().pointer;
        if (!ka || !kb) return;
        auto it = pairs.find(pairKey(ka, kb));
        if (it == pairs.end()) return;
        PairState& p = it->second;
        // The first solve after a begin replaces the points noted in BeginContact with ones that
        // carry impulses. Later solves of that pair in the same step are left out, so the report
        // describes the impact and not the resting contact that follows it.
        const bool forBegin = p.beganThisStep && !p.impulseTaken;
        if (!forBegin && p.beganThisStep) return;  // keep the impulse of the sub-step that began it
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        const float sign = (ka == p.a) ? 1.0f : -1.0f;
        if (forBegin || p.points.size() > 8) {
            p.points.clear();
            p.normalImpulse = 0;
        }
        for (int i = 0; i < impulse->count && i < contact->GetManifold()->pointCount; ++i) {
            p.points.push_back({toGlm(wm.points[i]), toGlm(wm.normal) * sign, impulse->normalImpulses[i],
                                impulse->tangentImpulses[i]});
            p.normalImpulse += impulse->normalImpulses[i];
        }
        if (forBegin) p.impulseTaken = true;
    }

    // b2DestructionListener
    void SayGoodbye(b2Joint* joint) override {
        // Box2D calls this for a joint that is destroyed along with one of its bodies. The pointer
        // must be cleared, or removeJoint would destroy the joint a second time. Marking it dirty
        // lets sync build it again once both bodies are there.
        if (Joint* j = refFromKey<Joint>(joint->GetUserData().pointer).get()) {
            j->joint_ = nullptr;
            dirtyJoints.insert(keyOf(*j));
            dirty = true;
        }
    }
    void SayGoodbye(b2Fixture* fixture) override {
        if (Collider* c = colliderOf(fixture)) {
            // Called for fixtures that go down with their body, not for those removed through
            // DestroyFixture; destroyShapes therefore clears the list itself.
            std::erase(c->fixtures_, fixture);
            c->attached_ = {};
            dirtyColliders.insert(keyOf(*c));
            dirty = true;
        }
    }
};

struct PhysicsImplAccess {};

// ---- life -----------------------------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Scene& scene) : impl_(std::make_unique<Impl>(*this)), scene_(scene) {
    world_ = std::make_unique<b2World>(b2Vec2(0, -9.8f));
    world_->SetContactListener(impl_.get());
    world_->SetContactFilter(impl_.get());
    world_->SetDestructionListener(impl_.get());
    // By default Box2D clears the applied forces at the end of each Step call, so they would act
    // in the first sub-step only. step() clears them itself after the last one.
    world_->SetAutoClearForces(false);
    b2BodyDef def;
    def.type = b2_staticBody;
    // A static body with no fixtures and no component behind it. Joints that were never connected
    // to another body are attached to it, which ties them to the world.
    ground_ = world_->CreateBody(&def);
    previous_ = gCurrent;
    gCurrent = this;
    scene_.setPhysics(this);
}

PhysicsWorld::~PhysicsWorld() {
    impl_->silent = true;
    if (scene_.physics() == this) scene_.setPhysics(nullptr);
    // Components that outlive the world must not reach into it.
    for (auto& r : impl_->bodies)
        if (RigidBody* b = r.get()) b->body_ = nullptr;
    for (auto& r : impl_->colliders)
        if (Collider* c = r.get()) {
            // The fixtures and the collider's own static body belong to the engine world and are
            // freed with it, so the collider only has to forget them.
            c->fixtures_.clear();
            c->ownBody_ = nullptr;
            c->registered_ = false;
        }
    for (auto& r : impl_->joints)
        if (Joint* j = r.get()) {
            j->joint_ = nullptr;
            j->registered_ = false;
        }
    world_->SetDestructionListener(nullptr);
    world_->SetContactListener(nullptr);
    world_.reset();
    if (gCurrent == this) gCurrent = previous_;
}

PhysicsWorld* PhysicsWorld::current() { return gCurrent; }

glm::vec2 PhysicsWorld::gravity() const { return toGlm(world_->GetGravity()); }

void PhysicsWorld::setGravity(glm::vec2 g) {
    if (!isFinite(g) || g == gravity()) return;
    world_->SetGravity(toB2(g));
    // Box2D doesn't move sleeping bodies, so a body at rest would ignore the new gravity until
    // something touched it.
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
}

size_t PhysicsWorld::bodyCount() const {
    size_t n = 0;
    for (auto& r : impl_->bodies)
        if (RigidBody* b = r.get(); b && b->body_) ++n;
    return n;
}

size_t PhysicsWorld::jointCount() const {
    // Joints that are inert or still waiting for a body have no engine joint and are not counted.
    size_t n = 0;
    for (auto& r : impl_->joints)
        if (Joint* j = r.get(); j && j->joint_) ++n;
    return n;
}

// ---- registration ---------------------------------------------------------------------------------------------------

void PhysicsWorld::addBody(RigidBody& rb) {
    // Makes a second call harmless: a body that is already in the world is not created or listed
    // again.
    if (rb.body_) return;
    Object& o = rb.object();
    b2BodyDef def;
    def.type = rb.bodyType == BodyType::Static      ? b2_staticBody
               : rb.bodyType == BodyType::Kinematic ? b2_kinematicBody
                                                    : b2_dynamicBody;
    def.position = toB2(shapes::worldPoint(o.position2()));
    def.angle = o.angle() * kDegToRad;
    // removeBody saves the velocities in these fields, so a body that leaves the world and comes
    // back goes on moving as before. The spin is kept in degrees per second and converted here:
    // 180 becomes about 3.14 radians per second.
    def.linearVelocity = toB2(rb.pendingVelocity_);
    def.angularVelocity = rb.pendingSpin_ * kDegToRad;
    def.linearDamping = std::max(0.0f, rb.linearDrag);
    def.angularDamping = std::max(0.0f, rb.angularDrag);
    def.gravityScale = rb.fullyFrozen() ? 0.0f : rb.gravityScale_;
    def.bullet = rb.continuous;
    def.fixedRotation = rb.freezeRotation_;
    def.enabled = rb.simulated;
    def.userData.pointer = keyOf(rb);
    rb.body_ = world_->CreateBody(&def);
    // The pose that step() holds the body to on its frozen axes. applyWrites and applyMass renew
    // it when the object is moved by hand or the body is fully frozen.
    rb.frozenPosition_ = o.position2();
    rb.frozenAngle_ = o.angle();
    impl_->bodies.push_back(rb.ref<RigidBody>());
    impl_->parentsFirstStale = true;
    auto& t = rb.track_;
    // With both poses equal there is nothing to blend, so interpolate leaves the object alone
    // until the first step has moved it.
    t.prevPos = t.curPos = o.position2();
    t.prevAngle = t.curAngle = o.angle();
    t.teleported = false;
    // Colliders at and below now belong to this body.
    for (auto& c : o.getAllInChildren<Collider>()) impl_->dirtyColliders.insert(c.key());
    impl_->dirtyMass.insert(keyOf(rb));
    impl_->jointsAwaitBodies = true;  // joints waiting for this body are built at the next sync
    impl_->dirty = true;
}

void PhysicsWorld::removeBody(RigidBody& rb) {
    if (!rb.body_) return;
    // Must be read before the body is destroyed; addBody starts the next engine body with these
    // values.
    rb.pendingVelocity_ = toGlm(rb.body_->GetLinearVelocity());
    rb.pendingSpin_ = rb.body_->GetAngularVelocity() * kRadToDeg;
    // Its colliders fall to the next body up (or become static); nothing is reported for them.
    for (b2Fixture* f = rb.body_->GetFixtureList(); f; f = f->GetNext())
        if (Collider* c = impl_->colliderOf(f)) {
            // DestroyBody frees these fixtures, so the collider has to drop its pointers first.
            // Its pairs are erased as well, so a touch after it has been placed elsewhere counts
            // as a new begin, unlike after a plain rebuild, where the pair carries on.
            c->fixtures_.clear();
            c->attached_ = {};
            if (c->registered_) impl_->dirtyColliders.insert(keyOf(*c));
            for (auto it = impl_->pairs.begin(); it != impl_->pairs.end();)
                it = (it->first.first == keyOf(*c) || it->first.second == keyOf(*c)) ? impl_->pairs.erase(it)
                                                                                     : std::next(it);
        }
    impl_->silent = true;
    world_->DestroyBody(rb.body_);  // joints on it say goodbye and wait
    impl_->silent = false;
    rb.body_ = nullptr;
    const uint64_t k = keyOf(rb);
    std::erase_if(impl_->bodies, [k](const Ref<RigidBody>& r) { return r.key() == k; });
    impl_->parentsFirstStale = true;
    impl_->dirty = true;
}

void PhysicsWorld::bodyMassChanged(RigidBody& rb) {
    impl_->dirtyMass.insert(keyOf(rb));
    impl_->dirty = true;
}

void PhysicsWorld::addCollider(Collider& c) {
    if (!c.registered_) {
        c.registered_ = true;
        // Shared by all worlds and counting up from 1. filterAndSort uses the age to order
        // colliders. One that is removed and added again gets a new age; calling this twice in a
        // row keeps the old one and only asks for a rebuild.
        static uint64_t age = 0;
        c.age_ = ++age;
        impl_->colliders.push_back(c.ref<Collider>());
    }
    impl_->dirtyColliders.insert(keyOf(c));
    impl_->dirty = true;
}

// While rebuilding, the pairs and the collider's own static body are kept, because new shapes
// follow at once and may touch the same things. On removal both go too, and no end is ever
// reported for the erased pairs.
void PhysicsWorld::destroyShapes(Collider& c, bool rebuilding) {
    // Copied before attached_ is cleared below: the body loses these shapes, and since its centre
    // and inertia are derived from them, it has to be marked for applyMass at the end.
    Ref<RigidBody> owner = c.attached_;
    impl_->silent = true;
    for (b2Fixture* f : std::vector<b2Fixture*>(c.fixtures_)) f->GetBody()->DestroyFixture(f);
    impl_->silent = false;
    c.fixtures_.clear();
    c.attached_ = {};
    if (!rebuilding) {
        const uint64_t k = keyOf(c);
        for (auto it = impl_->pairs.begin(); it != impl_->pairs.end();)
            it = (it->first.first == k || it->first.second == k) ? impl_->pairs.erase(it) : std::next(it);
    }
    if (!rebuilding && c.ownBody_) {
        world_->DestroyBody(c.ownBody_);
        c.ownBody_ = nullptr;
    }
    if (RigidBody* rb = owner.get()) impl_->dirtyMass.insert(keyOf(*rb));
}

void PhysicsWorld::removeCollider(Collider& c) {
    if (!c.registered_) return;
    // Has to come while the collider still knows its fixtures. Keys of its pairs that are already
    // listed in begins or ends do no harm, since dispatchContacts skips keys it can't find in the
    // table.
    destroyShapes(c, false);
    c.registered_ = false;
    const uint64_t k = keyOf(c);
    std::erase_if(impl_->colliders, [k](const Ref<Collider>& r) { return r.key() == k; });
    impl_->dirtyColliders.erase(k);
    impl_->dirty = true;
}

void PhysicsWorld::colliderChanged(Collider& c) {
    if (!c.registered_) return;
    impl_->dirtyColliders.insert(keyOf(c));
    impl_->dirty = true;
}

void PhysicsWorld::addJoint(Joint& j) {
    if (!j.registered_) {
        j.registered_ = true;
        impl_->joints.push_back(j.ref<Joint>());
    }
    impl_->dirtyJoints.insert(keyOf(j));
    impl_->dirty = true;
}

void PhysicsWorld::removeJoint(Joint& j) {
    if (!j.registered_) return;
    if (j.joint_) {
        // Box2D doesn't call SayGoodbye for a joint destroyed directly, so the pointer is cleared
        // by hand on the next line.
        world_->DestroyJoint(j.joint_);
        j.joint_ = nullptr;
    }
    j.registered_ = false;
    const uint64_t k = keyOf(j);
    std::erase_if(impl_->joints, [k](const Ref<Joint>& r) { return r.key() == k; });
    impl_->dirtyJoints.erase(k);
}

void PhysicsWorld::jointChanged(Joint& j) {
    if (!j.registered_) return;
    impl_->dirtyJoints.insert(keyOf(j));
    impl_->dirty = true;
}

// ---- scene notices ------------------------------------------------------------------------------------------------

void PhysicsWorld::transformWritten(Object& object, bool scaleChanged) {
    // Kept as a ref because the object may be destroyed before the next sync; applyWrites skips it
    // then.
    impl_->pendingWrites.push_back({object.ref(), scaleChanged});
    impl_->dirty = true;
    // Bodies moved by hand are shown where they were put, not blended back.
    std::vector<Object*> stack{&object};
    // Marks the bodies of the whole subtree, since moving a parent moves them too. While the mark
    // stands, interpolate doesn't blend them and restorePoses doesn't overwrite the pose that was
    // just written.
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        if (auto rb = o->get<RigidBody>()) rb->track_.teleported = true;
        for (Object* c : o->childPtrs()) stack.push_back(c);
    }
}

void PhysicsWorld::hierarchyChanged(Object& object) {
    // A new parent may bring a new owning body: every collider below is placed again.
    for (auto& c : object.getAllInChildren<Collider>()) impl_->dirtyColliders.insert(c.key());
    // The flag asks for the same treatment as a scale change, because the object's world scale can
    // differ under its new parent.
    impl_->pendingWrites.push_back({object.ref(), true});
    impl_->parentsFirstStale = true;
    impl_->dirty = true;
}

void PhysicsWorld::layerChanged(Object& object) {
    // The layer travels in each fixture's group index; the contact filter reads it through the layer matrix.
    for (auto& r : object.getAll<Collider>())
        for (b2Fixture* f : r->fixtures_) {
            // SetFilterData also makes the engine check existing contacts again at the next step,
            // so a change of layer needs no new shapes. The other filter fields are read first and
            // written back unchanged.
            b2Filter fd = f->GetFilterData();
            fd.groupIndex = int16_t(object.layer());
            f->SetFilterData(fd);
        }
}

// ---- sync -----------------------------------------------------------------------------------------------------------

void PhysicsWorld::applyWrites() {
    // The list is moved out so that the loop works on its own copy; the member is cleared because
    // a moved-from vector has no guaranteed content.
    auto writes = std::move(impl_->pendingWrites);
    impl_->pendingWrites.clear();
    for (auto& [ref, scaleChanged] : writes) {
        Object* top = ref.get();
        if (!top || !top->activeInHierarchy()) continue;
        // Bodies at and below jump to their objects' poses and keep their velocity; colliders whose shapes sit at an
        // offset from a body above the written object are placed again; scale rebuilds every shape below.
        std::vector<Object*> stack{top};
        while (!stack.empty()) {
            Object* o = stack.back();
            stack.pop_back();
            if (auto rb = o->get<RigidBody>(); rb && rb->body_) {
                // The body is touched only if its pose really differs, so a write that leaves it
                // in place doesn't wake it. SetTransform alone would leave a sleeping body asleep,
                // perhaps hanging in the air at its new place.
                const b2Vec2 p = toB2(shapes::worldPoint(o->position2()));
                const float a = o->angle() * kDegToRad;
                if (p != rb->body_->GetPosition() || a != rb->body_->GetAngle()) {
                    rb->body_->SetTransform(p, a);
                    rb->body_->SetAwake(true);
                }
                // A frozen body is held at its new place from now on; with the old values the next
                // step would pull it back.
                rb->frozenPosition_ = o->position2();
                rb->frozenAngle_ = o->angle();
                auto& t = rb->track_;
                t.prevPos = t.curPos = o->position2();
                t.prevAngle = t.curAngle = o->angle();
                t.teleported = false;
            }
            for (auto& cr : o->getAll<Collider>()) {
                Collider* c = cr.get();
                if (!c->registered_) continue;
                if (c->ownBody_) {
                    c->ownBody_->SetTransform(toB2(shapes::worldPoint(o->position2())), o->angle() * kDegToRad);
                }
                RigidBody* owner = c->attached_.get();
                // If the owning body is the written object or lies below it, body and collider
                // moved together and the shapes still fit. If the body is above, the collider
                // moved relative to it: moving a door with a collider on a car that has the body
                // means placing the door's shapes again, while moving the car does not.
                const bool ownerBelowTop = owner && (&owner->object() == top || owner->object().isDescendantOf(*top));
                if (scaleChanged || (owner && !ownerBelowTop)) impl_->dirtyColliders.insert(cr.key());
            }
            for (Object* ch : o->childPtrs()) stack.push_back(ch);
        }
        // Joints that derive their far anchor from the pose do so again.
        for (auto& jr : impl_->joints) {
            Joint* j = jr.get();
            if (!j || !j->derivesConnectedAnchor() || !j->autoConnectedAnchor_) continue;
            Object& own = j->object();
            RigidBody* far = j->connectedBody_.get();
            // The derived anchor depends on where both ends are, so moving either one, or a parent
            // of either, makes it out of date.
            const bool touched = &own == top || own.isDescendantOf(*top) ||
                                 (far && (&far->object() == top || far->object().isDescendantOf(*top)));
            if (touched) impl_->dirtyJoints.insert(jr.key());
        }
    }
}

// Replaces the collider's fixtures with new ones on the nearest active body above it, or on a
// static body of its own if there is none. The points are converted from the collider's object
// into the frame of that body. Pairs survive, so resting contacts are not reported as ended and
// begun again. The owner is marked dirty at the end, as its centre and inertia depend on the
// shapes.
void PhysicsWorld::rebuildShapes(Collider& c) {
    destroyShapes(c, true);
    Object& o = c.object();
    // The owning body: the nearest active body at or above the collider's object.
    RigidBody* owner = nullptr;
    for (Object* p = &o; p; p = p->parentPtr())
        if (auto rb = p->get<RigidBody>(); rb && rb->body_ && rb->isActiveAndEnabled()) {
            owner = rb.get();
            break;
        }
    b2Body* body;
    glm::vec2 framePos;
    float frameAngle;
    if (owner) {
        // The collider had been static on its own and now joins a real body; the old static body
        // has no further use and would stay in the world.
        if (c.ownBody_) {
            world_->DestroyBody(c.ownBody_);
            c.ownBody_ = nullptr;
        }
        body = owner->body_;
        // Taken from the engine body, not from the object, because fixtures are stored relative to
        // the engine body.
        framePos = toGlm(body->GetPosition());
        frameAngle = body->GetAngle() * kRadToDeg;
        c.attached_ = owner->ref<RigidBody>();
    } else {
        // The static body is reused by later rebuilds, and applyWrites moves it along with the
        // object. attached_ stays empty, which marks the collider as having no rigid body.
        if (!c.ownBody_) {
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = toB2(shapes::worldPoint(o.position2()));
            def.angle = o.angle() * kDegToRad;
            c.ownBody_ = world_->CreateBody(&def);
        }
        body = c.ownBody_;
        framePos = toGlm(body->GetPosition());
        frameAngle = body->GetAngle() * kRadToDeg;
    }
    // World position relative to the body, turned back by its angle. For a body at (10, 0) turned
    // by 90 degrees, the world point (10, 2) first becomes (0, 2) and then (2, 0).
    auto toFrame = [&](glm::vec2 local) { return rotateDeg(o.transformPoint(local) - framePos, -frameAngle); };

    std::vector<std::vector<glm::vec2>> polygons;
    std::vector<Collider::Circle> circles;
    // Absolute values, so a mirrored object with scale -2 is built with size 2. buildShape needs
    // the scale because a circle's radius, unlike the points, doesn't pass through transformPoint
    // afterwards.
    const glm::vec3 s = glm::abs(o.lossyScale());
    c.buildShape(polygons, circles, {s.x, s.y});

    b2FixtureDef def;
    def.density = 0;  // mass is set, not derived
    def.friction = c.friction();
    def.restitution = c.material_ ? c.material_->bounciness : 0.0f;
    def.isSensor = c.isTrigger_;
    def.filter.groupIndex = int16_t(o.layer());
    def.userData.pointer = keyOf(c);
    auto addPolygon = [&](const std::vector<glm::vec2>& framePoints) {
        // Box2D takes only convex polygons with few corners, so one outline may become several
        // fixtures. They all carry the same collider key, which is why a pair has to count its
        // contacts.
        for (const auto& piece : shapes::convexPieces(framePoints)) {
            // A local shape is enough: CreateFixture makes its own copy. def.shape is set anew
            // before each call, as it would otherwise point to the shape of an earlier round.
            b2PolygonShape shape = shapes::makePolygon(piece);
            def.shape = &shape;
            c.fixtures_.push_back(body->CreateFixture(&def));
        }
    };
    for (auto& poly : polygons) {
        for (auto& p : poly) p = toFrame(p);
        addPolygon(poly);
    }
    // A capsule is made of its two end circles plus a rectangle between them. The circles are
    // added by the common loop below, so only the rectangle is special.
    const bool capsule = dynamic_cast<CapsuleCollider*>(&c) != nullptr && circles.size() == 2;
    std::vector<std::pair<glm::vec2, float>> placed;
    for (const auto& circle : circles) placed.push_back({toFrame(circle.centre), circle.radius});
    if (capsule) {
        const glm::vec2 a = placed[0].first, b = placed[1].first;
        const float r = placed[0].second;
        // Sideways offset of one radius. For a = (0, 0), b = (0, 2) and r = 0.5, n is (-0.5, 0)
        // and the corners are (-0.5, 0), (-0.5, 2), (0.5, 2) and (0.5, 0). If the centres nearly
        // coincide the rectangle would have no area, and the circles alone are used.
        const glm::vec2 n = normalizedOrZero(glm::vec2(-(b - a).y, (b - a).x)) * r;
        if (glm::length(b - a) > shapes::kMinSide) addPolygon({a + n, b + n, b - n, a - n});
    }
    for (const auto& [centre, radius] : placed) {
        b2CircleShape shape = shapes::makeCircle(radius, centre);
        def.shape = &shape;
        c.fixtures_.push_back(body->CreateFixture(&def));
    }
    if (owner) impl_->dirtyMass.insert(keyOf(*owner));
}

// Derives the centre of mass and the inertia from the solid shapes and scales them to the mass set
// on the component. Needed after each change of shapes, because the fixtures have density 0 and
// the engine can't work these values out itself.
void PhysicsWorld::applyMass(RigidBody& rb) {
    b2Body* b = rb.body_;
    if (!b) return;
    const b2BodyType type = rb.bodyType == BodyType::Static      ? b2_staticBody
                            : rb.bodyType == BodyType::Kinematic ? b2_kinematicBody
                                                                 : b2_dynamicBody;
    if (b->GetType() != type) b->SetType(type);
    b->SetBullet(rb.continuous);
    // In Box2D only dynamic bodies have mass, so nothing below would have an effect on the other
    // two types.
    if (type != b2_dynamicBody) return;
    // Centre and inertia from the shapes (density 1), summed in double precision; the mass is the body's own.
    double m = 0, cx = 0, cy = 0, i = 0;
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
        // A trigger has no substance: it must not shift the centre or add inertia.
        if (f->IsSensor()) continue;
        b2MassData md;
        f->GetShape()->ComputeMass(&md, 1.0f);
        m += md.mass;
        cx += double(md.mass) * md.center.x;
        cy += double(md.mass) * md.center.y;
        i += md.I;
    }
    glm::vec2 centre(0);
    double inertiaAtCentre = 0;
    if (m > 0) {
        centre = {float(cx / m), float(cy / m)};
        // The summed inertia is about the body's origin, so the share of the offset is taken off.
        // A 1 by 1 box centred at (3, 0) has m = 1 and i = 9.1667, which leaves 0.1667; with a
        // body mass of 5 that becomes 0.8333. Rounding can push a small result below zero, hence
        // the max.
        inertiaAtCentre = std::max(0.0, i - m * (double(centre.x) * centre.x + double(centre.y) * centre.y));
        inertiaAtCentre *= double(rb.mass_) / m;
    } else {
        // Without a solid shape the sum gives no inertia, and Box2D doesn't turn a body whose
        // inertia is 0. A body of mass 2 gets 0.02 here.
        inertiaAtCentre = rb.mass_ * 0.01;
    }
    inertiaAtCentre *= std::max(0.0f, rb.inertiaScale);
    if (rb.customCenter_) {
        const Object& o = rb.object();
        // The vector is brought into world space, which applies the object's scale, and then
        // turned back by its angle. What remains is an offset in the body's frame, the one
        // SetMassData expects.
        centre = rotateDeg(o.transformVector(rb.customCenterOfMass_), -o.angle());
    }
    double mass = rb.mass_;
    const bool frozen = rb.fullyFrozen();
    if (frozen) {
        mass *= kFrozenMassFactor;
        inertiaAtCentre *= kFrozenMassFactor;
    }
    // Has to stay ahead of SetMassData, as does SetType above: when either changes something,
    // Box2D recalculates the mass from the fixtures, whose density is 0, and would wipe out the
    // values set below.
    b->SetFixedRotation(rb.freezeRotation_ || frozen);
    b->SetGravityScale(frozen ? 0.0f : rb.gravityScale_);
    // SetMassData wants the inertia about the body's origin, so the offset is added again, now
    // with the real mass. For mass 2, centre (3, 0) and 0.5 at the centre this gives 0.5 + 2 * 9 =
    // 18.5.
    const double origin = inertiaAtCentre + mass * (double(centre.x) * centre.x + double(centre.y) * centre.y);
    b2MassData md = shapes::safeMassData(float(mass), centre, float(origin));
    b->SetMassData(&md);
    // A body frozen while moving stops at once, and the place where it is now becomes the one
    // step() holds it to.
    if (frozen) {
        b->SetLinearVelocity({0, 0});
        b->SetAngularVelocity(0);
        rb.frozenPosition_ = rb.object().position2();
        rb.frozenAngle_ = rb.object().angle();
    }
}

// Builds the engine joint anew from the component. It can end in three ways: a working joint, one
// that waits without an engine joint until a body arrives, or one marked inert because its far
// body is gone or is the same as its own.
void PhysicsWorld::rebuildJoint(Joint& j) {
    if (j.joint_) {
        world_->DestroyJoint(j.joint_);
        j.joint_ = nullptr;
    }
    if (!j.isActiveAndEnabled()) return;
    Ref<RigidBody> own = j.ownBody();
    if (!own || !own->body_) return;  // waits for its body
    b2Body* other = ground_;
    // Generation 0 means the reference was never set, and the joint is tied to the world. A
    // reference that was set but no longer resolves is a different case: tying that joint to the
    // world would pin a body in place just because its partner was destroyed.
    const bool neverConnected = j.connectedBody_.rawGeneration() == 0;
    if (!neverConnected) {
        RigidBody* far = j.connectedBody_.get();
        if (!far) {
            j.inert_ = true;  // the far body is gone: the joint stays, inert
            return;
        }
        if (!far->body_) return;  // waits until it is simulated again
        other = far->body_;
    }
    if (!shapes::joinable(own->body_, other)) {
        logWarning("A joint on '" + j.object().name + "' would join a body to itself; it stays inert");
        j.inert_ = true;
        return;
    }
    j.inert_ = false;
    j.connectedToWorld_ = neverConnected;
    j.joint_ = j.createEngineJoint(*world_, own->body_, other);
    // Bodies that may now collide (or no longer may) are paired again by the engine at the next step.
    for (b2Body* b : {own->body_, other})
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
    // SayGoodbye and rescueBrokenBodies find the component through this key. createEngineJoint may
    // return null, so the pointer is tested first.
    if (j.joint_) j.joint_->GetUserData().pointer = keyOf(j);
}

// The order matters. Written poses go first, because shapes are placed relative to the engine
// bodies; masses follow, because they are summed from the new shapes; joints come last, between
// bodies that are already in place and have their mass.
void PhysicsWorld::sync() {
    if (!impl_->dirty) return;
    impl_->dirty = false;
    applyWrites();
    // Building shapes may mark further colliders, so the list is worked through again. The limit
    // keeps colliders that mark each other from looping forever; what is left over keeps dirty set
    // for the next sync.
    for (int round = 0; round < 4 && !impl_->dirtyColliders.empty(); ++round) {
        auto list = std::move(impl_->dirtyColliders);
        impl_->dirtyColliders.clear();
        for (uint64_t k : list)
            if (Collider* c = refFromKey<Collider>(k).get(); c && c->registered_ && c->isActiveAndEnabled())
                rebuildShapes(*c);
    }
    auto masses = std::move(impl_->dirtyMass);
    impl_->dirtyMass.clear();
    for (uint64_t k : masses)
        if (RigidBody* rb = refFromKey<RigidBody>(k).get()) applyMass(*rb);
    // A new body may be the one a joint was waiting for. Nothing records which joint waits for
    // which body, so all joints without an engine joint are tried again.
    if (impl_->jointsAwaitBodies) {
        impl_->jointsAwaitBodies = false;
        for (auto& j : impl_->joints)
            if (Joint* jj = j.get(); jj && !jj->joint_) impl_->dirtyJoints.insert(j.key());
    }
    auto joints = std::move(impl_->dirtyJoints);
    impl_->dirtyJoints.clear();
    for (uint64_t k : joints)
        if (Joint* j = refFromKey<Joint>(k).get(); j && j->registered_) rebuildJoint(*j);
    // Joints are left out on purpose of this test: a waiting joint would otherwise keep the world
    // dirty for good, and it comes back through jointsAwaitBodies.
    impl_->dirty = !impl_->pendingWrites.empty() || !impl_->dirtyColliders.empty() || !impl_->dirtyMass.empty();
}

// ---- the step -------------------------------------------------------------------------------------------------------

void PhysicsWorld::step() {
    sync();
    // These flags describe one step only. The points of solid pairs are collected again by
    // PostSolve, while triggers have no solver impulses to collect.
    for (auto& [key, p] : impl_->pairs) {
        p.beganThisStep = false;
        if (!p.trigger) p.points.clear();
    }
    impl_->begins.clear();
    impl_->ends.clear();
    // Bodies held on an axis are few: gather them once, not at every sub-step.
    std::vector<RigidBody*>& held = impl_->heldBodies;
    held.clear();
    for (auto& r : impl_->bodies)
        if (RigidBody* rb = r.get(); rb && rb->body_ && (rb->freezeX_ || rb->freezeY_)) held.push_back(rb);
    const auto t0 = std::chrono::steady_clock::now();
    for (int sub = 0; sub < kSubSteps; ++sub) {
        // Clearing the held axes before the solver runs keeps gravity and forces gathered earlier
        // from entering through an existing velocity. Contacts and joints can still push the body
        // during the step, so the position and velocity are corrected again afterwards.
        for (RigidBody* rb : held) {
            b2Vec2 v = rb->body_->GetLinearVelocity();
            if (rb->freezeX_) v.x = 0;
            if (rb->freezeY_) v.y = 0;
            rb->body_->SetLinearVelocity(v);
        }
        world_->Step(kSubStep, kVelocityIterations, kPositionIterations);
        for (RigidBody* rb : held) {
            b2Vec2 p = rb->body_->GetPosition();
            const b2Vec2 before = p;
            // Only the frozen coordinate is put back. A body frozen in x at 3 that the solver
            // moved to (3.02, 5) returns to (3, 5) and keeps its fall in y.
            if (rb->freezeX_) p.x = rb->frozenPosition_.x;
            if (rb->freezeY_) p.y = rb->frozenPosition_.y;
            float a = rb->body_->GetAngle();
            if (rb->fullyFrozen()) a = rb->frozenAngle_ * kDegToRad;
            // SetTransform updates the body's place in the engine's collision tree, so it is
            // spared when the solver left the body where it belongs.
            if (p != before || a != rb->body_->GetAngle()) rb->body_->SetTransform(p, a);
            b2Vec2 v = rb->body_->GetLinearVelocity();
            if (rb->freezeX_) v.x = 0;
            if (rb->freezeY_) v.y = 0;
            rb->body_->SetLinearVelocity(v);
        }
    }
    world_->ClearForces();  // a force acts over one step: both sub-steps
    // Covers the sub-steps including the corrections of held bodies, but not sync, the write-back
    // or the handlers.
    solverMs_ = std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - t0).count();
    totalSolverMs_ += solverMs_;
    // Rescue has to come before the write-back: the tracks still hold the last good poses then,
    // and no broken pose reaches an object. Joint and contact handlers run after that, so they see
    // the objects where this step has put them.
    rescueBrokenBodies();
    writeBackPoses();
    breakJoints();
    dispatchContacts();
}

const std::vector<Ref<RigidBody>>& PhysicsWorld::parentsFirst() {
    // Parents first, so that a nested body's object lands where its own body is; and one hierarchy after another, in
    // the order their first bodies came, so that the passes over all bodies visit each human's parts together. The
    // order changes only when a body comes or goes or an object is moved in the hierarchy.
    auto& order = impl_->parentsFirst;
    if (!impl_->parentsFirstStale) return order;
    struct Item {
        size_t tree;
        int depth;
        Ref<RigidBody> rb;
    };
    std::vector<Item> items;
    items.reserve(impl_->bodies.size());
    std::unordered_map<const Object*, size_t> trees;
    for (auto& r : impl_->bodies) {
        RigidBody* rb = r.get();
        if (!rb) continue;
        int depth = 0;
        const Object* top = &rb->object();
        for (Object* p = rb->object().parentPtr(); p; p = p->parentPtr()) {
            ++depth;
            top = p;
        }
        // A root seen for the first time gets the next number, a known one keeps its own. Bodies
        // under roots X, Y, X get 0, 1, 0, so sorting puts both bodies of X ahead of the one of Y.
        const size_t tree = trees.try_emplace(top, trees.size()).first->second;
        items.push_back({tree, depth, r});
    }
    // A stable sort, so bodies of the same tree and depth stay in the order in which they were
    // added.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return a.tree != b.tree ? a.tree < b.tree : a.depth < b.depth;
    });
    order.clear();
    for (auto& item : items) order.push_back(item.rb);
    impl_->parentsFirstStale = false;
    return order;
}

namespace {
// Infinite values count as broken too, not just NaN, because arithmetic on them soon yields NaN.
bool brokenMotion(const b2Body& b) {
    const b2Vec2 p = b.GetPosition(), v = b.GetLinearVelocity();
    return !std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(b.GetAngle()) || !std::isfinite(v.x) ||
           !std::isfinite(v.y) || !std::isfinite(b.GetAngularVelocity());
}
}  // namespace

// A step that leaves a body's motion not a number spreads it, through every joint and contact, to everything that
// touches the body, static or not, and the engine never recovers. Such a body goes back to its last pose, at rest;
// its contacts are dropped and its joints built again, since both carry the broken impulses into the next step.
void PhysicsWorld::rescueBrokenBodies() {
    std::vector<b2Body*> broken;
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
        if (brokenMotion(*b)) broken.push_back(b);
    if (broken.empty()) return;
    if (!impl_->rescueLogged) {
        impl_->rescueLogged = true;
        logError("The physics step left " + std::to_string(broken.size()) +
                 " bodies not a number; they are put back where they were, at rest");
    }
    for (b2Body* b : broken) {
        glm::vec2 at{0};
        float angle = 0;
        if (RigidBody* rb = refFromKey<RigidBody>(b->GetUserData().pointer).get()) {
            // A static body has no track of its own: its object never moves with it.
            const bool tracked = b->GetType() != b2_staticBody;
            // writeBackPoses has not run yet in this step, so curPos still holds the pose from
            // before the broken step.
            at = tracked ? rb->track_.curPos : rb->object().position2();
            angle = tracked ? rb->track_.curAngle : rb->object().angle();
        }
        b->SetTransform(toB2(shapes::worldPoint(at)), shapes::finiteOr(angle, 0) * kDegToRad);
        if (b->GetType() == b2_staticBody) {
            // The engine takes no velocity for a static body, yet its joints and contacts may have given it one;
            // becoming static again clears it, and drops its contacts.
            b->SetType(b2_kinematicBody);
            b->SetType(b2_staticBody);
        } else {
            b->SetLinearVelocity({0, 0});
            b->SetAngularVelocity(0);
            b->SetEnabled(false);  // drops the body's contacts
            b->SetEnabled(true);
        }
        // The joints are only marked here and rebuilt by the next sync, which destroys the old
        // engine joint along with the impulses stored in it.
        for (b2JointEdge* e = b->GetJointList(); e; e = e->next)
            if (uint64_t k = e->joint->GetUserData().pointer) impl_->dirtyJoints.insert(k);
    }
    impl_->dirty = true;
}

namespace {
// The loops over every body and joint ask the memory system ahead for what they will visit: the component a few
// turns ahead, and the engine's body and the object of the one nearer, whose component has arrived by then.
constexpr size_t kFarAhead = 8, kNearAhead = 4;

// These are mere hints to the processor: they change the speed and never a result. The bounds
// check ends them near the end of the list; with 10 entries, only turns 0 and 1 look ahead by 8.
template <class T>
void prefetchAhead(const Scene& scene, const std::vector<Ref<T>>& list, size_t i) {
    if (i + kFarAhead < list.size()) scene.prefetch(list[i + kFarAhead]);
}

void prefetchBodyAhead(const Scene& scene, const std::vector<Ref<RigidBody>>& list, size_t i) {
    prefetchAhead(scene, list, i);
    if (i + kNearAhead < list.size())
        if (const RigidBody* rb = list[i + kNearAhead].get()) {
            __builtin_prefetch(rb->engineBody());
            __builtin_prefetch(&rb->object());
        }
}
}  // namespace

void PhysicsWorld::writeBackPoses() {
    const auto& order = parentsFirst();
    for (size_t i = 0; i < order.size(); ++i) {
        prefetchBodyAhead(scene_, order, i);
        RigidBody* rb = order[i].get();
        if (!rb || !rb->body_ || rb->body_->GetType() == b2_staticBody) continue;
        auto& t = rb->track_;
        // A sleeping body didn't move, so its previous pose is set equal to the current one.
        // Otherwise interpolate would replay its last bit of motion in every frame while it
        // sleeps.
        if (!rb->body_->IsAwake()) {
            t.prevPos = t.curPos;
            t.prevAngle = t.curAngle;
            continue;
        }
        const glm::vec2 p = toGlm(rb->body_->GetPosition());
        const float a = rb->body_->GetAngle() * kRadToDeg;
        rb->object().setWorldPoseFromPhysics(p, a);
        // The old current pose has to be passed on before it is overwritten. interpolate blends
        // between these two, the poses after the last two steps.
        t.prevPos = t.curPos;
        t.prevAngle = t.curAngle;
        t.curPos = p;
        t.curAngle = a;
        t.teleported = false;
    }
}

// Undoes interpolate, so that code reading the objects sees simulated poses and not the ones
// blended for display. The keys were stored parents first, so a nested object is set after the one
// above it.
void PhysicsWorld::restorePoses() {
    const auto& keys = impl_->interpolatedBodies;
    for (size_t i = 0; i < keys.size(); ++i) {
        if (i + kFarAhead < keys.size()) scene_.prefetch(refFromKey<RigidBody>(keys[i + kFarAhead]));
        RigidBody* rb = refFromKey<RigidBody>(keys[i]).get();
        if (!rb || !rb->body_) continue;
        // The object was moved by hand after it was blended; the written pose wins, and the next
        // sync carries it to the body.
        if (rb->track_.teleported) continue;
        rb->object().setWorldPoseFromPhysics(rb->track_.curPos, rb->track_.curAngle);
    }
    // Emptied so that a second call without a new interpolate changes nothing.
    impl_->interpolatedBodies.clear();
}

// alpha 0 shows the pose before the last step and 1 the pose after it: from x = 2 to x = 4, an
// alpha of 0.25 shows 2.5. Angles blend plainly, because Box2D's angle runs on past a full turn:
// 350 to 370 degrees goes forward by 20.
void PhysicsWorld::interpolate(float alpha) {
    alpha = clamp01(alpha);
    impl_->interpolatedBodies.clear();
    const auto& order = parentsFirst();
    for (size_t i = 0; i < order.size(); ++i) {
        prefetchBodyAhead(scene_, order, i);
        const Ref<RigidBody>& r = order[i];
        RigidBody* rb = r.get();
        if (!rb || !rb->body_ || rb->body_->GetType() == b2_staticBody) continue;
        const auto& t = rb->track_;
        // Bodies that stand still or were placed by hand already show the right pose and don't
        // need to be restored later.
        if (t.teleported || (t.prevPos == t.curPos && t.prevAngle == t.curAngle)) continue;
        rb->object().setWorldPoseFromPhysics(lerp(t.prevPos, t.curPos, alpha), lerp(t.prevAngle, t.curAngle, alpha));
        impl_->interpolatedBodies.push_back(r.key());
    }
}

void PhysicsWorld::breakJoints() {
    // Overloaded joints are collected first and handled afterwards, since a handler may add or
    // remove joints and so change the list being walked.
    std::vector<Ref<Joint>> broken;
    const auto& joints = impl_->joints;
    for (size_t i = 0; i < joints.size(); ++i) {
        prefetchAhead(scene_, joints, i);
        const Ref<Joint>& r = joints[i];
        Joint* j = r.get();
        if (!j || !j->joint_) continue;
        // An infinite limit means that the joint can't break in that way; with both infinite, the
        // reactions are not even computed.
        const bool forceLimit = std::isfinite(j->breakForce_);
        const bool torqueLimit = std::isfinite(j->breakTorque_);
        if (!forceLimit && !torqueLimit) continue;
        const float f = glm::length(j->reactionForce());
        const float t = std::fabs(j->reactionTorque());
        // The limit itself still holds. With a break force of 100, a reaction of (60, 80) has
        // length 100 and the joint stays; (60, 81) breaks it.
        if ((forceLimit && f > j->breakForce_) || (torqueLimit && t > j->breakTorque_)) broken.push_back(r);
    }
    for (auto& r : broken) {
        Joint* j = r.get();
        // The handler of a joint broken earlier in this loop may have removed this one. The ref is
        // resolved once more after the dispatch, because the joint's own handler may have removed
        // it too.
        if (!j) continue;
        scene_.dispatch(j->object(), Entry::JointBreak, j);
        if (Joint* still = r.get()) still->object().removeComponent(*still);
    }
}

void PhysicsWorld::dispatchContacts() {
    auto& impl = *impl_;
    // Resolves a key to a collider that is still registered with the world. It is asked again
    // after each handler, as any of them may remove colliders.
    auto live = [](uint64_t k) -> Collider* {
        Collider* c = refFromKey<Collider>(k).get();
        return (c && c->registered_) ? c : nullptr;
    };
    // Shapes rebuilt while touching that did not touch again have ended after all.
    std::vector<PairKey> lateEnds;
    for (auto& [key, p] : impl.pairs)
        if (p.silentEnd && p.touching == 0) {
            p.silentEnd = false;
            lateEnds.push_back(key);
        }
    // The table is walked in hash order, so the keys are sorted to report the late ends in key
    // order.
    std::sort(lateEnds.begin(), lateEnds.end());
    impl.ends.insert(impl.ends.end(), lateEnds.begin(), lateEnds.end());
    auto listens = [](const Object* o, Entry e) {
        if (!o) return false;
        for (const auto& c : o->components())
            if (c->type().has(e)) return true;
        return false;
    };
    // Tells one side of a pair: first the collider's own object, then the object of its body if
    // that is a different one. In between, both colliders are checked again, because the first
    // handler may have removed either.
    auto tell = [&](Collider& self, Collider& other, const Impl::PairState& p, bool selfIsA, Entry contactEntry,
                    Entry triggerEntry) {
        Object& selfObject = self.object();
        RigidBody* body = self.attached_.get();
        Object* bodyObject = body ? &body->object() : nullptr;
        // Most pairs have nobody listening: build nothing for them.
        const Entry wanted = p.trigger ? triggerEntry : contactEntry;
        if (!listens(&selfObject, wanted) && !(bodyObject != &selfObject && listens(bodyObject, wanted))) return;
        if (p.trigger) {
            scene_.dispatch(selfObject, triggerEntry, &other);
            if (bodyObject && bodyObject != &selfObject && self.registered_ && other.registered_)
                scene_.dispatch(*bodyObject, triggerEntry, &other);
            return;
        }
        Contact c;
        c.collider = self.ref<Collider>();
        c.otherCollider = other.ref<Collider>();
        c.rigidbody = self.attached_;
        c.otherRigidbody = other.attached_;
        c.otherObject = other.objectRef();
        c.points = p.points;
        // Points and velocity are stored as seen from a. Turned round for b, the normal runs from
        // self toward other on both sides. If a is at rest and b falls at (0, -5), a hears of (0,
        // -5) and b of (0, 5).
        if (!selfIsA)
            for (auto& pt : c.points) pt.normal = -pt.normal;
        c.relativeVelocity = selfIsA ? p.relativeVelocity : -p.relativeVelocity;
        c.normalImpulse = p.normalImpulse;
        scene_.dispatch(selfObject, contactEntry, &c);
        if (bodyObject && bodyObject != &selfObject && self.registered_ && other.registered_)
            scene_.dispatch(*bodyObject, contactEntry, &c);
    };
    auto report = [&](const PairKey& key, const Impl::PairState& p, Entry contactEntry, Entry triggerEntry) {
        Collider* a = live(key.first);
        Collider* b = live(key.second);
        if (!a || !b) return;
        tell(*a, *b, p, true, contactEntry, triggerEntry);
        // The second side still hears of an impact that made the first side remove itself (two things that break on
        // each other both break); of a collider that is gone it hears nothing else.
        a = contactEntry == Entry::ContactBegin ? refFromKey<Collider>(key.first).get() : live(key.first);
        b = live(key.second);
        if (!a || !b) return;
        tell(*b, *a, p, false, contactEntry, triggerEntry);
    };

    // Ends, then begins, then stays; handlers may change the scene freely.
    auto ends = std::move(impl.ends);
    impl.ends.clear();
    for (const auto& key : ends) {
        auto it = impl.pairs.find(key);
        // A pair that touches again before the end of the step has not ended. A key listed twice
        // is reported once, since the first round erases the entry.
        if (it == impl.pairs.end() || it->second.touching > 0) continue;
        // A copy, because the entry is erased at once and handlers may change the table as well.
        // With the entry gone, the begins loop below doesn't find the key and can't report the
        // same impact twice.
        const Impl::PairState p = it->second;
        impl.pairs.erase(it);
        // A pair that met and parted within one step still had its impact.
        if (p.beganThisStep) report(key, p, Entry::ContactBegin, Entry::TriggerEnter);
        report(key, p, Entry::ContactEnd, Entry::TriggerExit);
    }
    auto begins = std::move(impl.begins);
    impl.begins.clear();
    for (const auto& key : begins) {
        auto it = impl.pairs.find(key);
        if (it == impl.pairs.end() || it->second.touching == 0) continue;
        const Impl::PairState p = it->second;
        report(key, p, Entry::ContactBegin, Entry::TriggerEnter);
    }
    std::vector<PairKey> stays;
    for (const auto& [key, p] : impl.pairs) {
        // Pairs that began in this step have just been reported as begun; their first stay comes
        // with the next step.
        if (p.touching == 0 || p.beganThisStep) continue;
        if (!p.trigger) {
            Collider* a = live(key.first);
            Collider* b = live(key.second);
            if (!a || !b || a->fixtures_.empty() || b->fixtures_.empty()) continue;
            // When neither body is awake, a resting contact stays silent. Triggers skip this test
            // and keep reporting. One fixture is enough to ask, as all pieces of a collider sit on
            // the same body.
            if (!a->fixtures_.front()->GetBody()->IsAwake() && !b->fixtures_.front()->GetBody()->IsAwake()) continue;
        }
        stays.push_back(key);
    }
    std::sort(stays.begin(), stays.end());  // the same order on every run
    for (const auto& key : stays) {
        // Looked up again because a handler called earlier in this loop may have removed one of
        // the colliders and its pairs with it.
        auto it = impl.pairs.find(key);
        if (it == impl.pairs.end()) continue;
        const Impl::PairState p = it->second;
        report(key, p, Entry::ContactStay, Entry::TriggerStay);
    }
}

// ---- ignoring -------------------------------------------------------------------------------------------------------

void PhysicsWorld::ignoreCollision(const Collider& a, const Collider& b, bool ignore) {
    const PairKey key = pairKey(keyOf(a), keyOf(b));
    const bool had = impl_->ignored.count(key) > 0;
    // Nothing is refiltered or woken when the pair is already in the wanted state, so repeating
    // the call costs only the lookup.
    if (ignore == had) return;
    if (ignore)
        impl_->ignored.insert(key);
    else
        impl_->ignored.erase(key);
    // The engine looks again at the next step: a touching pair ends then. Both bodies wake, so that what rested on
    // the other falls through it instead of sleeping in the air.
    for (const Collider* c : {&a, &b})
        for (b2Fixture* f : c->fixtures_) {
            f->Refilter();
            if (b2Body* body = f->GetBody(); body && body->GetType() != b2_staticBody) body->SetAwake(true);
        }
}

bool PhysicsWorld::isIgnoring(const Collider& a, const Collider& b) const {
    return impl_->ignored.count(pairKey(keyOf(a), keyOf(b))) > 0;
}

// ---- queries --------------------------------------------------------------------------------------------------------

std::vector<Ref<Collider>> PhysicsWorld::filterAndSort(std::vector<b2Fixture*>& fixtures, QueryFilter f, bool byDepth) {
    std::vector<Collider*> found;
    for (b2Fixture* fx : fixtures) {
        Collider* c = impl_->colliderOf(fx);
        if (!c || !c->registered_) continue;
        if (!f.includeTriggers && c->isTrigger_) continue;
        // Bit n of the mask stands for layer n: a mask of 8 (binary 1000) lets layer 3 through and
        // no other.
        if (!((f.layers >> c->object().layer()) & 1u)) continue;
        // A collider made of several fixtures may be hit more than once but is returned once.
        if (std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
    }
    if (byDepth)
        std::stable_sort(found.begin(), found.end(), [](Collider* a, Collider* b) {
            // Lower z comes first, and at equal z the collider added last: with ages 5 and 9, the
            // one with 9 leads. Without byDepth the oldest comes first.
            const float za = a->object().position().z, zb = b->object().position().z;
            if (za != zb) return za < zb;
            return a->age_ > b->age_;
        });
    else
        std::stable_sort(found.begin(), found.end(), [](Collider* a, Collider* b) { return a->age_ < b->age_; });
    std::vector<Ref<Collider>> out;
    for (Collider* c : found) out.push_back(c->ref<Collider>());
    return out;
}

namespace {
// Returning true makes the engine go on to the next fixture. It compares enlarged bounding boxes,
// so the result is a list of candidates that the callers narrow down with an exact test.
struct AabbCollector : b2QueryCallback {
    std::vector<b2Fixture*> fixtures;
    bool ReportFixture(b2Fixture* f) override {
        fixtures.push_back(f);
        return true;
    }
};
bool overlapsShape(b2Fixture* f, const b2Shape& shape, const b2Transform& xf) {
    for (int i = 0; i < f->GetShape()->GetChildCount(); ++i)
        if (b2TestOverlap(f->GetShape(), i, &shape, 0, f->GetBody()->GetTransform(), xf)) return true;
    return false;
}
}  // namespace

std::vector<Ref<Collider>> PhysicsWorld::overlapPoint(glm::vec2 point, QueryFilter f) {
    if (!isFinite(point)) return {};
    // Changes made since the last step are applied first, so the answer matches the scene as it is
    // now.
    sync();
    AabbCollector q;
    b2AABB box;
    // The engine searches by box, so the point gets a margin of 0.001 on each side. TestPoint then
    // decides on the exact point, and the margin adds no false hits.
    box.lowerBound = toB2(point - glm::vec2(0.001f));
    box.upperBound = toB2(point + glm::vec2(0.001f));
    world_->QueryAABB(&q, box);
    std::erase_if(q.fixtures, [&](b2Fixture* fx) { return !fx->TestPoint(toB2(point)); });
    return filterAndSort(q.fixtures, f, true);
}

std::vector<Ref<Collider>> PhysicsWorld::overlapCircle(glm::vec2 centre, float radius, QueryFilter f) {
    if (!isFinite(centre) || !isFinite(radius)) return {};
    sync();
    // A zero or negative radius acts as a tiny circle, which also keeps the lower bound of the box
    // below the upper one.
    radius = std::max(radius, 0.001f);
    AabbCollector q;
    b2AABB box;
    box.lowerBound = toB2(centre - glm::vec2(radius));
    box.upperBound = toB2(centre + glm::vec2(radius));
    world_->QueryAABB(&q, box);
    b2CircleShape circle;
    circle.m_radius = radius;
    b2Transform xf;
    xf.Set(toB2(centre), 0);
    std::erase_if(q.fixtures, [&](b2Fixture* fx) { return !overlapsShape(fx, circle, xf); });
    return filterAndSort(q.fixtures, f, true);
}

std::vector<Ref<Collider>> PhysicsWorld::overlapBox(glm::vec2 centre, glm::vec2 size, float angle, QueryFilter f) {
    if (!isFinite(centre) || !isFinite(size) || !isFinite(angle)) return {};
    sync();
    // The shape is built from half the size, and the sign is dropped: a size of (-2, 4) gives (1,
    // 2).
    b2PolygonShape shape = shapes::makeBox(glm::abs(size) * 0.5f);
    b2Transform xf;
    xf.Set(toB2(centre), angle * kDegToRad);
    b2AABB box;
    shape.ComputeAABB(&box, xf, 0);
    AabbCollector q;
    world_->QueryAABB(&q, box);
    std::erase_if(q.fixtures, [&](b2Fixture* fx) { return !overlapsShape(fx, shape, xf); });
    return filterAndSort(q.fixtures, f, true);
}

std::vector<Ref<Collider>> PhysicsWorld::overlapCollider(const Collider& c, QueryFilter f) {
    sync();
    std::vector<b2Fixture*> hits;
    // Read after sync, which may have replaced the fixtures. Several pieces of c can hit the same
    // fixture; filterAndSort merges these repeats.
    for (b2Fixture* own : c.fixtures_) {
        b2AABB box;
        own->GetShape()->ComputeAABB(&box, own->GetBody()->GetTransform(), 0);
        AabbCollector q;
        world_->QueryAABB(&q, box);
        for (b2Fixture* fx : q.fixtures) {
            if (impl_->colliderOf(fx) == &c) continue;
            if (overlapsShape(fx, *own->GetShape(), own->GetBody()->GetTransform())) hits.push_back(fx);
        }
    }
    return filterAndSort(hits, f, true);
}

namespace {
struct RayCollector : b2RayCastCallback {
    std::vector<std::pair<b2Fixture*, RaycastHit>> hits;
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        RaycastHit h;
        h.point = toGlm(point);
        h.normal = toGlm(normal);
        h.fraction = fraction;
        hits.push_back({f, h});
        return 1;  // keep going: every hit is collected
    }
};
}  // namespace

std::vector<RaycastHit> PhysicsWorld::raycastAll(glm::vec2 from, glm::vec2 direction, float distance, QueryFilter f) {
    // Made unit length, so that distance is in world units however long the given vector is. A
    // zero direction stays zero and is turned away on the next line.
    const glm::vec2 dir = normalizedOrZero(direction);
    if (!isFinite(from) || !isFinite(distance) || distance <= 0 || dir == glm::vec2(0)) return {};
    sync();
    // Very long rays are shortened to keep the engine's float arithmetic usable. The hit distances
    // below are computed from the shortened length, to which the fractions refer.
    distance = std::min(distance, 1e6f);
    RayCollector rc;
    world_->RayCast(&rc, toB2(from), toB2(from + dir * distance));
    // Box2D reports hits in the order of its tree, not along the ray. Sorting by fraction puts the
    // nearest first, which the duplicate check below and raycast both rely on.
    std::stable_sort(rc.hits.begin(), rc.hits.end(),
                     [](auto& a, auto& b) { return a.second.fraction < b.second.fraction; });
    std::vector<RaycastHit> out;
    std::vector<Collider*> seen;
    for (auto& [fx, h] : rc.hits) {
        Collider* c = impl_->colliderOf(fx);
        if (!c || !c->registered_) continue;
        if (!f.includeTriggers && c->isTrigger_) continue;
        if (!((f.layers >> c->object().layer()) & 1u)) continue;
        if (std::find(seen.begin(), seen.end(), c) != seen.end()) continue;  // nearest piece of each collider
        seen.push_back(c);
        h.collider = c->ref<Collider>();
        // A fraction of 0.25 on a ray of length 8 is a distance of 2.
        h.distance = h.fraction * distance;
        out.push_back(h);
    }
    return out;
}

std::optional<RaycastHit> PhysicsWorld::raycast(glm::vec2 from, glm::vec2 direction, float distance, QueryFilter f) {
    // Collects all hits and keeps the nearest that passes the filter, so a trigger or a layer that
    // is filtered out doesn't block what lies behind it.
    auto all = raycastAll(from, direction, distance, f);
    if (all.empty()) return std::nullopt;
    return all.front();
}

}  // namespace ka
