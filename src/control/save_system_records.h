#pragma once
// The records of a contraption file, in the order their keys are written. Players trade these files, so the keys,
// their order and their meaning never change; a reader takes keys in any order and ignores those it does not know.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/describe.h"
#include "world/constraint.h"

namespace ka {

/// A 4D vector written with the keys x, y, z, w (a colour is written r, g, b, a).
struct SaveVector4 {
    float x = 0, y = 0, z = 0, w = 0;
    static void describe(Describe<SaveVector4>& d) {
        d.field("x", &SaveVector4::x);
        d.field("y", &SaveVector4::y);
        d.field("z", &SaveVector4::z);
        d.field("w", &SaveVector4::w);
    }
};

struct HumanData {
    std::vector<uint8_t> texture;  // PNG of the part's painted sprite
    glm::vec2 textureSize{0};
    std::vector<int> clothesIds;
    float integrity = 0;
    float health = 0;
    float blood = 0;
    bool infected = false;
    bool immortal = false;
    int takenObjectId = 0;  // position of the held object in the file, or -1
    glm::vec4 bloodColor{0};

    static void describe(Describe<HumanData>& d) {
        d.field("texture", &HumanData::texture);
        d.field("textureSize", &HumanData::textureSize);
        d.field("clothesIds", &HumanData::clothesIds);
        d.field("integrity", &HumanData::integrity);
        d.field("health", &HumanData::health);
        d.field("blood", &HumanData::blood);
        d.field("infected", &HumanData::infected);
        d.field("immortal", &HumanData::immortal);
        d.field("takenObjectId", &HumanData::takenObjectId);
        d.field("bloodColor", &HumanData::bloodColor);
    }
};

struct MechanicData {
    float activationInput = 0;
    std::vector<float> floatParameters;
    std::vector<bool> boolParameters;

    static void describe(Describe<MechanicData>& d) {
        d.field("activationInput", &MechanicData::activationInput);
        d.field("floatParameters", &MechanicData::floatParameters);
        d.field("boolParameters", &MechanicData::boolParameters);
    }
};

struct HingeJointSaveData {
    int index = 0;  // position in Properties.joints
    glm::vec2 limits{0};
    bool useLimits = false;

    static void describe(Describe<HingeJointSaveData>& d) {
        d.field("index", &HingeJointSaveData::index);
        d.field("limits", &HingeJointSaveData::limits);
        d.field("useLimits", &HingeJointSaveData::useLimits);
    }
};

struct DistJointSaveData {
    int index = 0;
    float dist = 0;

    static void describe(Describe<DistJointSaveData>& d) {
        d.field("index", &DistJointSaveData::index);
        d.field("dist", &DistJointSaveData::dist);
    }
};

struct CollisionIgnore {
    int thisColliderIndex = 0;
    int otherColliderIndex = 0;
    std::vector<int> otherTransformIndex;

    static void describe(Describe<CollisionIgnore>& d) {
        d.field("thisColliderIndex", &CollisionIgnore::thisColliderIndex);
        d.field("otherColliderIndex", &CollisionIgnore::otherColliderIndex);
        d.field("otherTransformIndex", &CollisionIgnore::otherTransformIndex);
    }
};

/// One saved object: a root (a catalogue entry or a mod) or one of its parts.
struct SaveObject {
    int objectId = 0;
    std::string modedObjectId;
    int localId = 0;  // in memory, the object's position in the index space
    glm::vec3 position{0};
    glm::vec3 rotation{0};  // Euler angles in degrees
    glm::vec3 scale{0};
    SaveVector4 color;
    int layer = 0;
    bool gravity = false;
    bool freezed = false;
    bool isHuman = false;
    std::vector<HumanData> humanData;
    std::vector<MechanicData> mechanicData;
    std::vector<int> brokenJoints;
    std::vector<HingeJointSaveData> hingeJoints;
    std::vector<DistJointSaveData> distJoints;
    std::vector<Constraint> constraints;
    std::vector<CollisionIgnore> collisionIgnores;

    template <class R>
    static void describeBase(Describe<R>& d) {
        d.field("objectId", &R::objectId);
        d.field("modedObjectId", &R::modedObjectId);
        d.field("localId", &R::localId);
        d.field("position", &R::position);
        d.field("rotation", &R::rotation);
        d.field("scale", &R::scale);
        d.field("color", &R::color);
        d.field("layer", &R::layer);
        d.field("gravity", &R::gravity);
        d.field("freezed", &R::freezed);
        d.field("isHuman", &R::isHuman);
        d.field("humanData", &R::humanData);
        d.field("mechanicData", &R::mechanicData);
        d.field("brokenJoints", &R::brokenJoints);
        d.field("hingeJoints", &R::hingeJoints);
        d.field("distJoints", &R::distJoints);
        d.field("constraints", &R::constraints);
        d.field("collisionIgnores", &R::collisionIgnores);
    }
    static void describe(Describe<SaveObject>& d) { describeBase(d); }
};

/// A part of a saved root, found again by its name and its path of sibling positions below the root.
struct SaveObjectChild : SaveObject {
    std::string childName;
    std::vector<int> childIndex;

    static void describe(Describe<SaveObjectChild>& d) {
        describeBase(d);
        d.field("childName", &SaveObjectChild::childName);
        d.field("childIndex", &SaveObjectChild::childIndex);
    }
};

struct SaveObjectsContainer {
    SaveObject saveObjects;
    std::vector<SaveObjectChild> saveObjectChildren;

    static void describe(Describe<SaveObjectsContainer>& d) {
        d.field("saveObjects", &SaveObjectsContainer::saveObjects);
        d.field("saveObjectChildren", &SaveObjectsContainer::saveObjectChildren);
    }
};

/// The whole file.
struct SaveObjectDataContainer {
    std::vector<uint8_t> icon;  // PNG
    glm::vec2 iconSize{0};
    std::vector<SaveObjectsContainer> saveObjectContainers;

    static void describe(Describe<SaveObjectDataContainer>& d) {
        d.field("icon", &SaveObjectDataContainer::icon);
        d.field("iconSize", &SaveObjectDataContainer::iconSize);
        d.field("saveObjectContainers", &SaveObjectDataContainer::saveObjectContainers);
    }
};

/// The one-line text of a contraption file.
std::string saveFileText(const SaveObjectDataContainer& container);
/// Parses a contraption file; nothing, with the reason in `why`, when the text is no such record.
std::optional<SaveObjectDataContainer> parseSaveFile(const std::string& text, std::string* why = nullptr);

}  // namespace ka
