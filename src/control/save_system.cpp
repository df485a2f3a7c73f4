/*
 * Turns a selection of objects into a contraption file and a catalogue entry. Save takes the
 * selection from the touch controller, SaveSelection applies the name rule and writes the file,
 * and Build gathers the data. Build numbers the saved objects in saveIds before it fills any
 * record, because constraints and held objects are stored as positions in that list. Root
 * positions are stored relative to the selection's centre. Drawing the icon moves the live objects
 * for a moment and puts them back.
 */
#include "control/save_system.h"

#include <algorithm>
#include <cmath>

#include "control/camera_movement_for_phone.h"
#include "control/catalogue_holder.h"
#include "control/catalogue_icon.h"
#include "control/catalogue_menu.h"
#include "humans/head.h"
#include "humans/human_controller.h"
#include "humans/medical_item.h"
#include "humans/wear.h"
#include "interface/name_rule.h"
#include "interface/show_debug_text.h"
#include "machines/button_m.h"
#include "machines/gyroscope.h"
#include "machines/mechanic.h"
#include "machines/motor_wheel.h"
#include "machines/piston.h"
#include "machines/thruster.h"
#include "mods/moded_object_data.h"
#include "platform/content/image_codec.h"
#include "platform/core/log.h"
#include "platform/host/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/files.h"
#include "world/global_setting.h"
#include "world/properties.h"

namespace ka {

namespace {
constexpr int iconSide = 64;
constexpr float worldPixelsPerUnit = 50;  // of the pictures, which the icon keeps crisp
constexpr float iconMargin = 0.04f;       // world units left clear around what the icon shows

/// The objects below `root` (not `root` itself) that are active and carry state, parents before children.
void partsBelow(const Object& root, std::vector<Object*>& out) {
    for (Object* child : root.childPtrs()) {
        // An inactive or destroyed child drops out with everything below it, while a child that
        // merely lacks Properties is passed over and its children are still searched.
        if (!child->activeSelf() || child->destroyed()) continue;
        if (child->get<Properties>()) out.push_back(child);
        partsBelow(*child, out);
    }
}

// Searches depth first, each child's whole subtree before the next sibling, so a contraption with
// several machines yields only the first. The object passed in is not itself tested for being
// active.
Ref<Mechanic> firstMechanic(const Object& root) {
    if (auto m = root.get<Mechanic>()) return m;
    for (Object* child : root.childPtrs()) {
        if (!child->activeSelf() || child->destroyed()) continue;
        if (auto m = firstMechanic(*child)) return m;
    }
    return {};
}

// Gives -1 for an object not in the list. A null o would match an emptied reference, so it gives
// -1 only while the list's references are live.
int positionIn(const std::vector<Ref<Object>>& list, const Object* o) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == o) return int(i);
    return -1;
}

bool savedRoot(const Object& root) {
    // A mod's object is saved whatever its id. Otherwise Properties decides alone when present: an
    // objectId of -1 there refuses the root even if it also has SaveData.
    if (root.get<ModedObjectData>()) return true;
    if (auto p = root.get<Properties>()) return p->objectId != -1;
    if (auto s = root.get<SaveData>()) return s->objectId != -1;
    return false;
}

/// The catalogue index of a part that is an object of its own parented to the root (not one of the template's parts
/// nor a worn item), or 0 as for any other part.
int parentedId(const Object& part, const std::vector<Template>& catalogue) {
    if (part.get<Wear>() || part.get<MedicalItem>()) return 0;
    int id = -1;
    if (auto p = part.get<Properties>())
        id = p->objectId;
    else if (auto s = part.get<SaveData>())
        id = s->objectId;
    if (id < 0 || size_t(id) >= catalogue.size() || !catalogue[size_t(id)]) return 0;
    const std::string& name = catalogue[size_t(id)].object->name;
    // The name must confirm the id. If entry 12 is named Crate, a part with id 12 called Crate or
    // Crate(Clone) gives 12, and one called Crate lid gives 0.
    return part.name == name || part.name == name + "(Clone)" ? id : 0;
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
            // Each worn item answers for one id: with clothesIds {4, 4, 7} and live {4}, the first
            // 4 uses up the match and the result is {4}.
            live.erase(it);
            out.push_back(id);
        }
    return out;
}

