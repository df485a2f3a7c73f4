#pragma once
// The packer, on the builder scene's main camera: writes the object being edited into its mod file and reads a mod
// file back into the builder for editing. A save says "Saved" only once the file is written whole and reads back as
// written; a read that fails leaves the edited object as it was.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "mods/mod_file.h"
#include "platform/physics/material.h"
#include "platform/render/texture.h"
#include "platform/scene/component.h"
#include "platform/ui/action_list.h"

namespace ka {

class Properties;
class ShowDebugText;

/// What the builder knows of the file besides the object: its name and where the catalogue shows it.
struct ModFileInfo {
    std::string fileName = "Untitled";  // passed through the name rule before it names a file
    std::string type = "Misc";
    std::string category = "Other";
    std::string customCategory;
    std::shared_ptr<Sprite> iconSprite;  // the default icon when none was chosen

    static void describe(Describe<ModFileInfo>& d);
};

/// The colliders of an object, in component order, as the file stores them. A material not in the list is written
/// as 0 (the first material), so that every file written here reads back.
std::vector<ColliderData> GetCollidersInObject(const Object& target,
                                               const std::vector<std::shared_ptr<PhysicsMaterial>>& materials);
/// The hold point in the object's own space; (0, 0, 0) when the object cannot be taken or has no hold point.
glm::vec3 GetGrabPosition(const Properties& properties);

/// The mod record of an object. Fails (with the reason) when a picture cannot be encoded.
std::optional<ModObject> packObject(const Object& object, const ModFileInfo& info,
                                    const std::vector<std::shared_ptr<PhysicsMaterial>>& materials,
                                    std::chrono::system_clock::time_point now, std::string* why);
/// Puts a mod record on an object made from the builder's default object: picture, glow mask, hold point, switches,
/// colliders and the Breakable behaviour. Everything is checked first, so on failure nothing has changed.
/// The icon it decodes comes back in `icon`.
bool unpackObject(Object& object, const ModObject& mod, const std::vector<std::shared_ptr<PhysicsMaterial>>& materials,
                  std::shared_ptr<Sprite>* icon, std::string* why);

/// Gives the object the stored Breakable behaviour (breaking force, health, sounds, effect and its colour), or takes
/// it away when none is stored.
void applyBreakable(Object& object, const std::optional<ModBreakable>& stored);

class ModPacker : public Component {
public:
    Ref<Object> objectToConvert;  // the edited object: the first child of `preview`
    Ref<Object> preview;
    ModFileInfo file;
    std::shared_ptr<Sprite> defaultIconSprite;
    std::vector<std::shared_ptr<PhysicsMaterial>> physicMaterials;
    Ref<ShowDebugText> showDebugText;

    static void describe(Describe<ModPacker>& d);

    /// Writes the edited object to "/Mods/" + file name + ".zuvmod".
    bool ConvertObjectToJson();
    /// Reads "/Mods/" + fileName (with its extension) into the edited object and the file information.
    bool ConvertJsonToObject(std::string fileName);
    /// Forgets the loaded mod of the current file name, so that the next playground loads the file again.
    void OverWrite();

private:
    Ref<Object> edited();
};

/// The builder's save button: a new name runs `writeEvent` (saving), a name whose file exists runs `overwriteEvent`
/// (forgetting the loaded mod and saving, perhaps after asking).
class CheckObjectBeforeSave : public Component {
public:
    ActionList overwriteEvent;
    ActionList writeEvent;
    Ref<ModPacker> packer;  // whose file name is checked; the main camera's when not set

    static void describe(Describe<CheckObjectBeforeSave>& d);
    void Check();
};

}  // namespace ka
