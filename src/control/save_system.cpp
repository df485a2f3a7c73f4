#include "control/save_system.h"

#include <algorithm>

#include "control/camera_movement_for_phone.h"
#include "control/catalogue_holder.h"
#include "control/catalogue_menu.h"
#include "humans/head.h"
#include "humans/human_controller.h"
#include "humans/medical_item.h"
#include "humans/wear.h"
#include "interface/name_rule.h"
#include "machines/button_m.h"
#include "machines/gyroscope.h"
#include "machines/mechanic.h"
#include "machines/motor_wheel.h"
#include "machines/piston.h"
#include "machines/thruster.h"
#include "mods/moded_object_data.h"
#include "platform/content/image_codec.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/sprite_renderer.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/files.h"
#include "world/global_setting.h"
#include "world/properties.h"

namespace ka {

namespace {
constexpr int iconSide = 64;

/// The objects below `root` (not `root` itself) that are active and carry state, parents before children.
void partsBelow(const Object& root, std::vector<Object*>& out) {
    for (Object* child : root.childPtrs()) {
        if (!child->activeSelf() || child->destroyed()) continue;
        if (child->get<Properties>()) out.push_back(child);
        partsBelow(*child, out);
    }
}

Ref<Mechanic> firstMechanic(const Object& root) {
    if (auto m = root.get<Mechanic>()) return m;
    for (Object* child : root.childPtrs()) {
        if (!child->activeSelf() || child->destroyed()) continue;
        if (auto m = firstMechanic(*child)) return m;
    }
    return {};
}

int positionIn(const std::vector<Ref<Object>>& list, const Object* o) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == o) return int(i);
    return -1;
}

bool savedRoot(const Object& root) {
    if (root.get<ModedObjectData>()) return true;
    if (auto p = root.get<Properties>()) return p->objectId != -1;
    if (auto s = root.get<SaveData>()) return s->objectId != -1;
    return false;
}

/// The part's clothes ids without those of items since taken off: only what is still worn on it comes back.
std::vector<int> wornIds(const HumanController& hc) {
    std::vector<int> live;
    for (const Object* child : hc.object().childPtrs()) {
        if (child->destroyed()) continue;
        const auto props = child->get<Properties>();
        const int id = props ? props->objectId : -1;
        if (auto w = child->get<Wear>(); w && w->weared)
            live.push_back(w->properties ? w->properties->objectId : id);
        else if (auto m = child->get<MedicalItem>(); m && m->weared)
            live.push_back(id);
    }
    std::vector<int> out;
    for (const int id : hc.clothesIds)
        if (auto it = std::find(live.begin(), live.end(), id); it != live.end()) {
            live.erase(it);
            out.push_back(id);
        }
    return out;
}

std::vector<uint8_t> blankIcon() {
    const Image image(iconSide, iconSide, Rgba8{0, 0, 0, 0});
    std::vector<uint8_t> png;
    encodePng(image, png);
    return png;
}
}  // namespace

std::filesystem::path savesFolderPath() { return dataFolder() / "Saves"; }

void SaveSystem::describe(Describe<SaveSystem>& d) {
    d.field("objectsIDs", &SaveSystem::objectsIDs);
    d.field("selectedObjects", &SaveSystem::selectedObjects);
    d.field("loadContainer", &SaveSystem::loadContainer);
    d.field("saveIds", &SaveSystem::saveIds);
}

int SaveSystem::indexOf(const Ref<Object>& original) const {
    if (!original) return -1;
    for (size_t i = 0; i < objectsIDs.size(); ++i)
        if (objectsIDs[i].object == original) return int(i);
    return -1;
}

std::vector<int> SaveSystem::GetChildIndex(const Object& t) {
    std::vector<int> path;
    for (const Object* o = &t; o->parentPtr(); o = o->parentPtr()) path.push_back(o->siblingIndex());
    std::reverse(path.begin(), path.end());
    return path;
}

std::vector<int> SaveSystem::GetBrokenJoints(const Properties& p) const {
    std::vector<int> out;
    for (size_t i = 0; i < p.joints.size(); ++i)
        if (!p.joints[i]) out.push_back(int(i));
    return out;
}

std::vector<HingeJointSaveData> SaveSystem::GetHingeJoints(const Properties& p) const {
    std::vector<HingeJointSaveData> out;
    for (size_t i = 0; i < p.joints.size(); ++i)
        if (auto* h = dynamic_cast<HingeJoint*>(p.joints[i].get()))
            out.push_back(
                {int(i), h->useLimits ? glm::vec2(h->lowerAngle, h->upperAngle) : glm::vec2(0), h->useLimits});
    return out;
}

std::vector<DistJointSaveData> SaveSystem::GetDistJoints(const Properties& p) const {
    std::vector<DistJointSaveData> out;
    for (size_t i = 0; i < p.joints.size(); ++i)
        if (auto* j = dynamic_cast<DistanceJoint*>(p.joints[i].get())) out.push_back({int(i), j->distance()});
    return out;
}

