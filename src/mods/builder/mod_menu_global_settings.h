#pragma once
// The builder scene's registry. Each configured field (named like its shared twin plus "Public") is copied at
// creation into a shared field that every builder component reads; the rest of the shared fields are run-time values:
// the file data of the mod being edited, the row colours of the collider list and the camera's starting size.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/core/event.h"
#include "platform/physics/material.h"
#include "platform/render/texture.h"
#include "platform/scene/component.h"

namespace ka {

class Camera;
class Rect;
class ShowDebugText;

class ModMenuGlobalSettings : public Component {
public:
    // ---- configured fields ----
    std::vector<std::shared_ptr<PhysicsMaterial>> physicMaterialsPublic;
    Ref<Object> polygonAddPanelPublic;
    Ref<Object> builderPublic;
    Ref<Object> worldCanvasPublic;
    Ref<Object> mainCanvasPublic;
    Ref<Object> previewPublic;
    Ref<Object> selectPrefabPublic;
    Ref<Object> selectPrefabLoadedPublic;
    Ref<Object> selectedObjectPublic;
    Ref<ShowDebugText> showDebugTextPublic;
    Ref<Camera> mainCameraPublic;
    std::shared_ptr<Sprite> defaultIconSpritePublic;
    bool canDragCameraPublic = false;

    // ---- shared fields ----
    static inline std::vector<std::shared_ptr<PhysicsMaterial>> physicMaterials;
    static inline Ref<Object> polygonAddPanel;
    static inline Ref<Object> builder;
    static inline Ref<Object> worldCanvas;
    static inline Ref<Object> mainCanvas;
    static inline Ref<Object> preview;
    static inline Ref<Object> selectPrefab;
    static inline Ref<Object> selectPrefabLoaded;
    static inline Ref<Object> selectedObject;
    static inline Ref<ShowDebugText> showDebugText;
    static inline Ref<Camera> mainCamera;
    static inline std::shared_ptr<Sprite> defaultIconSprite;
    static inline std::vector<glm::vec4> colliderColors;
    static inline bool canDragCamera = false;
    // The mod being edited. These keep their values from an earlier visit of the builder within the same run.
    static inline std::string fileName;
    static inline std::shared_ptr<Sprite> iconSprite;  // empty: none chosen
    static inline std::string type;
    static inline std::string category;
    static inline std::string customCategory;  // lower-cased
    static inline float defaultCameraSize = 5;
    static inline Ref<Rect> worldCanvasRectTransform;
    static inline Event<> onResetValues;

    static constexpr const char* modsFolder = "Mods";
    static constexpr const char* oldModsFolder = "mod";

    static void describe(Describe<ModMenuGlobalSettings>& d);
    void awake();

    /// Forgets the file data of the edited mod: a fresh, untitled mod of the page "Misc" in the category "Other".
    void ResetFileData();

    /// Makes sure the mods folder exists, and moves the mod files of the older folder that parse into it. A file whose
    /// name is taken in the new folder stays where it is, and so does anything else in the old folder; the old
    /// folder goes only once it is empty. Returns false when the mods folder could not be made.
    static bool prepareModsFolder(const std::filesystem::path& dataFolder);

    /// Puts every shared field back to its class default, as before any builder scene ran (tests).
    static void restoreClassDefaults();

private:
    static constexpr int creationOrderOfRegistry = -900;  // after the game's registry, before the builder
    void copyConfiguredFields() const;
};

}  // namespace ka
