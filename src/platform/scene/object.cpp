/*
 * Keeps one scene object's flags, place in the tree, pose and components consistent, and tells the
 * scene, and physics when there is one, what changed. The local pose is the stored truth. The
 * world pose is a cache that writes mark dirty down the subtree and that worldPose() refills on
 * the next read, ancestors first. World-space setters therefore convert into the parent's space
 * before storing. Child lists hold plain pointers, while components are owned here, and both are
 * handed to callers mostly as handles.
 */
#include "platform/scene/object.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/scene/scene.h"

namespace ka {

Object::~Object() = default;

void Object::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    scene_->refreshActivation(*this);
}

void Object::destroy() {
    if (destroyRequested_) return;
    destroyRequested_ = true;
    scene_->requestDestroy(*this);
    scene_->refreshActivation(*this);
}

// Only the object destroy() was called on carries the flag, so descendants find it by walking up.
// A child moved elsewhere before removal stops being dying for that reason.
bool Object::dying() const {
    for (const Object* o = this; o; o = o->parent_)
        if (o->destroyRequested_) return true;
    return false;
}

void Object::setLayer(int layer) {
    // Clamping comes before the comparison, so asking for 40 on an object already at 31 returns
    // without making physics refilter.
    layer = clampLowFirst(layer, 0, 31);
    if (layer == layer_) return;
    layer_ = layer;
    if (scene_->physics()) scene_->physics()->layerChanged(*this);
}

std::vector<Ref<Object>> Object::children() const {
    std::vector<Ref<Object>> out;
    out.reserve(children_.size());
    for (Object* c : children_) out.push_back(c->ref());
    return out;
}

int Object::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : int(it - list.begin());
}

Ref<Object> Object::root() const {
    const Object* o = this;
    while (o->parent_) o = o->parent_;
    return o->ref();
}

// The walk starts at the parent, so an object is not its own descendant; setParent tests for
// itself separately.
bool Object::isDescendantOf(const Object& other) const {
    for (const Object* o = parent_; o; o = o->parent_)
        if (o == &other) return true;
    return false;
}

bool Object::setParent(Ref<Object> newParentRef, bool keepWorldPose) {
    Object* newParent = newParentRef.get();
    // An empty handle on a root object does not take this shortcut: it is detached and attached
    // again below. Here neither the parent nor the pose changes, so no cache or physics update is
    // needed.
    if (newParent == parent_ && newParent) {
        // Re-parenting to the same parent still moves the object to the end, as any re-parenting does.
        auto& list = parent_->children_;
        list.erase(std::find(list.begin(), list.end(), this));
        list.push_back(this);
        return true;
    }
    if (newParent == this || (newParent && newParent->isDescendantOf(*this))) {
        logWarning("Refused to parent '" + name + "' below itself");
        return false;
    }
    // Taken by value and before parent_ changes, because worldPose() returns a reference to the
    // cache, which is later recomputed against the new parent.
    const Pose world = worldPose();
    if (parent_) {
        auto& list = parent_->children_;
        list.erase(std::find(list.begin(), list.end(), this));
    } else {
        scene_->detachRoot(*this);
    }
    parent_ = newParent;
    if (parent_) {
        parent_->children_.push_back(this);
    } else {
        scene_->attachRoot(*this);
    }
    if (keepWorldPose) {
        if (!parent_) {
            local_ = world;
        } else {
            const Pose& p = parent_->worldPose();
            // Undoes computeWorld in reverse order: translation, rotation, then scale. With a
            // parent at (10, 0), angle 90 and scale 2, a world position of (10, 4) gives the
            // offset (0, 4), turned back to (4, 0) and divided to the local position (2, 0).
            const glm::vec2 d = rotateDeg(glm::vec2(world.position) - glm::vec2(p.position), -p.angle);
            local_.position = {safeDivide(d.x, p.scale.x), safeDivide(d.y, p.scale.y),
                               safeDivide(world.position.z - p.position.z, p.scale.z)};
            const float sign = p.scale.x * p.scale.y < 0 ? -1.0f : 1.0f;
            local_.angle = sign * (world.angle - p.angle);
            local_.scale = {safeDivide(world.scale.x, p.scale.x), safeDivide(world.scale.y, p.scale.y),
                            safeDivide(world.scale.z, p.scale.z)};
        }
    }
    // Needed even when the local pose was left alone, since the same local values give a different
    // world pose under another parent.
    markWorldDirty();
    scene_->refreshActivation(*this);
    if (scene_->physics()) scene_->physics()->hierarchyChanged(*this);
    return true;
}

void Object::setSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    // The index counts positions after this object has been taken out. Moving A to 1 in [A, B, C]
    // inserts into [B, C] and gives [B, A, C]; an index past the end appends.
    index = clampLowFirst(index, 0, int(list.size()));
    list.insert(list.begin() + index, this);
}