std::vector<Constraint> SaveSystem::GetConstraints(const Properties& p) const {
    std::vector<Constraint> out;
    const int start = positionIn(saveIds, &p.object());
    for (const Constraint& k : p.constraints) {
        int end = worldBodyObjectId;
        if (!k.endObject || k.endObject != GlobalSetting::defaultConstraintBody) {
            end = positionIn(saveIds, k.endObject.get());
            if (end < 0) continue;  // the far object is not in the file
        }
        Constraint s;
        s.constraintId = k.constraintId;
        s.startPoint = k.startPoint;
        s.endPoint = k.endPoint;
        s.distance = k.distance;
        // The joint itself knows where it holds now: a rest length measured again while time stood still, an
        // anchor moved with its object.
        if (auto* dj = dynamic_cast<DistanceJoint*>(k.joint.get())) s.distance = dj->distance();
        const int id = k.constraintId;
        if (const Joint* joint = k.joint.get(); joint && joint->live()) {
            if (end == worldBodyObjectId && (id == 1 || id == 2 || id == 3 || id == 4 || id == 5 || id == 9))
                // The loader puts a world end at this offset from its object wherever the contraption goes.
                s.endPoint = glm::vec3(joint->worldConnectedAnchor() - p.object().position2(), 0);
            else if (end != worldBodyObjectId && joint->connectedBody() &&
                     &joint->connectedBody()->object() == k.endObject.get())
                s.endPoint = glm::vec3(joint->connectedAnchor(), 0);
        }
        s.startObjectId = start;
        s.endObjectId = end;
        out.push_back(s);
    }
    return out;
}

std::vector<CollisionIgnore> SaveSystem::GetCollisionIgnores(const Object& obj, const Properties& p,
                                                             const std::vector<Ref<Object>>& selection) const {
    std::vector<CollisionIgnore> out;
    const auto own = obj.getAll<Collider>();
    for (const auto& pair : p.collidersPairs) {
        if (!pair.collider || !pair.otherCollider) continue;
        Object& other = pair.otherCollider->object();
        if (positionIn(selection, &other) < 0) continue;
        CollisionIgnore c;
        c.thisColliderIndex = -1;
        for (size_t i = 0; i < own.size(); ++i)
            if (own[i] == pair.collider) c.thisColliderIndex = int(i);
        const auto others = other.getAll<Collider>();
        for (size_t i = 0; i < others.size(); ++i)
            if (others[i] == pair.otherCollider) c.otherColliderIndex = int(i);
        c.otherTransformIndex = GetChildIndex(other);
        out.push_back(c);
    }
    return out;
}

MechanicData SaveSystem::GetMechanicData(const Mechanic& m) {
    MechanicData out;
    out.activationInput = m.activationInput;
    if (auto* t = dynamic_cast<const Thruster*>(&m))
        out.floatParameters = {t->force};
    else if (auto* w = dynamic_cast<const MotorWheel*>(&m))
        out.floatParameters = {w->maxTorque, w->torque, float(w->isReversed), float(w->useBrake)};
    else if (auto* pi = dynamic_cast<const Piston*>(&m))
        out.floatParameters = {pi->speed};
    else if (auto* g = dynamic_cast<const Gyroscope*>(&m))
        out.floatParameters = {g->targetRotation};
    else if (!dynamic_cast<const ButtonM*>(&m))
        logInfo("Invalid type");
    return out;
}

HumanData SaveSystem::GetHumanData(const HumanController& hc) const {
    HumanData h;
    if (auto sprite = hc.object().get<SpriteRenderer>(); sprite && sprite->sprite && sprite->sprite->texture) {
        const Image& image = sprite->sprite->texture->image();
        encodePng(image, h.texture);
        h.textureSize = {float(image.width), float(image.height)};
    }
    h.clothesIds = wornIds(hc);
    h.health = hc.health;
    h.blood = hc.blood;
    // An infection wave makes its part immortal only while it runs and leaves it infected: the file keeps what the
    // wave leaves, not the passing state.
    const bool inWave = hc.onInfectMultiply != 0;
    h.infected = hc.infected || inWave;
    h.immortal = hc.isImmortal && !inWave;
    h.takenObjectId = hc.takenObj ? positionIn(saveIds, hc.takenObj.get()) : -1;
    if (hc.headScript) {
        h.integrity = hc.headScript->integrity;
        h.bloodColor = hc.headScript->color;
    }
    return h;
}

