#pragma once
// The playground's touch controller.
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/touch.h"
#include "platform/physics/material.h"
#include "platform/scene/component.h"
#include "platform/scene/scene.h"

namespace ka {

class Camera;
class Collider;
class Rect;
class RigidBody;
class Slider;
class TargetJoint;
class Toggle;

/// Turns the touches of each frame into every direct manipulation of the world: panning and pinch-zooming the main
/// camera, following and shaking it, grabbing the object under a finger and dragging, turning or aiming it, drawing
/// a selection rectangle that fills `selectedObjects`, and opening the context menu by a long press or a double tap.
/// One lives on the main camera; all its timers run on real time, so gestures work the same while time is stopped.
class CameraMovementForPhone : public Component {
public:
    static constexpr float defaultMinZoom = 0.5f;
    static constexpr float defaultMaxZoom = 10;
    static constexpr float defaultScrollSensitivity = 0.1f;
    static constexpr float defaultSnapScale = 4;
    static constexpr float defaultRotationSnapScale = 4;
    static constexpr glm::vec4 selectedTint{1, 1, 1, 0.7f};

    /// What the last pick or menu opening touched.
    struct Hit {
        Ref<Collider> collider;
        glm::vec2 point{0};
    };

    // ---- authoring and state, in declaration order ----
    Ref<Rect> pointPreview;
    Ref<Camera> pointCamera;
    Ref<Toggle> snapToggle;
    Ref<Toggle> dragToggle;
    Ref<Toggle> previewToggle;
    Ref<Slider> shootingSlider;
    Template menu;
    Ref<Object> mainCanvas;
    Ref<Object> followGO;
    Template selectZone;
    Template selectedContainer;
    Ref<Object> UnfollowMenu;
    Ref<Object> capturedSelectZone;
    Ref<Object> GOtarget;
    glm::vec2 maxPos{0};
    std::vector<Ref<Object>> selectedObjects;
    std::vector<Ref<Object>> activationButtons;
    Ref<Object> constraintController;  // carries the joint tool; its `selectedID` is the current joint kind
    LayerMask grabMask = kAllLayers;
    float minZoom = defaultMinZoom;
    float maxZoom = defaultMaxZoom;
    float scrollSensitivity = defaultScrollSensitivity;
    float rotationSpeed = 0;
    float snapScale = defaultSnapScale;
    float rotationSnapScale = defaultRotationSnapScale;
    float shakeIntensity = 0;
    bool follow = false;
    bool snap = false;
    bool canZoom = true;
    bool canDrag = false;
    Ref<Camera> mainCamera;
    Ref<Object> thisSelectContainer;
    Ref<Object> lastGO;
    Ref<TargetJoint> trgJoint;
    Ref<RigidBody> trgRigidbody2D;
    glm::vec3 mousePos{0};
    glm::vec3 mouseDifference{0};
    glm::vec3 shakePos{0};
    glm::vec2 capturedSelectZonePos{0};
    Hit hit;
    int fingerId = 0;
    float angleDifference = 0;
    float trgAngle = 0;
    float tapRate = 0;
    bool startRotating = false, isRotating = false, isDraging = false, wasDragged = false, canRotate = false,
         wasRotated = false, justStopped = false;
    glm::vec2 lastTouchPos{0};

    static void describe(Describe<CameraMovementForPhone>& d);
    void start();
    void update();
    void step();

    /// The controller on the main camera of the current scene, or nullptr.
    static CameraMovementForPhone* main();

    // ---- public operations ----
    void SetScrollSensitivity();
    void ContextMenuOpen();
    void SelectZoneOpen();
    void Unfollow() { follow = false; }
    void ActivateTarget();
    void PaintSelected();
    void CleanSelected();
    void GetObjectsInSelectZone();
    static bool IsInRange(glm::vec2 v1, glm::vec2 v2, glm::vec2 v3);
    void ResetValues();

    // ---- the held object ----
    void StartDragging(Collider& coll);
    void StartDragging(Object& obj);
    void MoveObject();
    void Rotate();
    void RotatePaused();
    void ActivateWeapon();
    void DeactivateWeapon();

    /// Opens or closes the shooting slider's panel, unless it is moving.
    void openShootingPanel();
    void closeShootingPanel();
    /// Sets the shooting slider (clamped to its range) and returns the value it shows.
    float showSpread(float spread);

private:
    static constexpr float doubleTapThreshold = 10;
    static constexpr float tapDecayPerSecond = 20;
    static constexpr float longPressSeconds = 0.2f;
    static constexpr float followStillDistance = 0.01f;
    static constexpr float pickRadius = 0.08f;
    static constexpr float jointFrequencyTouched = 20;
    static constexpr float jointFrequencyCarried = 200;
    static constexpr float jointMaxForceCarried = 1000;
    static constexpr float fireSpread = 0.5f;
    static constexpr float closestDepth = -10;
    static constexpr float depthRange = 10;
    static constexpr float pinchDivisor = 1000;
    static constexpr float followRate = 50;
    static constexpr float shakeSettled = 0.01f;
    static constexpr float shakeDecayPerStep = 0.01f;
    static constexpr float selectZoneScale = 3;
    static constexpr float selectableDepth = -10;
    static constexpr float previewRise = 0.25f;   // of the screen's height
    static constexpr float previewAside = 0.15f;  // of the screen's width
    static constexpr int idleTool = 0;
    static constexpr int rotateTool = 12;

    // Per-frame steps (camera_movement_for_phone.cpp).
    void oneTouch(const std::vector<Touch>& touches);
    void twoTouches(const std::vector<Touch>& touches);
    void endOfFrame();

    // The camera (camera_movement_for_phone_camera.cpp).
    void runFollow();
    void followPanel();
    void pan(glm::vec2 touchScreen);
    void pinchZoom(const std::vector<Touch>& touches);
    void clampCamera();
    void pointPreviewStep(const Touch& touch);
    void hidePointPreview();
    bool cameraShakeOn() const;

    // Grabbing (camera_movement_for_phone_grab.cpp).
    Collider* pick();
    void began(Collider* picked);
    void grab(Object& object, float frequency, float maxForce);
    void stopWeapon();

    // The selection (camera_movement_for_phone_select.cpp).
    void updateSelectZone();
    Object& makeContainer(glm::vec3 at);
    void attachSelection(Object& container);
    void regatherSelection(glm::vec3 at);
    void releaseContainer();
    bool selected(const Object& object) const;
    void dropDestroyedSelection();

    // Menus (camera_movement_for_phone_menus.cpp).
    Routine DelayCoroutine(std::string func, float delay, glm::vec3 pos);
    void openActivationButtons() const;
    void closeActivationButtons() const;

    // Helpers.
    Camera* camera() const;
    glm::vec3 worldPoint(glm::vec2 screen) const;
    glm::vec3 pointerWorld() const { return worldPoint(pointer_); }
    /// Touch number i's screen position this frame, if there is one.
    std::optional<glm::vec2> touchAt(size_t i) const;
    /// The held object, or nullptr when nothing is held or it is being destroyed.
    Object* held() const;
    bool overInterface(const std::vector<Touch>& touches, size_t i);
    bool toolIdle() const;
    bool timeStopped() const;

    glm::vec2 pointer_{0};  // the first touch's screen position; keeps its last value after the finger lifts
};

}  // namespace ka