Ref<Object> Object::findChild(std::string_view path) const {
    const size_t slash = path.find('/');
    if (slash != std::string_view::npos) {
        const std::string_view head = path.substr(0, slash);
        // Siblings may share a name, so a branch that fails to match the rest of the path does not
        // end the search. The last segment uses the search below, so "A/B" also finds a B deeper
        // under A.
        for (Object* c : children_)
            if (c->name == head)
                if (auto r = c->findChild(path.substr(slash + 1))) return r;
        return {};
    }
    // Direct children are tested before any descent, so a direct child wins over a deeper namesake
    // under an earlier sibling.
    for (Object* c : children_)
        if (c->name == path) return c->ref();
    for (Object* c : children_)
        if (auto r = c->findChild(path)) return r;
    return {};
}

// ---- pose
// ------------------------------------------------------------------------------------------------------------

void Object::markWorldDirty() {
    if (worldDirty_) return;  // every descendant of a dirty object is dirty already
    worldDirty_ = true;
    for (Object* c : children_) c->markWorldDirty();
}

void Object::computeWorld() const {
    if (!parent_) {
        world_ = local_;
    } else {
        // Reading the parent through worldPose() cleans every ancestor first. A clean object thus
        // never sits under a dirty one, which the early return in markWorldDirty relies on.
        const Pose& p = parent_->worldPose();
        const glm::vec2 scaled(local_.position.x * p.scale.x, local_.position.y * p.scale.y);
        const glm::vec2 wp = glm::vec2(p.position) + rotateDeg(scaled, p.angle);
        world_.position = {wp, p.position.z + local_.position.z * p.scale.z};
        // A parent mirrored on one axis reverses the turning direction: with parent angle 30 and
        // scale (-1, 1), a local angle of 10 gives 20 in the world. Negative scale on both axes
        // leaves the sign positive.
        const float sign = p.scale.x * p.scale.y < 0 ? -1.0f : 1.0f;
        world_.angle = p.angle + sign * local_.angle;
        world_.scale = p.scale * local_.scale;
    }
    worldDirty_ = false;
}

const Pose& Object::worldPose() const {
    if (worldDirty_) computeWorld();
    return world_;
}

bool Object::mirrored() const {
    const glm::vec3 s = lossyScale();
    return s.x * s.y < 0;
}

void Object::transformWritten(bool scaleChanged) {
    if (scene_->physics()) scene_->physics()->transformWritten(*this, scaleChanged);
}

void Object::setLocalPosition(glm::vec3 p) {
    // Writing the same value costs no cache or physics work, and a non-finite value is dropped so
    // that it cannot spread to the descendants' world poses.
    if (p == local_.position || !isFinite(p)) return;
    local_.position = p;
    markWorldDirty();
    transformWritten(false);
}

void Object::setLocalAngle(float degrees) {
    if (degrees == local_.angle || !isFinite(degrees)) return;
    local_.angle = degrees;
    markWorldDirty();
    transformWritten(false);
}

void Object::setLocalScale(glm::vec3 s) {
    if (s == local_.scale || !isFinite(s)) return;
    local_.scale = s;
    markWorldDirty();
    transformWritten(true);
}

void Object::setLocalPose(const Pose& pose) {
    if (!isFinite(pose.position) || !isFinite(pose.angle) || !isFinite(pose.scale)) return;
    // Must be worked out before local_ is overwritten, as physics is told separately whether the
    // scale changed.
    const bool scaleChanged = pose.scale != local_.scale;
    if (pose.position == local_.position && pose.angle == local_.angle && !scaleChanged) return;
    local_ = pose;
    markWorldDirty();
    transformWritten(scaleChanged);
}

namespace {
// Inverse of the position part of computeWorld, shared by the world-space setters. Depth is only
// offset and scaled, since the rotation acts on x and y alone.
glm::vec3 worldToLocalPosition(const Pose& p, glm::vec3 w) {
    const glm::vec2 d = rotateDeg(glm::vec2(w) - glm::vec2(p.position), -p.angle);
    return {safeDivide(d.x, p.scale.x), safeDivide(d.y, p.scale.y), safeDivide(w.z - p.position.z, p.scale.z)};
}
float worldToLocalAngle(const Pose& p, float a) {
    const float sign = p.scale.x * p.scale.y < 0 ? -1.0f : 1.0f;
    return sign * (a - p.angle);
}
}  // namespace

void Object::setPosition(glm::vec3 p) {
    if (!isFinite(p)) return;
    const glm::vec3 local = parent_ ? worldToLocalPosition(parent_->worldPose(), p) : p;
    if (local == local_.position) return;
    local_.position = local;
    markWorldDirty();
    transformWritten(false);
}

void Object::setAngle(float degrees) {
    if (!isFinite(degrees)) return;
    const float local = parent_ ? worldToLocalAngle(parent_->worldPose(), degrees) : degrees;
    if (local == local_.angle) return;
    local_.angle = local;
    markWorldDirty();
    transformWritten(false);
}