SaveObjectDataContainer SaveSystem::Build(const std::vector<Ref<Object>>& selection) {
    std::vector<Object*> roots;
    for (const auto& s : selection) {
        if (!s) continue;
        Object* root = s->root().get();
        if (root && std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
    }
    glm::vec3 sum(0);
    int count = 0;
    for (Object* root : roots) {
        if (root->get<Properties>()) {
            sum += root->position();
            ++count;
        } else {
            for (Object* c : root->childPtrs()) sum += c->position();
            count += std::max<int>(1, int(root->childCount()));
        }
    }
    const glm::vec3 centre = count ? sum / float(count) : glm::vec3(0);

    SaveObjectDataContainer file;
    file.icon = blankIcon();
    file.iconSize = {iconSide, iconSide};

    saveIds.clear();
    std::vector<std::vector<Object*>> partsOf(roots.size());
    for (size_t i = 0; i < roots.size(); ++i) {
        if (!savedRoot(*roots[i])) continue;
        if (roots[i]->get<Properties>()) saveIds.push_back(roots[i]->ref());
        partsBelow(*roots[i], partsOf[i]);
        for (Object* part : partsOf[i]) saveIds.push_back(part->ref());
    }

    const auto fill = [&](SaveObject& r, Object& o) {
        r.rotation = {0, 0, o.angle()};
        r.scale = o.localScale();
        if (auto p = o.get<Properties>()) {
            r.layer = o.layer();
            r.gravity = p->gravity;
            r.freezed = p->freezed;
            r.brokenJoints = GetBrokenJoints(*p);
            r.hingeJoints = GetHingeJoints(*p);
            r.distJoints = GetDistJoints(*p);
            r.constraints = GetConstraints(*p);
            r.collisionIgnores = GetCollisionIgnores(o, *p, selection);
        }
    };
    for (size_t i = 0; i < roots.size(); ++i) {
        Object& root = *roots[i];
        if (!savedRoot(root)) continue;
        SaveObjectsContainer c;
        SaveObject& r = c.saveObjects;
        if (auto p = root.get<Properties>())
            r.objectId = p->objectId;
        else if (auto s = root.get<SaveData>())
            r.objectId = s->objectId;
        if (auto mod = root.get<ModedObjectData>()) r.modedObjectId = mod->id;
        r.position = root.position() - centre;
        fill(r, root);
        if (auto m = firstMechanic(root)) r.mechanicData.push_back(GetMechanicData(*m));
        for (Object* part : partsOf[i]) {
            SaveObjectChild d;
            d.position = part->localPosition();
            fill(d, *part);
            d.childName = part->name;
            if (auto hc = part->get<HumanController>()) {
                d.isHuman = true;
                d.humanData.push_back(GetHumanData(*hc));
            }
            d.childIndex = GetChildIndex(*part);
            c.saveObjectChildren.push_back(std::move(d));
        }
        file.saveObjectContainers.push_back(std::move(c));
    }
    return file;
}

bool SaveSystem::SaveSelection(const std::vector<Ref<Object>>& selection, const std::string& typed) {
    const std::string name = nameRule(typed);
    for (const auto& s : selection)
        if (s)
            if (auto sprite = s->get<SpriteRenderer>()) sprite->color.a = 1;
    const SaveObjectDataContainer file = Build(selection);
    std::string error;
    const auto folder = savesFolderPath();
    if (dataFolder().empty() || !createFolder(folder, &error) ||
        !writeFileAtomic(folder / (name + ".zuvsave"), saveFileText(file), &error)) {
        logError("The contraption " + name + " could not be saved: " + error);
        return false;
    }
    logInfo("Saved " + name);
    AddSaveToSpawnMenu(file, name);
    return true;
}

void SaveSystem::AddSaveToSpawnMenu(const SaveObjectDataContainer& container, const std::string& name) {
    SpawnButton entry;
    entry.name = name;
    entry.path = name + ".zuvsave";
    if (auto image = decodePng(container.icon, 512, 512, nullptr)) {
        auto sprite = std::make_shared<Sprite>();
        sprite->texture = std::make_shared<Texture>(std::move(*image));
        sprite->rect = {0, 0, sprite->texture->width(), sprite->texture->height()};
        sprite->pivot = glm::vec2(sprite->rect.z, sprite->rect.w) * 0.5f;
        sprite->pixelsPerUnit = 100;
        entry.Icon = sprite;
    }
    auto* catalogue = SpawnButtonsList::localSpawnButtonList;
    if (!catalogue || catalogue->empty() || catalogue->back().category.empty()) return;
    auto& saves = catalogue->back().category.back().buttons;
    auto same = std::find_if(saves.begin(), saves.end(), [&](const SpawnButton& b) { return b.name == name; });
    if (same != saves.end())
        *same = entry;
    else
        saves.push_back(entry);
    if (auto menu = SpawnMenuSorting::current()) menu->UpdateSaves();
}

bool SaveSystem::Save(const std::string& name) {
    CameraMovementForPhone* controller = CameraMovementForPhone::main();
    selectedObjects = controller ? controller->selectedObjects : std::vector<Ref<Object>>{};
    const bool ok = SaveSelection(selectedObjects, name);
    if (controller) controller->selectedObjects.clear();
    selectedObjects.clear();
    return ok;
}

}  // namespace ka
