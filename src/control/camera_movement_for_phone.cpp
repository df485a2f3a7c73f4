/*
 * Turns the touches of a frame into one of three paths: no finger ends the gesture, one finger
 * grabs, drags, pans or waits for a long press, and two fingers turn what is held or zoom.
 * update() first settles the double-tap counter, snapping, following and the preview, then takes
 * the path, and ends with endOfFrame(), which clamps the camera after those moves. The paths share
 * GOtarget, trgJoint and a set of flags: began() fills them through the grab code, and
 * ResetValues() clears them when the finger lifts or a different one takes over.
 */
#include "control/camera_movement_for_phone.h"

#include "control/late_calls.h"
#include "control/map_loader.h"
#include "control/slide_panel.h"
#include "platform/input/touch_input.h"
#include "platform/physics/physics_world.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_system.h"
#include "world/global_setting.h"

namespace ka {

namespace {
constexpr glm::vec2 worldGravity{0, -9.8f};
}

// The strings are separate from the C++ names, so renaming a member leaves its entry as it was.
// hit and pointer_ are not registered; the two names that oneTouch() hands to DelayCoroutine()
// are.
void CameraMovementForPhone::describe(Describe<CameraMovementForPhone>& d) {
    using C = CameraMovementForPhone;
    d.field("pointPreview", &C::pointPreview);
    d.field("pointCamera", &C::pointCamera);
    d.field("snapToggle", &C::snapToggle);
    d.field("dragToggle", &C::dragToggle);
    d.field("previewToggle", &C::previewToggle);
    d.field("shootingSlider", &C::shootingSlider);
    d.field("menu", &C::menu);
    d.field("mainCanvas", &C::mainCanvas);
    d.field("followGO", &C::followGO);
    d.field("selectZone", &C::selectZone);
    d.field("selectedContainer", &C::selectedContainer);
    d.field("UnfollowMenu", &C::UnfollowMenu);
    d.field("capturedSelectZone", &C::capturedSelectZone);
    d.field("GOtarget", &C::GOtarget);
    d.field("maxPos", &C::maxPos);
    d.field("selectedObjects", &C::selectedObjects);
    d.field("activationButtons", &C::activationButtons);
    d.field("constraintController", &C::constraintController);
    d.field("grabMask", &C::grabMask);
    d.field("minZoom", &C::minZoom);
    d.field("maxZoom", &C::maxZoom);
    d.field("scrollSensitivity", &C::scrollSensitivity);
    d.field("rotationSpeed", &C::rotationSpeed);
    d.field("snapScale", &C::snapScale);
    d.field("rotationSnapScale", &C::rotationSnapScale);
    d.field("shakeIntensity", &C::shakeIntensity);
    d.field("follow", &C::follow);
    d.field("snap", &C::snap);
    d.field("canZoom", &C::canZoom);
    d.field("canDrag", &C::canDrag);
    d.field("mainCamera", &C::mainCamera);
    d.field("thisSelectContainer", &C::thisSelectContainer);
    d.field("lastGO", &C::lastGO);
    d.field("trgJoint", &C::trgJoint);
    d.field("trgRigidbody2D", &C::trgRigidbody2D);
    d.field("mousePos", &C::mousePos);
    d.field("mouseDifference", &C::mouseDifference);
    d.field("shakePos", &C::shakePos);
    d.field("capturedSelectZonePos", &C::capturedSelectZonePos);
    d.field("fingerId", &C::fingerId);
    d.field("angleDifference", &C::angleDifference);
    d.field("trgAngle", &C::trgAngle);
    d.field("tapRate", &C::tapRate);
    d.field("startRotating", &C::startRotating);
    d.field("isRotating", &C::isRotating);
    d.field("isDraging", &C::isDraging);
    d.field("wasDragged", &C::wasDragged);
    d.field("canRotate", &C::canRotate);
    d.field("wasRotated", &C::wasRotated);
    d.field("justStopped", &C::justStopped);
    d.field("lastTouchPos", &C::lastTouchPos);
    d.method("SetScrollSensitivity", &C::SetScrollSensitivity);
    d.method("ContextMenuOpen", &C::ContextMenuOpen);
    d.method("SelectZoneOpen", &C::SelectZoneOpen);
    d.method("Unfollow", &C::Unfollow);
    d.method("ActivateTarget", &C::ActivateTarget);
    d.method("PaintSelected", &C::PaintSelected);
    d.method("CleanSelected", &C::CleanSelected);
    d.method("GetObjectsInSelectZone", &C::GetObjectsInSelectZone);
    d.method("ResetValues", &C::ResetValues);
    d.method("ActivateWeapon", &C::ActivateWeapon);
    d.method("DeactivateWeapon", &C::DeactivateWeapon);
}

CameraMovementForPhone* CameraMovementForPhone::main() {
    Camera* camera = Camera::main();
    return camera ? camera->object().get<CameraMovementForPhone>().get() : nullptr;
}

void CameraMovementForPhone::start() {
    Camera* main = Camera::main();
    // Set before pointerWorld() below, which converts through this camera. Without a main camera
    // the one on this object serves.
    mainCamera = main ? main->ref<Camera>() : get<Camera>();
    mousePos = pointerWorld();
    // The map loader, created earlier in the scene, knows how far this map lets the camera pan.
    if (auto loader = scene().findFirst<MapLoader>()) maxPos = loader->maxCameraPosition;
    if (PhysicsWorld* physics = PhysicsWorld::current()) physics->setGravity(worldGravity);
}

void CameraMovementForPhone::update() {
    const std::vector<Touch>& touches = touchInput().touches();
    if (!touches.empty()) pointer_ = touches[0].position;

    // 1. The double tap: a grab of the same object as the previous touch pushes the counter past the threshold.
    if (tapRate > doubleTapThreshold && lastGO == GOtarget) {
        // The threshold test is strict: a grab that lifts the count from 0 to exactly 10 does not
        // get here. Another grab 0.2 s later finds 10 - 20 * 0.2 = 6 left, makes it 16, and the
        // menu opens on the next update(), since grabs happen after this check.
        ContextMenuOpen();
        tapRate = 0;
    } else if (tapRate > 0) {
        // Unscaled time lets the count run down while the game is paused; a count of 10 lasts half
        // a second.
        tapRate -= tapDecayPerSecond * time().unscaledDeltaTime;
    } else {
        // Removes the negative remainder that the last subtraction can leave.
        tapRate = 0;
    }

    // 2. and 3.
    snap = snapToggle && snapToggle->isOn();
    // Repeats the last goal angle after the second finger lifts too: oneTouch() clears isRotating
    // but leaves startRotating set.
    if (held() && startRotating)
        if (RigidBody* body = trgRigidbody2D.get()) body->turnToward(trgAngle);

    // 4. and 5.
    followPanel();
    // Hidden before the touches are handled. oneTouch() shows it again while something is held, so
    // it disappears by itself afterwards.
    hidePointPreview();

    // 6. to 8.
    if (touches.empty()) {
        if (isDraging && held()) {
            startRotating = isRotating = false;
            for (auto& joint : GOtarget->getAll<TargetJoint>()) GOtarget->removeComponent(*joint);
        }
        // Both touch paths set this flag, so the reset runs once after the fingers lift and not in
        // every idle frame.
        if (justStopped) {
            ResetValues();
            justStopped = false;
        }
    } else if (touches.size() == 1) {
        oneTouch(touches);
    } else if (touches.size() == 2) {
        twoTouches(touches);
    }

    endOfFrame();
}

void CameraMovementForPhone::oneTouch(const std::vector<Touch>& touches) {
    const Touch& touch = touches[0];
    // A different first finger starts a new gesture. The old state has to go before Began is
    // handled below, or the reset would drop the new grab.
    if (touch.fingerId != fingerId) {
        fingerId = touch.fingerId;
        ResetValues();
    }
    justStopped = true;
    // After a two-finger turn, twoTouches() has to allow turning anew.
    if (wasRotated) canRotate = wasRotated = false;
    stopWeapon();
    isRotating = false;

    if (touch.phase == TouchPhase::Began) began(pick());
    if (touch.phase == TouchPhase::Stationary && canDrag && !wasDragged)
        startRoutine(DelayCoroutine("SelectZoneOpen", longPressSeconds, pointerWorld()));
    if (touch.phase == TouchPhase::Moved) {
        if (!held() || !toolIdle()) {
            // An empty-handed finger pans unless the camera is following or the drag toggle is
            // off; a missing toggle counts as on.
            if (canDrag && !held()) {
                const bool dragOn = !dragToggle || dragToggle->isOn();
                if (!follow && dragOn) pan(touch.position);
                if (Camera* cam = camera(); cam && glm::distance(cam->worldToScreen(mousePos), touch.position) > 0)
                    wasDragged = true;
            } else if (capturedSelectZone) {
                updateSelectZone();
            }
        }
        if (held() && toolIdle()) MoveObject();
    }
    if (held()) pointPreviewStep(touch);
    // Comes after the last move has been applied. It clears isDraging, so a lifted finger does not
    // start the context menu wait below.
    if (!touch.down()) ResetValues();
    const Collider* touched = hit.collider.get();
    if (!wasDragged && isDraging && (!touched || !lateComponent(touched->object(), "Wear")))
        startRoutine(DelayCoroutine("ContextMenuOpen", longPressSeconds, pointerWorld()));
    // Taken after pan() has moved the camera. A point taken before it would make the next pan undo
    // this one.
    mousePos = worldPoint(touch.position);
}

void CameraMovementForPhone::twoTouches(const std::vector<Touch>& touches) {
    justStopped = true;
    if (!isDraging) {
        pinchZoom(touches);
        return;
    }
    const bool secondOnInterface = overInterface(touches, 1);
    // Once allowed, turning stays allowed while both fingers are down, even if the second one
    // slides over the interface.
    if (!secondOnInterface && !isRotating) canRotate = wasRotated = true;
    // The first finger keeps dragging while the second presses a control, such as an activation button.
    if (secondOnInterface) MoveObject();
    if (!canRotate) return;
    // Running time turns the body through physics; stopped time sets the angle directly, and there
    // a selected object is first replaced by a container, so the whole selection turns.
    if (!timeStopped()) {
        Rotate();
        return;
    }
    Object* grabbed = held();
    if (!selectedObjects.empty() && !thisSelectContainer && grabbed && selected(*grabbed))
        thisSelectContainer = makeContainer(pointerWorld()).ref();
    if (thisSelectContainer) GOtarget = thisSelectContainer;
    RotatePaused();
}

void CameraMovementForPhone::endOfFrame() {
    // An emptied selection must not leave its container behind.
    if (selectedObjects.empty() && thisSelectContainer) releaseContainer();
    dropDestroyedSelection();
    if (!held() && !SlidePanel(shootingSlider ? &shootingSlider->object() : nullptr).moving()) closeShootingPanel();
    // Last, so that it also limits what following, panning and zooming did in this frame.
    clampCamera();
}

void CameraMovementForPhone::ResetValues() {
    for (auto& ghost : scene().findWithTag("Ghost")) ghost->destroy();
    releaseContainer();
    if (Object* grabbed = GOtarget.get(); grabbed && trgRigidbody2D) {
        // Remembered before GOtarget is cleared, because grab() compares the next object with it
        // to count taps.
        lastGO = GOtarget;
        RigidBody& body = *trgRigidbody2D;
        // Lets the body rotate again but keeps its x and y freezes. A fully frozen body stays
        // frozen.
        if (!body.fullyFrozen()) body.setFreeze(body.freezeX(), body.freezeY(), false);
        if (grabbed->hasTag("Weapon")) {
            setShooting(*grabbed, false);
            closeShootingPanel();
        }
        for (auto& joint : grabbed->getAll<TargetJoint>()) grabbed->removeComponent(*joint);
    }
    if (Object* zone = capturedSelectZone.get()) zone->destroy();
    capturedSelectZone = {};
    closeActivationButtons();
    // trgRigidbody2D keeps its old value, so test held() before using it.
    GOtarget = {};
    trgJoint = {};
    rotationSpeed = 0;
    canDrag = canRotate = wasRotated = startRotating = isRotating = isDraging = wasDragged = false;
}

// ---- helpers ----

Object* CameraMovementForPhone::held() const {
    Object* o = GOtarget.get();
    return o && !o->dying() ? o : nullptr;
}

Camera* CameraMovementForPhone::camera() const {
    if (Camera* c = mainCamera.get()) return c;
    return get<Camera>().get();
}

glm::vec3 CameraMovementForPhone::worldPoint(glm::vec2 screen) const {
    // Without a camera the screen position comes back unconverted.
    const Camera* cam = camera();
    return cam ? glm::vec3(cam->screenToWorld(screen), 0) : glm::vec3(screen, 0);
}

std::optional<glm::vec2> CameraMovementForPhone::touchAt(size_t i) const {
    const auto& touches = touchInput().touches();
    if (i >= touches.size()) return std::nullopt;
    return touches[i].position;
}

bool CameraMovementForPhone::overInterface(const std::vector<Touch>& touches, size_t i) {
    // The position is remembered, so an index past the end tests the last known one.
    if (i < touches.size()) lastTouchPos = touches[i].position;
    return isPointerOverUi(lastTouchPos);
}

bool CameraMovementForPhone::toolIdle() const {
    // The controller set on this component wins over the global default.
    Object* tool = constraintController.get();
    if (!tool) tool = GlobalSetting::defaultConstraintController.get();
    Component* controller = tool ? lateComponent(*tool, "ConstraintController") : nullptr;
    if (!controller) return true;
    const int kind = int(readNumber(*controller, "selectedID").value_or(idleTool));
    // These two tools leave the object to the fingers. A missing controller or an unreadable
    // selectedID counts as idle as well.
    return kind == idleTool || kind == rotateTool;
}

// Slow motion, such as a scale of 0.1, still counts as running.
bool CameraMovementForPhone::timeStopped() const { return scene().timeScale() == 0; }

}  // namespace ka