// Sets both parts with one dirty pass and one notice to physics, where setPosition followed by
// setAngle could send two.
void Object::setWorldPose(glm::vec3 position, float angle) {
    if (!isFinite(position) || !isFinite(angle)) return;
    const glm::vec3 lp = parent_ ? worldToLocalPosition(parent_->worldPose(), position) : position;
    const float la = parent_ ? worldToLocalAngle(parent_->worldPose(), angle) : angle;
    if (lp == local_.position && la == local_.angle) return;
    local_.position = lp;
    local_.angle = la;
    markWorldDirty();
    transformWritten(false);
}

void Object::setWorldPoseFromPhysics(glm::vec2 position, float angle) {
    if (!isFinite(position) || !isFinite(angle)) return;
    if (parent_) {
        const Pose& p = parent_->worldPose();
        // The zero depth is a placeholder: only x and y of the result are used, so the object
        // keeps its local z. Unlike the other setters, this one does not call transformWritten, so
        // physics is not notified of its own result.
        const glm::vec3 lp = worldToLocalPosition(p, glm::vec3(position, 0.0f));
        local_.position.x = lp.x;
        local_.position.y = lp.y;
        local_.angle = worldToLocalAngle(p, angle);
    } else {
        local_.position.x = position.x;
        local_.position.y = position.y;
        local_.angle = angle;
    }
    markWorldDirty();
}

glm::vec2 Object::right() const {
    // At a world angle of 90, right() is (0, 1) and up() is (-1, 0), up to rounding.
    const float r = angle() * kDegToRad;
    return {std::cos(r), std::sin(r)};
}

glm::vec2 Object::up() const {
    const float r = angle() * kDegToRad;
    return {-std::sin(r), std::cos(r)};
}

glm::vec2 Object::transformPoint(glm::vec2 local) const {
    const Pose& w = worldPose();
    return glm::vec2(w.position) + rotateDeg(local * glm::vec2(w.scale), w.angle);
}

glm::vec2 Object::inverseTransformPoint(glm::vec2 world) const {
    const Pose& w = worldPose();
    const glm::vec2 d = rotateDeg(world - glm::vec2(w.position), -w.angle);
    return {safeDivide(d.x, w.scale.x), safeDivide(d.y, w.scale.y)};
}

glm::vec2 Object::transformVector(glm::vec2 local) const {
    const Pose& w = worldPose();
    return rotateDeg(local * glm::vec2(w.scale), w.angle);
}

// Position plays no part for vectors, so only rotation and then scale are undone.
glm::vec2 Object::inverseTransformVector(glm::vec2 world) const {
    const Pose& w = worldPose();
    const glm::vec2 d = rotateDeg(world, -w.angle);
    return {safeDivide(d.x, w.scale.x), safeDivide(d.y, w.scale.y)};
}

// ---- components ---------------------------------------------------------------------------------------------------

Component& Object::add(const TypeInfo& type) {
    std::unique_ptr<Component> c = type.create();
    // The owner and type are filled in before the scene registers the component or runs any of its
    // code.
    c->object_ = this;
    c->type_ = &type;
    Component& ref = *c;
    components_.push_back(std::move(c));
    scene_->registerComponent(ref);
    if (activeInHierarchy_) {
        // While a creation is in progress the component is only queued, by handle, and is woken
        // later. On an object inactive in the hierarchy, neither happens here.
        if (scene_->creationDepth_ > 0) {
            scene_->creationQueue_.push_back(ref.ref());
        } else {
            std::vector<Component*> one{&ref};
            scene_->awakenAndEnable(one);
        }
    }
    return ref;
}

void Object::removeComponent(Component& c) {
    if (c.destroyed_ || c.object_ != this) return;
    if (c.enableCalled_) {
        // Cleared before the handler runs, so a nested removal from inside OnDisable does not call
        // it a second time.
        c.enableCalled_ = false;
        scene_->call(c, Entry::OnDisable);
    }
    // From here get(), getAll() and sendMessage() skip the component, although components_ still
    // owns it until the scene carries out the removal.
    c.destroyed_ = true;
    scene_->requestRemove(c);
}

int Object::sendMessage(std::string_view method, const std::vector<Value>& args) {
    int answered = 0;
    // Handlers may add or remove components: walk a snapshot of handles.
    std::vector<Ref<Component>> list;
    list.reserve(components_.size());
    for (const auto& c : components_) list.push_back(c->ref());
    for (auto& r : list) {
        // Each handle is resolved just before use, so a component removed by an earlier handler is
        // skipped, and one added meanwhile gets no message because it is not in the snapshot.
        Component* c = r.get();
        if (!c || c->destroyed_) continue;
        for (const auto& m : c->type().methods) {
            // Name and argument count must both match. The first match ends the loop, so the
            // result counts components, not methods.
            if (m.name != method || m.arity != int(args.size())) continue;
            ++answered;
            scene_->invokeMethod(*c, m, args);
            break;
        }
    }
    return answered;
}

int Object::sendMessageRequired(std::string_view method, const std::vector<Value>& args) {
    const int n = sendMessage(method, args);
    // Zero also covers a component that has the method but with a different number of arguments.
    if (n == 0) logError("No receiver for message '" + std::string(method) + "' on '" + name + "'");
    return n;
}

}  // namespace ka
