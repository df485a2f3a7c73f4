#pragma once
// The builder scene's shell: the tab host and its tabs' view of the edited object, the choosers of a built-in object
// or a saved mod, discarding the edited object, and the camera that pans and zooms over it.
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/render/texture.h"
#include "platform/scene/component.h"
#include "platform/scene/scene.h"

namespace ka {

class Camera;
class UiText;

/// Hosts one builder tab at a time: a fresh copy of one of `tabs` under its own object.
class OpenBuilderPrefab : public Component {
public:
    std::vector<Template> tabs;
    Ref<Object> selectedObject;  // authoring data; the tabs read it through GetSelectedObject
    Ref<Object> preview;
    Ref<Object> thisTab;
    Ref<Component> textures;  // the open picture tab's list of built-in pictures, once it has one
    Ref<Camera> mainCamera;

    static void describe(Describe<OpenBuilderPrefab>& d);
    void start();
    void update();

    /// Replaces the open tab by a fresh copy of tabs[index]; the open tab's own button so rebuilds it.
    void ChangeTab(int index);
    void CloseAllTabs();
};

/// A tab's view of the object its host edits.
class GetSelectedObject : public Component {
public:
    Ref<Object> selectedObject;
    Ref<Object> preview;

    static void describe(Describe<GetSelectedObject>& d);
    void start();
    void update();

private:
    Ref<OpenBuilderPrefab> host_;
};

/// One built-in object the builder can start from.
struct SelectGameobject {
    Template gameObj;
    std::shared_ptr<Sprite> icon;

    static void describe(Describe<SelectGameobject>& d);
};

/// The fields both choosers share: rows of three buttons under `container`.
class ChooserBase : public Component {
public:
    std::vector<SelectGameobject> selectGameobjects;
    Ref<Object> container;
    Template selectButton;
    Template verticalContainer;

protected:
    /// Adds the k-th button, starting a new row at every third; returns the button.
    Object& addButton(size_t k, Ref<Object>& row);
    template <class T>
    static void describeChooser(Describe<T>& d);
};

/// The chooser of built-in objects; it fills itself when it first starts.
class SelectPrefab : public ChooserBase {
public:
    static void describe(Describe<SelectPrefab>& d);
    void start();
};

/// The chooser of saved mods.
class SelectLoadedPrefab : public ChooserBase {
public:
    std::vector<std::string> fileNames;

    static void describe(Describe<SelectLoadedPrefab>& d);
    void start();
    /// Lists the mods folder again, one button per mod file that reads, pictured by the file's icon.
    void Get();
};

/// A chooser button's built-in object.
class SpawnModPrefab : public Component {
public:
    Template prefabToSpawn;

    static void describe(Describe<SpawnModPrefab>& d);
    /// Starts editing a copy of the object, unless something is being edited already.
    void SpawnPrefab();
};

/// A chooser button's saved mod.
class SpawnModPrefabLoaded : public Component {
public:
    std::string fileName;  // with its extension
    Template defaultGameObject;
    Ref<UiText> text;

    static void describe(Describe<SpawnModPrefabLoaded>& d);
    void start();
    /// Starts editing the saved mod, unless something is being edited already.
    void SpawnPrefab();
};

/// Throws the edited object away and puts the view back.
class DestroyModObject : public Component {
public:
    static void describe(Describe<DestroyModObject>& d);
    void DestroyObject();
};

/// Pans the edited content with one finger and zooms the camera with two.
class CameraMovementForModMenu : public Component {
public:
    static constexpr float panLimit = 10;  // world units either way

    Ref<Object> canvasContainer;
    float minZoom = 0.1f;
    float maxZoom = 5;
    float scrollSensitivity = 0.1f;
    bool canMoveCamera = false;
    Ref<Camera> mainCamera;
    glm::vec3 startMousePos{0};
    glm::vec3 startCanvasPos{0};
    bool wasZoommed = false;
    glm::vec2 lastTouchPos{0};

    static void describe(Describe<CameraMovementForModMenu>& d);
    void start();
    void update();

private:
    bool overInterface();
    void zoom(glm::vec2 p0, glm::vec2 d0, glm::vec2 p1, glm::vec2 d1);
};

/// The builder's save button, through the packer on the main camera: `PrepareFile` hands it the builder's file data
/// (so that the button's check looks for the right file), `Save` writes a new mod, and `Overwrite` forgets the mod
/// of that name the playground has loaded and writes it again, so that the next playground loads the new file.
class SaveMod : public Component {
public:
    static void describe(Describe<SaveMod>& d);
    void PrepareFile();
    bool Save();
    bool Overwrite();
};

/// Shows `hint` (what to do first) only while nothing is being edited.
class BenchHint : public Component {
public:
    Ref<Object> hint;

    static void describe(Describe<BenchHint>& d);
    void update();
};

/// Makes every rigid body of an object and its children static, so that nothing falls while it is edited.
void holdStill(Object& object);
/// The world point at the centre of the camera's view, at depth 0.
glm::vec3 viewCentre(const Camera* camera);

}  // namespace ka
