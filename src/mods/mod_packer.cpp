/*
 * Converts between a built object and a mod record, and runs both directions for the builder.
 * Saving goes from edited() through packObject, which only reads the object, to writeModFile.
 * Opening goes from readModFile to unpackObject, which decodes and checks the whole record before
 * its first change to the object. The two directions mirror each other, so the collider kind
 * numbers, the material positions and the floating layer must mean the same in both. OverWrite
 * works on the list of loaded mods shared with the catalogue, and CheckObjectBeforeSave runs one
 * of two action lists, depending on whether the file exists.
 */
#include "mods/mod_packer.h"

#include <algorithm>
#include <cmath>

#include "control/catalogue_holder.h"
#include "interface/name_rule.h"
#include "interface/show_debug_text.h"
#include "mods/moded_object_data.h"
#include "platform/audio/audio_clip.h"
#include "platform/content/assets.h"
#include "platform/content/image_codec.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite_renderer.h"
#include "platform/storage/data_folder.h"
#include "world/breakable.h"
#include "world/global_setting.h"
#include "world/properties.h"

namespace ka {

namespace {

// canFloat has no field on the object: packing reads it from this layer, and unpacking puts the
// object on this layer or on layer 0.
constexpr int floatingLayer = 8;
// The record keeps the icon's width and height but no scale for it, so a reopened icon gets this
// one.
constexpr float iconPixelsPerUnit = 100;
constexpr glm::vec4 savedColour{0.831f, 0.831f, 0.831f, 1};
constexpr glm::vec4 notSavedColour{1.0f, 0.56f, 0.46f, 1};
constexpr float glowTintLow = 0.2f;  // the builder shows each glow rectangle in a colour of its own

// Callers may pass null for `why` when they do not need the reason.
void say(std::string* why, std::string text) {
    if (why) *why = std::move(text);
}

// Makes a sprite that covers the whole image, with its pivot in pixels at the centre: a 64 x 32
// image gets the pivot (32, 16). The texture is moved into the sprite only after its size has been
// read.
std::shared_ptr<Sprite> spriteOver(Image image, float pixelsPerUnit, const std::string& name) {
    auto texture = std::make_shared<Texture>(std::move(image));
    texture->name = name;
    auto sprite = std::make_shared<Sprite>();
    sprite->rect = {0, 0, texture->width(), texture->height()};
    sprite->pivot = glm::vec2(texture->width(), texture->height()) * 0.5f;
    sprite->pixelsPerUnit = pixelsPerUnit;
    sprite->texture = std::move(texture);
    sprite->name = name;
    return sprite;
}

// Finds a material by identity or by equal name, and the first match wins. Null entries are
// skipped but keep their place, so in {wood, null, metal} metal is 2. The result is an index into
// this same list, so a file reads back with the right materials only while the list keeps its
// order.
int materialPosition(const std::shared_ptr<PhysicsMaterial>& material,
                     const std::vector<std::shared_ptr<PhysicsMaterial>>& materials) {
    for (size_t i = 0; i < materials.size(); ++i)
        if (materials[i] && material && (materials[i] == material || materials[i]->name == material->name))
            return int(i);
    return 0;  // not in the list: the first material, so that the file reads back
}

}  // namespace

void ModFileInfo::describe(Describe<ModFileInfo>& d) {
    d.field("fileName", &ModFileInfo::fileName);
    d.field("type", &ModFileInfo::type);
    d.field("category", &ModFileInfo::category);
    d.field("customCategory", &ModFileInfo::customCategory);
    d.field("iconSprite", &ModFileInfo::iconSprite);
}

std::vector<ColliderData> GetCollidersInObject(const Object& target,
                                               const std::vector<std::shared_ptr<PhysicsMaterial>>& materials) {
    std::vector<ColliderData> out;
    for (const auto& c : target.getAll<Collider>()) {
        ColliderData d;
        if (auto* box = dynamic_cast<const BoxCollider*>(c.get())) {
            d.colliderIndex = 0;
            d.position = box->offset();
            d.size = box->size();
        } else if (auto* circle = dynamic_cast<const CircleCollider*>(c.get())) {
            d.colliderIndex = 1;
            d.position = circle->offset();
            // A circle has one measure, so a radius of 0.5 is stored as the size (0.5, 0), and
            // unpackObject reads only x.
            d.size = {circle->radius(), 0};
        } else if (auto* capsule = dynamic_cast<const CapsuleCollider*>(c.get())) {
            d.colliderIndex = 2;
            d.position = capsule->offset();
            d.size = capsule->size();
        } else if (auto* polygon = dynamic_cast<const PolygonCollider*>(c.get())) {
            d.colliderIndex = 3;
            d.position = polygon->offset();
            d.points = polygon->points();
        }  // any other kind: an all-zero box
        d.materialIndex = materialPosition(c->material(), materials);
        out.push_back(std::move(d));
    }
    return out;
}

// Turns the hold point's world position into the object's space for x and y, while z is the plain
// difference of the two world depths: a hold at z 1.5 on an object at z 2 gives -0.5. An object
// that is its own hold point gives zero, too.
glm::vec3 GetGrabPosition(const Properties& properties) {
    if (!properties.canBeTaken || !properties.grabTransform) return glm::vec3(0);
    const Object& object = properties.object();
    if (properties.grabTransform.get() == &object) return glm::vec3(0);
    const glm::vec2 local = object.inverseTransformPoint(properties.grabTransform->position2());
    return {local, properties.grabTransform->position().z - object.position().z};
}

// Builds the record in memory and writes no file, so a failure part way leaves nothing behind. The
// time is a parameter because the unique id is made from the name and that time, not from an id
// the object already carries.
std::optional<ModObject> packObject(const Object& object, const ModFileInfo& info,
                                    const std::vector<std::shared_ptr<PhysicsMaterial>>& materials,
                                    std::chrono::system_clock::time_point now, std::string* why) {
    const auto p = object.get<Properties>();
    const auto renderer = object.get<SpriteRenderer>();
    if (!p || !renderer || !renderer->sprite || !renderer->sprite->texture) {
        say(why, "the object has no picture");
        return std::nullopt;
    }
    if (!info.iconSprite || !info.iconSprite->texture) {
        say(why, "the object has no icon");
        return std::nullopt;
    }
    const std::string name = nameRule(info.fileName);
    ModObject m;
    m.convertVersion = "1.1";
    m.uniqueId = uniqueIdFor(name, now);
    m.type = info.type;
    m.category = info.category;
    m.customCategory = info.customCategory;
    // Every packed record is switched on, so saving over a switched-off mod's file switches it on
    // again.
    m.isActivated = true;
    const Texture& icon = *info.iconSprite->texture;
    const Texture& picture = *renderer->sprite->texture;
    if (!encodePng(icon.image(), m.icon) || !encodePng(picture.image(), m.mainTexture)) {
        say(why, "a picture cannot be encoded");
        return std::nullopt;
    }
    m.iconWidth = icon.width();
    m.iconHeight = icon.height();
    m.pixelsPerUnit = renderer->sprite->pixelsPerUnit;
    m.mainTextureWidth = picture.width();
    m.mainTextureHeight = picture.height();
    for (const ColliderData& c : GetCollidersInObject(object, materials))
        m.collidersJson.push_back(toJson(FieldTraits<ColliderData>::write(c, WriteStyle::Stored), true));
    // An object without a melt map passes null here, so mapToArray is called in either case.
    m.glowMap = mapToArray(p->meltMap ? &p->meltMap->image() : nullptr, p->canGlow);
    m.grabPosition = GetGrabPosition(*p);
    m.canBeTaken = p->canBeTaken;
    m.canGlow = p->canGlow;
    m.canBurn = p->canBurn;
    m.canFloat = object.layer() == floatingLayer;
    if (const auto b = object.get<Breakable>()) {
        ModBreakable stored;
        stored.breakForce = b->breakForce;
        stored.health = b->health;
        // Sounds and the effect are stored by name, because applyBreakable looks them up by name
        // again. Empty sound slots are dropped.
        for (const auto& clip : b->breakSounds)
            if (clip) stored.breakSounds.push_back(clip->name);
        stored.effect = b->onDestroyEffect ? b->onDestroyEffect.object->name : "";
        stored.effectColor = b->paintColor;
        m.breakable = std::move(stored);
    }
    return m;
}

// Works in two halves: up to the collider loop it only decodes and checks, and every early return
// lies there. A new check belongs in that half, or a refused file would leave the object half
// changed.
bool unpackObject(Object& object, const ModObject& mod, const std::vector<std::shared_ptr<PhysicsMaterial>>& materials,
                  std::shared_ptr<Sprite>* icon, std::string* why) {
    // Everything the file holds is checked before the object is touched.
    auto p = object.get<Properties>();
    auto renderer = object.get<SpriteRenderer>();
    if (!p || !renderer) {
        say(why, "the edited object has no picture or state");
        return false;
    }
    std::string reason;
    auto iconImage = decodeModPicture(mod.icon, mod.iconWidth, mod.iconHeight, &reason);
    if (!iconImage) {
        say(why, "the icon: " + reason);
        return false;
    }
    auto picture = decodeModPicture(mod.mainTexture, mod.mainTextureWidth, mod.mainTextureHeight, &reason);
    if (!picture) {
        say(why, "the picture: " + reason);
        return false;
    }
    if (!checkModValues(mod, why)) return false;
    std::vector<ColliderData> shapes;
    // All shapes are parsed into a list first, so a bad third collider is found while the object
    // still has its old ones.
    for (const std::string& json : mod.collidersJson) {
        auto shape = parseColliderData(json, materials.size(), why);
        if (!shape) return false;
        shapes.push_back(std::move(*shape));
    }

    if (icon) *icon = spriteOver(std::move(*iconImage), iconPixelsPerUnit, "Mod icon");
    // The size is copied out because the next line moves the picture away, and the glow map below
    // needs it.
    const int width = picture->width, height = picture->height;
    renderer->sprite = spriteOver(std::move(*picture), mod.pixelsPerUnit, "Mod picture");

    p->canBeTaken = mod.canBeTaken;
    // The old hold point is destroyed so that opening files one after another does not pile up
    // children. When the object is its own hold point, destroying it would destroy the object
    // being edited.
    if (p->grabTransform && p->grabTransform.get() != &object) p->grabTransform->destroy();
    p->grabTransform = {};
    if (mod.canBeTaken) {
        // Uses the shared hold template when there is one and a bare child otherwise. Either way
        // it is a child of the object, so the stored local position fits directly.
        Object& hold = GlobalSetting::grabTransform
                           ? object.scene().instantiate(GlobalSetting::grabTransform, {0, 0, 0}, 0, object.ref())
                           : object.scene().create("Grip", object.ref());
        hold.setLocalPosition(mod.grabPosition);
        p->grabTransform = hold.ref();
    }
    p->canGlow = mod.canGlow;
    if (mod.canGlow) {
        // The glow map is drawn at the picture's size. The callback gives an opaque colour with
        // each channel between 0.2 and 1, that is from 51 to 255, so no colour comes out near
        // black.
        p->meltMap = std::make_shared<Texture>(arrayToMap(mod.glowMap, width, height, [] {
            const auto channel = [] { return uint8_t(std::lround(random().range(glowTintLow, 1.0f) * 255)); };
            return Rgba8{channel(), channel(), channel(), 255};
        }));
        p->SetGlowMap();
    }
    p->canBurn = mod.canBurn;
    object.setLayer(mod.canFloat ? floatingLayer : 0);

    // The old colliders go first, or the object would keep its former shape together with the new
    // one.
    for (const auto& c : object.getAll<Collider>()) object.removeComponent(*c);
    for (const ColliderData& c : shapes) {
        Collider* added = nullptr;
        if (c.colliderIndex == 0) {
            auto& box = object.add<BoxCollider>();
            box.setSize(c.size);
            added = &box;
        } else if (c.colliderIndex == 1) {
            auto& circle = object.add<CircleCollider>();
            circle.setRadius(c.size.x);
            added = &circle;
        } else if (c.colliderIndex == 2) {
            auto& capsule = object.add<CapsuleCollider>();
            capsule.setSize(c.size);
            // GetCollidersInObject stores no direction, so it follows the longer side: (1, 2)
            // stands upright, while (2, 1) and (1, 1) lie flat.
            capsule.setDirection(c.size.x < c.size.y ? CapsuleDirection::Vertical : CapsuleDirection::Horizontal);
            added = &capsule;
        } else if (c.colliderIndex == 3) {
            auto& polygon = object.add<PolygonCollider>();
            polygon.setPaths({c.points});
            added = &polygon;
        }
        if (!added) continue;
        added->setOffset(c.position);
        // The index is not checked here: this relies on parseColliderData, which was given the
        // length of the list.
        added->setMaterial(materials[size_t(c.materialIndex)]);
    }

    applyBreakable(object, mod.breakable);

    // An existing marker is reused, so opening a second file replaces the id instead of adding
    // another marker.
    auto data = object.get<ModedObjectData>();
    if (!data) data = object.add<ModedObjectData>().ref<ModedObjectData>();
    data->id = mod.uniqueId;
    return true;
}

// Reuses a Breakable that is already there, which is why the sounds and the effect are emptied
// before they are filled. A sound name with no matching asset is skipped, so the list can end up
// shorter than the stored one.
void applyBreakable(Object& object, const std::optional<ModBreakable>& stored) {
    auto breakable = object.get<Breakable>();
    if (!stored) {
        if (breakable) object.removeComponent(*breakable);
        return;
    }
    if (!breakable) breakable = object.add<Breakable>().ref<Breakable>();
    breakable->breakForce = stored->breakForce;
    breakable->health = stored->health;
    breakable->breakSounds.clear();
    for (const std::string& name : stored->breakSounds)
        if (auto clip = assets<AudioClip>().find(name)) breakable->breakSounds.push_back(clip);
    breakable->onDestroyEffect = {};
    if (!stored->effect.empty()) breakable->onDestroyEffect = Template{object.scene().findTemplate(stored->effect)};
    breakable->paintColor = stored->effectColor;
}

// ---- the component -------------------------------------------------------------------------------------------------

void ModPacker::describe(Describe<ModPacker>& d) {
    d.field("objectToConvert", &ModPacker::objectToConvert);
    d.field("preview", &ModPacker::preview);
    d.field("file", &ModPacker::file);
    d.field("defaultIconSprite", &ModPacker::defaultIconSprite);
    d.field("physicMaterials", &ModPacker::physicMaterials);
    d.field("showDebugText", &ModPacker::showDebugText);
    d.method("ConvertObjectToJson", &ModPacker::ConvertObjectToJson);
    d.method("ConvertJsonToObject", &ModPacker::ConvertJsonToObject);
    d.method("OverWrite", &ModPacker::OverWrite);
}

// Looks up the edited object afresh at each save or opening, since the preview's child may have
// been replaced. With an empty preview the last objectToConvert stays in use.
Ref<Object> ModPacker::edited() {
    if (preview && preview->childCount() > 0) objectToConvert = preview->child(0);
    return objectToConvert;
}

bool ModPacker::ConvertObjectToJson() {
    const Ref<Object> object = edited();
    logInfo("Started converting");
    if (!file.iconSprite) file.iconSprite = defaultIconSprite;
    // The cleaned name is written back, so the file, the messages and a later OverWrite all use
    // the same one.
    file.fileName = nameRule(file.fileName);
    std::string why;
    std::optional<ModObject> mod =
        object ? packObject(*object, file, physicMaterials, std::chrono::system_clock::now(), &why) : std::nullopt;
    if (!object) why = "nothing is being edited";
    // writeModFile runs only when packing succeeded, so `why` holds the reason of the step that
    // failed.
    if (!mod || !writeModFile(file.fileName + modExtension, *mod, &why)) {
        logWarning("The mod " + file.fileName + " was not saved: " + why);
        if (showDebugText) showDebugText->Log("Not saved: " + why, notSavedColour);
        return false;
    }
    logInfo("Ended converting");
    if (showDebugText) showDebugText->Log("Saved", savedColour);
    return true;
}

bool ModPacker::ConvertJsonToObject(std::string fileName) {
    const Ref<Object> object = edited();
    std::string why;
    const auto mod = readModFile(fileName, &why);
    std::shared_ptr<Sprite> icon;
    // The order matters: the object and the record are tested before they are dereferenced. The
    // file information below changes only after all three succeed, so a failed opening keeps the
    // current name and icon.
    if (!object || !mod || !unpackObject(*object, *mod, physicMaterials, &icon, &why)) {
        logError("The mod " + fileName + " cannot be opened: " + (object ? why : "nothing is being edited"));
        return false;
    }
    file.iconSprite = icon;
    file.fileName = modName(fileName);
    file.type = mod->type;
    file.category = mod->category;
    file.customCategory = mod->customCategory;
    // A record without an id falls back to the file's name. It is done here because unpackObject
    // gets the record but not the name.
    if (auto data = object->get<ModedObjectData>(); data && data->id.empty()) data->id = file.fileName;
    return true;
}

// Destroys the loaded template before erasing its entry, because the entry holds the reference
// used to reach it. The file on disk is not touched, and a name that was never loaded changes
// nothing.
void ModPacker::OverWrite() {
    auto& mods = SpawnButtonsList::modedObjects;
    const auto it =
        std::find_if(mods.begin(), mods.end(), [&](const ModedObject& m) { return m.name == file.fileName; });
    if (it == mods.end()) return;
    if (it->Object) it->Object->destroy();
    mods.erase(it);
}

void CheckObjectBeforeSave::describe(Describe<CheckObjectBeforeSave>& d) {
    d.field("overwriteEvent", &CheckObjectBeforeSave::overwriteEvent);
    d.field("writeEvent", &CheckObjectBeforeSave::writeEvent);
    d.field("packer", &CheckObjectBeforeSave::packer);
    d.method("Check", &CheckObjectBeforeSave::Check);
}

// Invokes exactly one of the two lists on each call. The name goes through the same rule and
// extension as in ConvertObjectToJson, so the file looked for is the one a save would write.
void CheckObjectBeforeSave::Check() {
    Ref<ModPacker> p = packer;
    if (!p && GlobalSetting::mainCamera) p = GlobalSetting::mainCamera->object().get<ModPacker>();
    const std::string fileName = nameRule(p ? p->file.fileName : "") + modExtension;
    const auto path = dataPath(modsFolderName, fileName);
    logInfo(path ? path->string() : fileName);
    std::error_code error;
    // A path that cannot be formed counts as a new name. The error_code overload keeps a failing
    // look-up from throwing.
    if (!path || !std::filesystem::exists(*path, error)) {
        writeEvent.invoke();
        return;
    }
    logInfo(fileName);
    overwriteEvent.invoke();
}

}  // namespace ka
