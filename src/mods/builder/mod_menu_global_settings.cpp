/*
 * Holds the builder's shared state in static members and readies the mods folder on disk. When the
 * registry wakes, it prepares the folder, then copies the scene's configured fields into the
 * statics that the panels read. The file data (name, icon, type, category) is not part of that
 * copy, so it carries over from one scene to the next until ResetFileData or restoreClassDefaults
 * replaces it. Listeners of onResetValues must subscribe after the copy, which empties the event.
 */
#include "mods/builder/mod_menu_global_settings.h"

#include <system_error>

#include "interface/show_debug_text.h"
#include "mods/mod_file.h"
#include "platform/core/log.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/object.h"
#include "platform/storage/data_folder.h"
#include "platform/ui/rect.h"

namespace ka {

namespace fs = std::filesystem;

void ModMenuGlobalSettings::describe(Describe<ModMenuGlobalSettings>& d) {
    d.creationOrder(creationOrderOfRegistry);
    d.field("physicMaterialsPublic", &ModMenuGlobalSettings::physicMaterialsPublic);
    d.field("polygonAddPanelPublic", &ModMenuGlobalSettings::polygonAddPanelPublic);
    d.field("builderPublic", &ModMenuGlobalSettings::builderPublic);
    d.field("worldCanvasPublic", &ModMenuGlobalSettings::worldCanvasPublic);
    d.field("mainCanvasPublic", &ModMenuGlobalSettings::mainCanvasPublic);
    d.field("previewPublic", &ModMenuGlobalSettings::previewPublic);
    d.field("selectPrefabPublic", &ModMenuGlobalSettings::selectPrefabPublic);
    d.field("selectPrefabLoadedPublic", &ModMenuGlobalSettings::selectPrefabLoadedPublic);
    d.field("selectedObjectPublic", &ModMenuGlobalSettings::selectedObjectPublic);
    d.field("showDebugTextPublic", &ModMenuGlobalSettings::showDebugTextPublic);
    d.field("mainCameraPublic", &ModMenuGlobalSettings::mainCameraPublic);
    d.field("defaultIconSpritePublic", &ModMenuGlobalSettings::defaultIconSpritePublic);
    d.field("canDragCameraPublic", &ModMenuGlobalSettings::canDragCameraPublic);
    d.method("ResetFileData", &ModMenuGlobalSettings::ResetFileData);
}

void ModMenuGlobalSettings::awake() {
    // A folder that cannot be made is only logged; the fields are copied all the same, so the
    // panels still find their references.
    if (!prepareModsFolder(dataFolder())) logWarning("The mods folder could not be made");
    copyConfiguredFields();
}

// The method can be const because it assigns only static members and reads the configured ones.
void ModMenuGlobalSettings::copyConfiguredFields() const {
    builder = builderPublic;
    worldCanvas = worldCanvasPublic;
    preview = previewPublic;
    selectedObject = selectedObjectPublic;
    mainCamera = mainCameraPublic;
    physicMaterials = physicMaterialsPublic;
    showDebugText = showDebugTextPublic;
    selectPrefab = selectPrefabPublic;
    // Without a camera the previous size is kept.
    defaultCameraSize = mainCamera ? mainCamera->size : defaultCameraSize;
    canDragCamera = canDragCameraPublic;
    defaultIconSprite = defaultIconSpritePublic;
    selectPrefabLoaded = selectPrefabLoadedPublic;
    mainCanvas = mainCanvasPublic;
    polygonAddPanel = polygonAddPanelPublic;
    worldCanvasRectTransform = worldCanvas ? worldCanvas->get<Rect>() : Ref<Rect>{};
    colliderColors.clear();
    // Whoever listened on an earlier visit is gone with that scene; this visit's pickers subscribe as they start.
    onResetValues.clear();
}

void ModMenuGlobalSettings::ResetFileData() {
    // Listeners run before the values below are replaced, so one that reads the registry still
    // sees the old file data.
    if (!onResetValues.empty()) onResetValues.raise();
    fileName = "Untitled";
    iconSprite = {};
    type = "Misc";
    category = "Other";
    customCategory.clear();
}

// False means there is no data folder or the new folder could not be made. Trouble with single old
// mods is logged and still gives true.
bool ModMenuGlobalSettings::prepareModsFolder(const fs::path& dataFolder) {
    if (dataFolder.empty()) return false;
    const fs::path mods = dataFolder / modsFolder;
    std::error_code error;
    if (!fs::is_directory(mods, error)) {
        fs::create_directories(mods, error);
        if (error) return false;
    }
    const fs::path old = dataFolder / oldModsFolder;
    if (!fs::is_directory(old, error)) return true;
    // The names are collected before the loop, so removing files does not disturb a directory walk
    // in progress.
    const auto names = modFileList(false, old);
    for (const std::string& name : names) {
        if (!isPlainName(name)) continue;
        const fs::path target = mods / name;
        // A file of that name in the new folder is the player's newer work: the old one stays behind. Linking fails
        // rather than replace what is there, so no check can be overtaken by a file appearing in between.
        fs::create_hard_link(old / name, target, error);
        // One failed file does not stop the rest. A name already taken is expected and passes
        // silently; other errors are logged.
        if (error) {
            if (error != std::errc::file_exists) logWarning("An old mod could not be moved: " + name);
            continue;
        }
        // The old name goes only once the new link exists, so the mod has at least one name
        // throughout. If this removal fails, the next run finds the new name taken and leaves
        // both.
        fs::remove(old / name, error);
    }
    // The error is checked too, because a failed is_empty says nothing about the contents. Only an
    // empty folder is removed.
    if (fs::is_empty(old, error) && !error)
        fs::remove(old, error);
    else
        logInfo("The old mods folder keeps files that are no mods");
    return true;
}

// Statics outlive the scene, so each is put back by hand and a new static needs its line here. The
// file data becomes empty, unlike in ResetFileData, which fills in "Untitled", "Misc" and "Other".
void ModMenuGlobalSettings::restoreClassDefaults() {
    physicMaterials.clear();
    polygonAddPanel = {};
    builder = {};
    worldCanvas = {};
    mainCanvas = {};
    preview = {};
    selectPrefab = {};
    selectPrefabLoaded = {};
    selectedObject = {};
    showDebugText = {};
    mainCamera = {};
    defaultIconSprite = {};
    colliderColors.clear();
    canDragCamera = false;
    fileName.clear();
    iconSprite = {};
    type.clear();
    category.clear();
    customCategory.clear();
    defaultCameraSize = 5;
    worldCanvasRectTransform = {};
    onResetValues.clear();
}

}  // namespace ka