/// A camera's half height at which pixel art stays crisp in the icon: each picture pixel becomes a whole number of
/// icon pixels, or a whole number of picture pixels one icon pixel. Never below `atLeast`.
float crispSize(float atLeast) {
    const float half = iconSide * 0.5f;
    // The 0.01 floor keeps the divisor above zero. For atLeast 1 this is 32 / 50 = 0.64 icon
    // pixels per picture pixel, so k is 1 / 2 and the size 32 / (0.5 * 50) = 1.28. For 0.25 it is
    // 2.56, so k is 2 and the size 0.32.
    const float perWorldPixel = half / (std::max(atLeast, 0.01f) * worldPixelsPerUnit);
    // The 1e-4 absorbs rounding error: a ratio of 2.00001 that should be 2 would otherwise be
    // rounded up to 3.
    const float k = perWorldPixel >= 1 ? std::floor(perWorldPixel) : 1 / std::ceil(1 / perWorldPixel - 1e-4f);
    return std::max(atLeast, half / (k * worldPixelsPerUnit));
}

/// The renderer of the running game, when it draws.
Renderer* drawingRenderer() {
    Engine* engine = Engine::current();
    return engine ? engine->renderer() : nullptr;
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

// Collects sibling indexes on the way up and reverses them to read from the root down. An object
// with index 0 under one with index 1 under the root gives {1, 0}; a root gives an empty path.
std::vector<int> SaveSystem::GetChildIndex(const Object& t) {
    std::vector<int> path;
    for (const Object* o = &t; o->parentPtr(); o = o->parentPtr()) path.push_back(o->siblingIndex());
    std::reverse(path.begin(), path.end());
    return path;
}

// A joint counts as broken when its reference is empty: {held, gone, held} gives {1}. As for hinge
// and distance joints below, the indexes are positions in the whole joints list, not among joints
// of one kind.
std::vector<int> SaveSystem::GetBrokenJoints(const Properties& p) const {
    std::vector<int> out;
    for (size_t i = 0; i < p.joints.size(); ++i)
        if (!p.joints[i]) out.push_back(int(i));
    return out;
}

// The cast gives null for other kinds of joint and for one that is gone, so both are passed over.
// A hinge that does not use its limits is saved with (0, 0).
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
    // Numbers come from saveIds, so Build has to finish that list first; a partner not yet in it
    // would look absent and its constraint would be left out.
    const int start = positionIn(saveIds, &p.object());
    for (const Constraint& k : p.constraints) {
        int end = worldBodyObjectId;
        // Only a live end that equals the default body is saved as the world. Without the null
        // test, an end that is gone would equal a default body that is not set and be saved as a
        // world end; as it is, the search gives -1 and the constraint is skipped.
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
        // When the joint is gone or no longer live, the points copied from the constraint stand.
        if (const Joint* joint = k.joint.get(); joint && joint->live()) {
            if (end == worldBodyObjectId && (id == 1 || id == 2 || id == 3 || id == 4 || id == 5 || id == 9))
                // The loader puts a world end at this offset from its object wherever the contraption goes.
                s.endPoint = glm::vec3(joint->worldConnectedAnchor() - p.object().position2(), 0);
            else if (id == int(JointKind::Pin) || id == int(JointKind::BreakablePin)) {
                // A pin holds its own object at its anchor, and the other side at the point of its object that lay
                // there: both in the pinned object's space.
                s.endPoint = glm::vec3(joint->anchor(), 0);
                s.startPoint = glm::vec3(p.object().inverseTransformPoint(joint->worldConnectedAnchor()), 0);
            } else if (end != worldBodyObjectId && joint->connectedBody() &&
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
        // The other object must itself be in the selection; being below a selected root is not
        // enough.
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
    // The values carry no names, so their order in floatParameters is part of the file's meaning.
    // A reversed wheel with its brake off gives {maxTorque, torque, 1, 0}. A ButtonM has nothing
    // to add to its activationInput.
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
    // Numbered through saveIds, as constraint ends are; -1 means that nothing is held or that the
    // held object is not in the file.
    h.takenObjectId = hc.takenObj ? positionIn(saveIds, hc.takenObj.get()) : -1;
    if (hc.headScript) {
        h.integrity = hc.headScript->integrity;
        h.bloodColor = hc.headScript->color;
    }
    return h;
}

std::vector<uint8_t> SaveSystem::GetIcon(glm::vec3 centre, const std::vector<Object*>& roots) {
    Image picture;
    Camera* camera = GlobalSetting::saveCamera.get();
    Renderer* renderer = drawingRenderer();
    if (camera && renderer) {
        // The selection goes before the save camera, keeping its shape, for one picture, and then back.
        const glm::vec3 eye = camera->object().position();
        std::vector<std::pair<Object*, glm::vec3>> moved;
        for (Object* root : roots) {
            moved.emplace_back(root, root->position());
            const glm::vec3 at = root->position();
            // Puts the selection's centre on the camera and keeps the offsets: with the centre at
            // (10, 2), a root at (12, 3) lands 2 to the right of the camera and 1 above it.
            root->setPosition({eye.x + at.x - centre.x, eye.y + at.y - centre.y, at.z - centre.z});
        }
        // Grows to the farthest reach from the camera's centre, sideways or upward, which serves
        // as the half height because the icon is square.
        float size = 0.01f;
        for (Object* root : roots) {
            const glm::vec2 p = camera->object().inverseTransformPoint(root->position2());
            for (const auto& sprite : root->getAllInChildren<SpriteRenderer>()) {
                if (!sprite->enabled() || !sprite->sprite || !sprite->sprite->texture) continue;
                const float u = sprite->sprite->pixelsPerUnit > 0 ? sprite->sprite->pixelsPerUnit : 1;
                const glm::vec2 wh = glm::vec2(sprite->sprite->texture->width(), sprite->sprite->texture->height()) / u;
                const float grow = &sprite->object() == root ? 0.5f : 1.0f;
                size = std::max({size, std::fabs(grow * wh.x + p.x), std::fabs(grow * wh.y + p.y)});
                // Resized and turned pictures reach further than their textures say: the whole of each is shown.
                for (const glm::vec2 corner : sprite->worldCorners()) {
                    const glm::vec2 off = corner - camera->object().position2();
                    size = std::max({size, std::fabs(off.x) + iconMargin, std::fabs(off.y) + iconMargin});
                }
            }
        }
        const float oldSize = camera->size;
        const glm::vec4 oldBackground = camera->backgroundColor;
        const auto oldTarget = camera->targetTexture;
        const bool wasEnabled = camera->enabled();
        auto target = std::make_shared<Texture>(Image(iconSide, iconSide));
        target->name = "contraption icon";
        camera->size = crispSize(size);
        camera->backgroundColor = glm::vec4(0);
        camera->targetTexture = target;
        camera->setEnabled(true);
        try {
            renderer->draw();
            picture = target->image();
        } catch (const std::exception& e) {
            // A std::exception ends here, so the camera's settings and the objects' places are
            // restored after a failed draw too.
            logWarning(std::string("The contraption's picture could not be drawn: ") + e.what());
        }
        camera->setEnabled(wasEnabled);
        camera->targetTexture = oldTarget;
        camera->size = oldSize;
        camera->backgroundColor = oldBackground;
        for (const auto& [root, at] : moved) root->setPosition(at);
    }
    // Without a screen the picture is painted from the sprites themselves.
    if (picture.width != iconSide || picture.height != iconSide) {
        // Also reached after a failed draw, which leaves picture without the icon's size.
        std::vector<const Object*> shown(roots.begin(), roots.end());
        picture = drawCatalogueIcon(shown);
    }
    std::vector<uint8_t> png;
    encodePng(picture, png);
    return png;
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
        // A root with Properties counts once by its own position; one without is a mere container,
        // and its children count instead. A root at x = 0 and a container with children at 3 and 6
        // give a centre at x = 3.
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
    file.icon = GetIcon(centre, roots);
    file.iconSize = {iconSide, iconSide};

    // First pass: an object's number is its position in saveIds, a root before its parts. A root
    // without Properties takes no number, though its parts do. Clearing keeps the numbers of an
    // earlier save out.
    saveIds.clear();
    std::vector<std::vector<Object*>> partsOf(roots.size());
    for (size_t i = 0; i < roots.size(); ++i) {
        if (!savedRoot(*roots[i])) continue;
        if (roots[i]->get<Properties>()) saveIds.push_back(roots[i]->ref());
        partsBelow(*roots[i], partsOf[i]);
        for (Object* part : partsOf[i]) saveIds.push_back(part->ref());
    }

    // Fills what roots and parts have in common. Position is left to the callers, because a root's
    // is relative to the selection's centre and a part's to its parent. Without Properties, just
    // rotation and scale are written.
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
        // Must be the same test as in the numbering pass, or the records would no longer match the
        // numbers in saveIds.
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
            // A part given 0 gets no machine settings of its own below; the root's record already
            // holds the first machine found in the contraption.
            d.objectId = parentedId(*part, objectsIDs);
            // An object of its own keeps its machine's settings, as a root does.
            if (d.objectId != 0)
                if (auto m = firstMechanic(*part)) d.mechanicData.push_back(GetMechanicData(*m));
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
    // Makes the selected sprites opaque before Build draws the icon. Unlike SaveDialog::show, this
    // does not put the old alpha back.
    for (const auto& s : selection)
        if (s)
            if (auto sprite = s->get<SpriteRenderer>()) sprite->color.a = 1;
    const SaveObjectDataContainer file = Build(selection);
    std::string error;
    const auto folder = savesFolderPath();
    // The conditions run left to right and stop at the first failure, so no write is tried without
    // a data folder and a Saves folder inside it.
    if (dataFolder().empty() || !createFolder(folder, &error) ||
        !writeFileAtomic(folder / (name + ".zuvsave"), saveFileText(file), &error)) {
        logError("The contraption " + name + " could not be saved: " + error);
        // The player hears of it on the playground's message strip; the older file of that name is as it was.
        if (auto strip = scene().findFirst<ShowDebugText>())
            strip->Log("\"" + name + "\" could not be saved: " + error, {1.0f, 0.55f, 0.5f, 1});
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
    // Saves go into the last category of the last catalogue entry. Without such a place the method
    // ends here, and the file already written stays.
    if (!catalogue || catalogue->empty() || catalogue->back().category.empty()) return;
    auto& saves = catalogue->back().category.back().buttons;
    // Saving under a name already listed replaces that entry, just as the file of that name was
    // replaced, so no second one appears.
    auto same = std::find_if(saves.begin(), saves.end(), [&](const SpawnButton& b) { return b.name == name; });
    if (same != saves.end())
        *same = entry;
    else
        saves.push_back(entry);
    if (auto menu = SpawnMenuSorting::current()) menu->UpdateSaves();
}

bool SaveSystem::Save(const std::string& name) {
    CameraMovementForPhone* controller = CameraMovementForPhone::main();
    // Works on a copy, and the controller's list is cleared afterwards whether or not the save
    // succeeded. Without a controller the selection is empty, and SaveSelection still runs.
    selectedObjects = controller ? controller->selectedObjects : std::vector<Ref<Object>>{};
    const bool ok = SaveSelection(selectedObjects, name);
    if (controller) controller->selectedObjects.clear();
    selectedObjects.clear();
    return ok;
}

}  // namespace ka
