#pragma once
// Saving contraptions: the list of templates whose positions are the catalogue indices in players' files, writing a
// selection as a contraption file and rebuilding it from one.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "control/save_system_records.h"
#include "platform/scene/component.h"
#include "platform/scene/scene.h"

namespace ka {

class Properties;
class Mechanic;
class HumanController;

/// The catalogue index of a spawnable object that has no `Properties` (a worn item).
class SaveData : public Component {
public:
    int objectId = 0;
    static void describe(Describe<SaveData>& d) { d.field("objectId", &SaveData::objectId); }
};

/// The keeper of contraption files. Its `objectsIDs` lists the catalogue's templates; a template's position in it is
/// the index stored in players' files, so the list only ever grows at its end.
class SaveSystem : public Component {
public:
    std::vector<Template> objectsIDs;
    std::vector<Ref<Object>> selectedObjects;
    Template loadContainer;
    std::vector<Ref<Object>> saveIds;  // the index space of the file last saved or loaded

    static void describe(Describe<SaveSystem>& d);

    /// The catalogue index of a template, or -1 when it is not listed (mods, the clipboard).
    int indexOf(const Ref<Object>& original) const;

    /// Writes the touch controller's selection as the contraption `name` and lists it in the catalogue. False (and
    /// the player is told) when the file could not be written; an older file of that name then stays as it was.
    bool Save(const std::string& name);
    /// The same for a given selection, without touching the controller.
    bool SaveSelection(const std::vector<Ref<Object>>& selection, const std::string& name);
    /// Lists a saved contraption in the catalogue's saves category, replacing an entry of the same name.
    void AddSaveToSpawnMenu(const SaveObjectDataContainer& container, const std::string& name);
    /// The 64 by 64 picture (PNG) of the selection's roots, centred on `centre`, as the save camera sees them on a
    /// transparent background; painted from their sprites when the game does not draw.
    std::vector<uint8_t> GetIcon(glm::vec3 centre, const std::vector<Object*>& roots);
    /// The file's record for a selection, without writing it.
    SaveObjectDataContainer Build(const std::vector<Ref<Object>>& selection);

    /// Rebuilds a saved contraption under a new load container and returns the container, or none when the file
    /// cannot be loaded; a failed load leaves nothing behind.
    Ref<Object> Load(const std::string& name, bool mustBeDestroyed, glm::vec3 loadPosition, bool isFlipped);
    /// The same from an already parsed file.
    Ref<Object> LoadContainer(SaveObjectDataContainer container, bool mustBeDestroyed, glm::vec3 loadPosition,
                              bool isFlipped, std::string* why = nullptr);

    // ---- the pieces of a record ----
    std::vector<int> GetBrokenJoints(const Properties& p) const;
    std::vector<HingeJointSaveData> GetHingeJoints(const Properties& p) const;
    std::vector<DistJointSaveData> GetDistJoints(const Properties& p) const;
    std::vector<Constraint> GetConstraints(const Properties& p) const;
    std::vector<CollisionIgnore> GetCollisionIgnores(const Object& obj, const Properties& p,
                                                     const std::vector<Ref<Object>>& selection) const;
    HumanData GetHumanData(const HumanController& hc) const;
    /// Puts a body part back as its record says; false with a reason when the record does not fit.
    bool SetHumanData(Object& part, const HumanData& h, std::string* why);
    static void SetHumanState(HumanController& hc, const HumanData& h);
    static MechanicData GetMechanicData(const Mechanic& m);
    static std::vector<int> GetChildIndex(const Object& t);
    /// False with a reason when the record does not fit the object (a joint position out of range or of another kind).
    bool SetProperties(Properties& p, const SaveObject& r, std::string* why) const;
    static void SetMechanicData(const MechanicData& m, Mechanic& machine);
    bool AddConstraint(const Constraint& k, bool isFlipped, glm::vec3 loadPosition, std::string* why);
};

/// The folder of contraption files in the per-user data folder.
std::filesystem::path savesFolderPath();

}  // namespace ka
