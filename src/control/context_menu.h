#pragma once
// The context menu: the action menu of one object, or of the whole selection.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/component.h"
#include "platform/scene/scene.h"
#include "platform/ui/action_list.h"

namespace ka {

class Camera;
class CameraMovementForPhone;
class Properties;
class Rect;
class UiText;

/// One entry of the menu as authored: the entry object's name (by which its state check finds it), its two labels,
/// what a click runs and what runs once when the entry is made.
struct MenuButton {
    std::string name;
    std::string textOn;
    std::string textOff;
    ActionList func;
    ActionList checkFunc;

    static void describe(Describe<MenuButton>& d);
};

/// An entry's label: shows `textOn` while `toggle` is set, else `textOff`.
class ToggleText : public Component {
public:
    std::string textOn;
    std::string textOff;
    bool toggle = false;
    Ref<UiText> tex;

    static void describe(Describe<ToggleText>& d);
    void start();
    void update();
};

/// On the screen canvas: closes the open context menus (its children tagged "ContextMenu"), all but the newest few.
class MenusCloser : public Component {
public:
    static void describe(Describe<MenusCloser>& d);
    void CloseMenus(int substruct);
    /// The same for any canvas, with or without a closer on it.
    static void closeMenusOn(const Object& canvas, int substruct);
};

/// The menu the touch controller opens on a held object by a long press or a double tap. It grows out of the touch
/// point, lists entries made from records (with a label that shows each switch's state), runs the chosen action on
/// the object or on the selection, and shrinks away after an action, when the camera moves, when its object goes or
/// when a newer menu opens. Everything runs on real time, so the menu works while time is stopped.
class ContextMenu : public Component {
public:
    static constexpr float rowHeight = 145;  // menu units
    static constexpr int maxRows = 4;
    static constexpr int noCollideLayer = 31;
    static constexpr const char* tag = "ContextMenu";

    std::vector<MenuButton> buttons;
    MenuButton IgniteButton;
    std::vector<MenuButton> buttonsForWheels;
    std::vector<MenuButton> buttonsForLiving;
    Template defaultButton;
    Ref<Object> trg;
    Template copyContainer;
    Ref<Object> origin;
    Template resizeCross;
    Ref<Object> saveConfirmation;
    float lerpTime = 0.2f;  // seconds of real time
    bool isClosing = false;
    float timeStartedLerping = 0;
    Ref<CameraMovementForPhone> cameraMovementForPhone;
    Ref<Object> copyContainerPrivate;
    Ref<Rect> container;
    Ref<Camera> mainCamera;
    glm::vec3 lastCamPos{0};
    glm::vec2 targetScale{0};
    glm::vec2 startScale{0};
    Template FreezeEffect, UnfreezeEffect, GravityOn, GravityOff, DeleteEffect;
    float menuScale = 1;  // the menu's scale on its canvas: its units are this many canvas units

    static void describe(Describe<ContextMenu>& d);
    void start();
    void update();
    /// However the menu goes, its save dialog goes with it.
    void onDestroy();
    void Close();

    // ---- actions (context_menu_actions.cpp, context_menu_copy.cpp) ----
    void Parent();
    void Follow();
    void Freeze();
    void Gravity();
    void NoCollide();
    void Resize();
    void Ignite();
    void Active();
    void ActivationToggle();
    void TakeOff();
    void Sit();
    void Walk();
    void StopAnimations();
    void EngageBreaks();
    void ReverseEngine();
    void Copy();
    void Save();
    void SaveContext();
    /// The save dialog this menu opened, while it exists.
    Object* saveWindow() const;
    void Remove();
    void Mirror();

    // ---- state checks ----
    void ParentCheck();
    void FollowCheck();
    void FreezeCheck();
    void GravityCheck();
    void NoCollideCheck();
    void ResizeCheck();
    void IgniteCheck();
    void ActivationToggleCheck();
    void EngageBreaksCheck();

    /// The entry of this menu with that name, or nullptr.
    Object* entry(std::string_view name) const;

private:
    static constexpr float settled = 0.001f;
    static constexpr float followingCameraSlack = 1;  // world units a frame
    static constexpr const char* clipboardName = "CopyContainer";
    static constexpr const char* pasteName = "PasteContainer";

    void addEntry(const MenuButton& record);
    void clampIntoCanvas();
    void showState(std::string_view entryName, bool on) const;
    glm::vec2 size() const;
    void setSize(glm::vec2 size);

    // Whom an action is for.
    CameraMovementForPhone* controller() const;
    const std::vector<Ref<Object>>& selection() const;
    bool selectionHoldsTarget() const;
    /// The selected objects when the selection holds `trg`, else `trg` alone.
    std::vector<Ref<Object>> selectedWith() const;
    /// The selected objects whenever there are some, else `trg` alone.
    std::vector<Ref<Object>> selectionOrTarget() const;
    void emptySelection() const;

    void playEffect(const Template& effect) const;
    void animate(const char* trigger);
    Component* wheelOf(const Object& root) const;
    void weld(Object& root, Object& onto);
    static void release(Object& welded);
    static void removeBodyJoints(Object& object);
    static bool isWorldBody(const Object* body);
    static Object* connectedObject(Component& jointObject);
    static std::vector<Component*> jointObjectsUnder(Object& top);
    void copySelection(Object& clipboard, Object& paste);
    void copySingle(Object& target, Object& clipboard, Object& paste);
    void publishClipboard(Object& clipboard) const;
};

}  // namespace ka
