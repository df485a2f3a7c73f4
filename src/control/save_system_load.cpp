// Rebuilding a contraption from its file. Every file is a stranger's until proven otherwise: each index is checked
// before it is used, and a load that fails part way removes everything it made.
#include <cmath>
#include <map>
#include <set>

#include "control/catalogue_holder.h"
#include "control/save_system.h"
#include "humans/head.h"
#include "humans/human_controller.h"
#include "humans/medical_item.h"
#include "humans/wear.h"
#include "joints/constraint_controller.h"
#include "machines/gyroscope.h"
#include "machines/mechanic.h"
#include "machines/motor_wheel.h"
#include "machines/piston.h"
#include "machines/thruster.h"
#include "platform/content/image_codec.h"
#include "platform/core/log.h"
#include "platform/physics/joint.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/sprite_renderer.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/files.h"
#include "world/global_setting.h"
#include "world/properties.h"
#include "world/rigid_body_data.h"
#include "world/self_destroy_on_enable.h"

namespace ka {

namespace {
constexpr size_t maxSaveBytes = 64 * 1024 * 1024;
constexpr int maxSaveDepth = 16;  // the deepest record nests seven objects
constexpr float absurd = 1.0e6f;  // no saved position, angle or size comes near this

bool sane(glm::vec3 v) {
    return std::isfinite(v.x + v.y + v.z) && glm::all(glm::lessThan(glm::abs(v), glm::vec3(absurd)));
}
bool saneScale(glm::vec3 s) { return sane(s) && std::fabs(s.x) > 1e-4f && std::fabs(s.y) > 1e-4f; }
bool fail(std::string* why, std::string text) {
    if (why) *why = std::move(text);
    return false;
}

void partsBelow(const Object& root, std::vector<Ref<Properties>>& out) {
    for (Object* child : root.childPtrs()) {
        if (!child->activeSelf()) continue;
        if (auto p = child->get<Properties>()) out.push_back(p);
        partsBelow(*child, out);
    }
}
Ref<Mechanic> firstMechanic(const Object& root) {
    if (auto m = root.get<Mechanic>()) return m;
    for (Object* child : root.childPtrs())
        if (child->activeSelf())
            if (auto m = firstMechanic(*child)) return m;
    return {};
}
/// The piece of a human a body part belongs to: the place, among the human root's children, of the child that holds
/// it, counting none of the objects in `leaving`.
int pieceOf(const Object& part, const std::set<const Object*>* leaving) {
    const Object* top = &part;
    while (top->parentPtr() && top->parentPtr()->get<HumanController>()) top = top->parentPtr();
    const Object* root = top->parentPtr();
    if (!root) return 0;
    int index = 0;
    for (const Object* sibling : root->childPtrs()) {
        if (sibling == top) break;
        if (!leaving || !leaving->count(sibling)) ++index;
    }
    return index;
}
/// An object's name as the file holds it, without the mark a copy gets.
bool sameName(const std::string& saved, const std::string& original) {
    return saved == original || saved == original + "(Clone)";
}
/// References in a file are always none and never read back: whatever a file holds there is dropped.
void dropReferences(Value& v) {
    if (v.isArray()) {
        for (auto& item : v.items()) dropReferences(item);
    } else if (v.isObject()) {
        for (const char* key : {"joint", "endJoint", "endObject"})
            if (Value* r = v.find(key)) *r = Value();
        for (const auto& [key, item] : v.members()) {
            (void)item;
            if (Value* child = v.find(key); child && (child->isArray() || child->isObject())) dropReferences(*child);
        }
    }
}
}  // namespace

std::string saveFileText(const SaveObjectDataContainer& container) {
    return toJson(FieldTraits<SaveObjectDataContainer>::write(container, WriteStyle::Stored), true);
}

std::optional<SaveObjectDataContainer> parseSaveFile(const std::string& text, std::string* why) {
    Value v;
    std::string error;
    if (!parseJson(text, v, &error, maxSaveDepth)) return fail(why, error), std::nullopt;
    if (!v.isObject()) return fail(why, "not a contraption record"), std::nullopt;
    dropReferences(v);
    SaveObjectDataContainer out;
    FieldContext ctx;
    if (!FieldTraits<SaveObjectDataContainer>::read(out, v, ctx)) {
        const std::string first = ctx.errors().empty() ? std::string("unreadable") : ctx.errors().front();
        return fail(why, first), std::nullopt;
    }
    return out;
}

bool SaveSystem::SetProperties(Properties& p, const SaveObject& r, std::string* why) const {
    p.GetRigidBody();
    p.GetJoints();
    p.objectId = r.objectId;
    p.GetLayer();
    if (r.layer < 0 || r.layer > 31) return fail(why, "layer out of range");
    p.object().setLayer(r.layer);
    p.gravity = r.gravity;
    if (r.freezed)
        p.Freeze();
    else
        p.Unfreeze();
    for (const auto& h : r.hingeJoints) {
        if (h.index < 0 || size_t(h.index) >= p.joints.size()) return fail(why, "hinge joint out of range");
        auto* joint = dynamic_cast<HingeJoint*>(p.joints[size_t(h.index)].get());
        if (!joint) return fail(why, "no hinge joint at " + std::to_string(h.index));
        if (!std::isfinite(h.limits.x) || !std::isfinite(h.limits.y)) return fail(why, "hinge limits not finite");
        joint->setLimits(h.limits.x, h.limits.y);
        joint->setUseLimits(h.useLimits);
    }
    for (const auto& dj : r.distJoints) {
        if (dj.index < 0 || size_t(dj.index) >= p.joints.size()) return fail(why, "distance joint out of range");
        auto* joint = dynamic_cast<DistanceJoint*>(p.joints[size_t(dj.index)].get());
        if (!joint) return fail(why, "no distance joint at " + std::to_string(dj.index));
        if (!std::isfinite(dj.dist) || dj.dist < 0 || dj.dist > absurd) return fail(why, "distance out of range");
        joint->setDistance(dj.dist);
    }
    for (const int b : r.brokenJoints) {
        if (b < 0 || size_t(b) >= p.joints.size()) return fail(why, "broken joint out of range");
        if (Joint* joint = p.joints[size_t(b)].get()) joint->object().removeComponent(*joint);
    }
    return true;
}

bool SaveSystem::SetHumanData(Object& part, const HumanData& h, std::string* why) {
    auto hc = part.get<HumanController>();
    if (!hc) return fail(why, "a body part record on an object that is no body part");
    if (!std::isfinite(h.health) || !std::isfinite(h.blood) || !std::isfinite(h.integrity) ||
        std::fabs(h.health) > absurd || std::fabs(h.blood) > absurd || std::fabs(h.integrity) > absurd)
        return fail(why, "body part numbers out of range");
    for (const int id : h.clothesIds)
        if (id < 0 || size_t(id) >= objectsIDs.size() || !objectsIDs[size_t(id)])
            return fail(why, "worn item out of range");
    if (auto sprite = part.get<SpriteRenderer>(); sprite && !h.texture.empty()) {
        std::string error;
        auto image = decodePng(h.texture, 1024, 1024, &error);
        if (!image) return fail(why, "body part picture: " + error);
        auto made = std::make_shared<Sprite>();
        made->texture = std::make_shared<Texture>(std::move(*image));
        made->rect = {0, 0, made->texture->width(), made->texture->height()};
        made->pivot = glm::vec2(made->rect.z, made->rect.w) * 0.5f;
        made->pixelsPerUnit = sprite->sprite ? sprite->sprite->pixelsPerUnit : 50;
        sprite->sprite = made;
    }
    // Worn items go on first: a bandage or splint heals as it is put on, and the saved state already holds that.
    hc->clothesIds.clear();
    Scene& world = part.scene();
    for (const int id : h.clothesIds) {
        const Template& t = objectsIDs[size_t(id)];
        Object& copy = world.instantiate(t, t.object->localPosition(), t.object->localAngle());
        copy.setActive(true);
        bool used = false;
        for (const auto& piece : copy.getAllInChildren<Wear>()) {
            if (piece->wearIndex != hc->partIndex) continue;
            if (auto s = copy.get<SaveData>()) s->objectId = id;
            piece->WearToObj(part.ref(), hc->rootIndex);
            used = true;
            break;
        }
        if (used) {
            copy.destroy();
        } else if (auto item = copy.get<MedicalItem>()) {
            if (auto p = copy.get<Properties>()) p->objectId = id;
            item->WearToObj(part.ref(), false);
            // One that does not fit this part (a file's mistake) is not left lying about.
            if (!item->weared) copy.destroy();
        } else {
            copy.destroy();
        }
    }
    if (hc->headScript) hc->headScript->ChangeBloodColorOnStart(h.bloodColor);
    SetHumanState(*hc, h);
    return true;
}

void SaveSystem::SetHumanState(HumanController& hc, const HumanData& h) {
    hc.isImmortal = h.immortal;
    hc.infected = h.infected;
    hc.health = h.health;
    hc.blood = h.blood;
    if (hc.headScript) hc.headScript->integrity = h.integrity;
}

void SaveSystem::SetMechanicData(const MechanicData& m, Mechanic& machine) {
    const auto& f = m.floatParameters;
    if (auto* t = dynamic_cast<Thruster*>(&machine)) {
        if (f.size() > 0) t->force = f[0];
    } else if (auto* w = dynamic_cast<MotorWheel*>(&machine)) {
        if (f.size() > 0) w->maxTorque = f[0];
        if (f.size() > 1) w->torque = f[1];
        if (f.size() > 2) w->isReversed = int(std::clamp(f[2], -1e6f, 1e6f));
        if (f.size() > 3) w->useBrake = int(std::clamp(f[3], -1e6f, 1e6f));
    } else if (auto* pi = dynamic_cast<Piston*>(&machine)) {
        if (f.size() > 0) pi->speed = f[0];
    } else if (auto* g = dynamic_cast<Gyroscope*>(&machine)) {
        if (f.size() > 0) g->targetRotation = f[0];
    }
    machine.activationInput = m.activationInput;
}

bool SaveSystem::AddConstraint(const Constraint& k, bool isFlipped, glm::vec3 loadPosition, std::string* why) {
    const auto at = [&](int i) { return i >= 0 && size_t(i) < saveIds.size() ? saveIds[size_t(i)] : Ref<Object>(); };
    if (k.constraintId < int(JointKind::Rope) || k.constraintId > int(JointKind::Wire) ||
        k.constraintId == int(JointKind::Rotate))
        return fail(why, "joint kind out of range");
    const Ref<Object> first = at(k.startObjectId);
    const Ref<Object> second =
        k.endObjectId == worldBodyObjectId ? GlobalSetting::defaultConstraintBody : at(k.endObjectId);
    // A joint to a part that was skipped is dropped rather than tied to whatever took its place.
    if (!first || !second) return true;
    if (!sane(k.startPoint) || !sane(k.endPoint) || !std::isfinite(k.distance) || std::fabs(k.distance) > absurd)
        return fail(why, "joint numbers out of range");
    glm::vec2 positionAddition(0);
    const int id = k.constraintId;
    if (k.endObjectId == worldBodyObjectId && (id == 1 || id == 2 || id == 3 || id == 4 || id == 5 || id == 9)) {
        const Ref<Object> top = first->root();
        const glm::vec2 p = top && top != first ? top->inverseTransformPoint(first->position2()) : glm::vec2(0);
        const float e = loadPosition.x - 2 * k.endPoint.x;
        const float s = first->lossyScale().x;
        const float x = isFlipped ? (s > 0 ? e : loadPosition.x) - p.x : p.x + (s < 0 ? e : loadPosition.x);
        positionAddition = {x, loadPosition.y + p.y};
    }
    Ref<ConstraintController> controller = GlobalSetting::defaultConstraintController
                                               ? GlobalSetting::defaultConstraintController->get<ConstraintController>()
                                               : Ref<ConstraintController>();
    if (!controller) return fail(why, "no joint tool in the scene");
    controller->AddConstraint(first, second, glm::vec2(k.startPoint), k.constraintId, glm::vec2(k.endPoint),
                              positionAddition, true, k.distance);
    // A pin or weld to the world holds where its object will stand once the container is in place, not where the
    // container was built: its world side goes to where its own side will be.
    const bool pinned = id == int(JointKind::Pin) || id == int(JointKind::BreakablePin);
    const bool welded = id == int(JointKind::Weld) || id == int(JointKind::BreakableWeld);
    auto state = first->get<Properties>();
    if (k.endObjectId == worldBodyObjectId && (pinned || welded) && state && !state->constraints.empty()) {
        const Ref<Object> top = first->root();
        const auto holdThere = [&](Joint* joint, glm::vec2 own) {
            if (!joint) return;
            const glm::vec2 world = first->transformPoint(own);
            const glm::vec2 q = top ? top->inverseTransformPoint(world) : world;
            const glm::vec2 there(loadPosition.x + (isFlipped ? -q.x : q.x), loadPosition.y + q.y);
            joint->setConnectedAnchor(second->inverseTransformPoint(there));
        };
        const Constraint& made = state->constraints.back();
        if (pinned) {
            holdThere(made.joint.get(), glm::vec2(k.startPoint));
        } else {
            if (Joint* a = made.joint.get()) holdThere(a, a->anchor());
            if (Joint* b = made.endJoint.get()) holdThere(b, b->anchor());
        }
    }
    return true;
}

Ref<Object> SaveSystem::Load(const std::string& name, bool mustBeDestroyed, glm::vec3 loadPosition, bool isFlipped) {
    std::string why;
    const auto text = dataFolder().empty() ? std::nullopt : readFile(savesFolderPath() / name, maxSaveBytes, &why);
    std::optional<SaveObjectDataContainer> file = text ? parseSaveFile(*text, &why) : std::nullopt;
    Ref<Object> container;
    if (file) container = LoadContainer(std::move(*file), mustBeDestroyed, loadPosition, isFlipped, &why);
    if (!container) logWarning("The contraption " + name + " could not be loaded: " + why);
    return container;
}

Ref<Object> SaveSystem::LoadContainer(SaveObjectDataContainer file, bool mustBeDestroyed, glm::vec3 loadPosition,
                                      bool isFlipped, std::string* why) {
    Scene& world = object().scene();
    Object& container = loadContainer ? world.instantiate(loadContainer, loadContainer.object->localPosition(), 0)
                                      : world.create("Load Container");
    if (!container.get<SelfDestroyOnEnable>()) container.add<SelfDestroyOnEnable>();
    std::vector<Ref<Object>> unmatched;
    saveIds.clear();
    const auto failed = [&](std::string text) {
        if (why) *why = std::move(text);
        saveIds.clear();
        container.destroy();
        return Ref<Object>();
    };
    const float loadX = loadPosition.x, loadY = loadPosition.y;
    if (!std::isfinite(loadX) || !std::isfinite(loadY)) return failed("load position not finite");

    // The template a record names: a mod by its id, else by its file's name; else a catalogue entry.
    const auto sourceOf = [&](const SaveObject& r) -> const Object* {
        if (!r.modedObjectId.empty()) {
            const auto& mods = SpawnButtonsList::modedObjects;
            for (const bool byName : {false, true})
                for (const auto& mod : mods)
                    if ((byName ? mod.name : mod.id) == r.modedObjectId && mod.Object) return mod.Object.get();
            return nullptr;
        }
        if (r.objectId < 0 || size_t(r.objectId) >= objectsIDs.size() || !objectsIDs[size_t(r.objectId)])
            return nullptr;
        return objectsIDs[size_t(r.objectId)].object.get();
    };
    // An object of its own that the player had parented to a part: its record names its template, and its name is
    // that template's.
    const auto parentedSource = [&](const SaveObjectChild& d) -> const Object* {
        const Object* source = sourceOf(d);
        return source && sameName(d.childName, source->name) ? source : nullptr;
    };
    // Made again where it hung, held to its parent as the context menu's parenting holds it: without a body of its
    // own, its mass remembered for when it is released.
    const auto rebuildParented = [&](const Object& source, Object& parent, const SaveObjectChild& d) -> Object& {
        Object& made = world.instantiate(source, parent.ref());
        made.setActive(true);
        made.name = d.childName;
        made.setLocalPosition(d.position);
        made.setAngle(d.rotation.z);
        made.setLocalScale(d.scale);
        for (const auto& joint : made.getAll<Joint>()) {
            Joint* j = joint.get();
            if (dynamic_cast<DistanceJoint*>(j) || dynamic_cast<FixedJoint*>(j) || dynamic_cast<SliderJoint*>(j) ||
                dynamic_cast<HingeJoint*>(j))
                made.removeComponent(*j);
        }
        if (PhysicsWorld* physics = PhysicsWorld::current()) physics->sync();
        RigidBodyData& memory = made.get<RigidBodyData>() ? *made.get<RigidBodyData>() : made.add<RigidBodyData>();
        memory.Remember();
        if (auto body = made.get<RigidBody>()) made.removeComponent(*body);
        return made;
    };

    // First pass: every object, its parts and their state.
    for (auto& c : file.saveObjectContainers) {
        SaveObject& r = c.saveObjects;
        if (!sane(r.position) || !sane(r.rotation) || !saneScale(r.scale)) return failed("root numbers out of range");
        const Object* source = sourceOf(r);
        if (!source && !r.modedObjectId.empty()) return failed("the mod " + r.modedObjectId + " is not loaded");
        if (!source) return failed("catalogue index out of range");
        Object& copy = world.instantiate(*source, container.ref());
        copy.setActive(true);
        copy.setLocalPosition(r.position);
        copy.setAngle(r.rotation.z);
        copy.setLocalScale(r.scale);
        if (auto p = copy.get<Properties>()) {
            if (!SetProperties(*p, r, why)) return failed(why ? *why : "");
            r.localId = int(saveIds.size());
            saveIds.push_back(copy.ref());
        } else if (auto s = copy.get<SaveData>()) {
            s->objectId = r.objectId;
        }
        std::vector<Ref<Properties>> parts;
        partsBelow(copy, parts);
        if (auto m = firstMechanic(copy)) {
            if (r.mechanicData.empty()) return failed("machine data missing");
            SetMechanicData(r.mechanicData[0], *m);
        }
        for (const auto& d : c.saveObjectChildren) {
            if (d.childIndex.size() != 1) continue;
            Ref<Properties> found;
            for (const auto& p : parts)
                if (p && p->object().name == d.childName) {
                    found = p;
                    break;
                }
            if (found)
                found->object().setParent(copy.ref(), true);
            else if (!parentedSource(d))  // an object parented to the root is made in the walk below
                return failed("no part named " + d.childName);
        }
        // Parts found so far by their saved path: a later record walks from its nearest found ancestor, so that a
        // part torn away or destroyed before saving (its siblings' positions moved up) does not mislead the rest.
        std::map<std::vector<int>, Object*> byPath;
        std::set<const Object*> claimed;
        for (auto& d : c.saveObjectChildren) {
            d.localId = -1;
            const auto skip = [&] { saveIds.push_back({}); };  // it keeps its place, so later positions still hold
            const std::vector<int>& path = d.childIndex;
            if (path.empty()) {
                skip();
                continue;
            }
            Object* at = &copy;
            size_t from = 0;
            for (size_t k = path.size() - 1; k > 0; --k)
                if (auto it = byPath.find(std::vector<int>(path.begin(), path.begin() + long(k))); it != byPath.end()) {
                    at = it->second;
                    from = k;
                    break;
                }
            bool walked = true;
            for (size_t k = from; k + 1 < path.size(); ++k) {
                if (path[k] < 0 || size_t(path[k]) >= at->childCount()) {
                    walked = false;
                    break;
                }
                at = at->childPtrs()[size_t(path[k])];
            }
            if (!walked) {
                skip();
                continue;
            }
            // `at` is the parent. The part is the child of its name at its saved position, else the first such
            // child not yet taken by another record (two bandages on one limb are two records of one name).
            const int last = path.back();
            const bool inRange = last >= 0 && size_t(last) < at->childCount();
            Object* part = nullptr;
            if (inRange && at->childPtrs()[size_t(last)]->name == d.childName &&
                !claimed.count(at->childPtrs()[size_t(last)]))
                part = at->childPtrs()[size_t(last)];
            bool named = false;
            for (Object* sibling : at->childPtrs()) {
                if (sibling->name != d.childName) continue;
                named = true;
                if (!part && !claimed.count(sibling)) part = sibling;
            }
            if (!sane(d.position) || !sane(d.rotation) || !saneScale(d.scale))
                return failed("part numbers out of range");
            if (!part && !named) {
                if (const Object* source = parentedSource(d)) {
                    part = &rebuildParented(*source, *at, d);
                    partsBelow(*part, parts);
                    if (auto m = firstMechanic(*part); m && !d.mechanicData.empty())
                        SetMechanicData(d.mechanicData[0], *m);
                } else if (inRange) {
                    return failed("no part named " + d.childName + " where its path leads");
                }
            }
            if (!part) {
                skip();
                continue;
            }
            claimed.insert(part);
            byPath[path] = part;
            d.localId = int(saveIds.size());
            saveIds.push_back(part->ref());
            part->setLocalPosition(d.position);
            part->setAngle(d.rotation.z);
            part->setLocalScale(d.scale);
            auto props = part->get<Properties>();
            std::erase(parts, props);
            if (d.isHuman && d.humanData.empty()) return failed("body part data missing");
            if (auto hc = part->get<HumanController>()) hc->rootIndex = pieceOf(*part, nullptr);
            if (d.isHuman && !SetHumanData(*part, d.humanData[0], why)) return failed(why ? *why : "");
            if (props && !SetProperties(*props, d, why)) return failed(why ? *why : "");
        }
        const size_t firstUnmatched = unmatched.size();
        for (const auto& p : parts)
            if (p) unmatched.push_back(p->object().ref());
        // Each loose piece of a human is named by its place among the root's children once the parts that were
        // gone before saving have been removed. Those go last among their siblings, so that a piece's place is
        // already right in the frame in which they are removed (a body part takes its place again as it starts).
        const std::set<const Object*> leaving = [&] {
            std::set<const Object*> out;
            for (size_t i = firstUnmatched; i < unmatched.size(); ++i) out.insert(unmatched[i].get());
            return out;
        }();
        for (const Object* gone : leaving)
            if (Object* parent = gone->parentPtr())
                for (Object* sibling : parent->childPtrs())
                    if (sibling == gone) {
                        sibling->setSiblingIndex(int(parent->childCount()) - 1);
                        break;
                    }
        for (const auto& hc : copy.getAllInChildren<HumanController>(true))
            if (!leaving.count(&hc->object())) hc->rootIndex = pieceOf(hc->object(), &leaving);
    }

    // A bandage or splint put on a later part heals the whole human once more; the saved state already holds it.
    for (const auto& c : file.saveObjectContainers)
        for (const auto& d : c.saveObjectChildren)
            if (d.localId >= 0 && d.isHuman && saveIds[size_t(d.localId)])
                if (auto hc = saveIds[size_t(d.localId)]->get<HumanController>()) SetHumanState(*hc, d.humanData[0]);

    // Second pass: joints and held objects, once every object has its position.
    const glm::vec3 at(loadX, loadY, 0);
    for (const auto& c : file.saveObjectContainers) {
        for (const auto& k : c.saveObjects.constraints)
            if (!AddConstraint(k, isFlipped, at, why)) return failed(why ? *why : "");
        for (const auto& d : c.saveObjectChildren) {
            if (d.localId < 0) continue;  // a skipped record's joints are dropped with it
            if (d.isHuman && !d.humanData.empty() && d.humanData[0].takenObjectId != -1) {
                const int held = d.humanData[0].takenObjectId;
                if (held < 0 || size_t(held) >= saveIds.size()) return failed("held object out of range");
                auto hc = saveIds[size_t(d.localId)] ? saveIds[size_t(d.localId)]->get<HumanController>()
                                                     : Ref<HumanController>();
                if (hc && saveIds[size_t(held)]) hc->TakeObject(saveIds[size_t(held)]);
            }
            for (const auto& k : d.constraints)
                if (!AddConstraint(k, isFlipped, at, why)) return failed(why ? *why : "");
        }
    }

    auto self = container.get<SelfDestroyOnEnable>();
    self->mustBeDestroyed = mustBeDestroyed;
    self->removeObjects = unmatched;
    return container.ref();
}

}  // namespace ka
