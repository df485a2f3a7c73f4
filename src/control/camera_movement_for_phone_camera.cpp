// The camera side of the touch controller: panning, pinch zoom, following, the pan limits, the shake and the point
// preview beside the finger.
#include <cmath>
#include <string>

#include "control/camera_movement_for_phone.h"
#include "control/late_calls.h"
#include "control/slide_panel.h"
#include "interface/settings_data.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/rect.h"
#include "platform/ui/toggle.h"
#include "world/global_setting.h"

namespace ka {

namespace {
constexpr float halfTurnDegrees = 180;

/// A value of the settings store by name; the settings store (settings file) answers once it exists.
std::optional<float> setting(std::string_view name) {
    // An empty answer leaves the fallback to the caller: the scroll sensitivity stays as it is,
    // and camera shake counts as on.
    const SettingsData* store = GlobalSetting::settings.get();
    if (!store) return std::nullopt;
    return readNumber(*store, name);
}
}  // namespace

void CameraMovementForPhone::SetScrollSensitivity() {
    if (auto v = setting("ZoomSensitivity")) scrollSensitivity = *v;
}

bool CameraMovementForPhone::cameraShakeOn() const { return setting("CameraShake").value_or(1) > 0.5f; }

void CameraMovementForPhone::followPanel() {
    const SlidePanel panel(UnfollowMenu.get());
    if (follow) {
        // Checking the panel's state first keeps open() from being called again while it is open
        // or opening. If runFollow() finds its target gone it clears follow, and the panel closes
        // on the next frame.
        if (panel.closedOrClosing()) panel.open();
        runFollow();
    } else if (panel.openOrOpening()) {
        panel.close();
    }
}

void CameraMovementForPhone::runFollow() {
    const Object* target = followGO.get();
    if (!target || target->dying()) {
        follow = false;
        return;
    }
    Camera* cam = camera();
    if (!cam) return;
    Object& o = cam->object();
    const glm::vec3 goal(target->position2(), closestDepth);
    // The share of the remaining way covered in this frame: 0.5 at a deltaTime of 0.01 s, and the
    // whole way from 0.02 s up. The clamp keeps a slow frame from overshooting the target.
    const float share = glm::clamp(followRate * time().deltaTime, 0.0f, 1.0f);
    o.setPosition(glm::mix(o.position(), goal, share));
}

void CameraMovementForPhone::pan(glm::vec2 touchScreen) {
    Camera* cam = camera();
    if (!cam) return;
    Object& o = cam->object();
    // mousePos is the world point that was under the finger. If it was x = 5 and the finger is now
    // over x = 4, the camera moves by +1 and 5 is under the finger again.
    const glm::vec3 shift = mousePos - worldPoint(touchScreen);
    o.setPosition(o.position() + glm::vec3(shift.x, shift.y, 0));
}

void CameraMovementForPhone::pinchZoom(const std::vector<Touch>& touches) {
    Camera* cam = camera();
    if (!canZoom || !cam || touches.size() < 2) return;
    const glm::vec2 p0 = touches[0].position, p1 = touches[1].position;
    // Subtracting the deltas gives the fingers' distance before this frame's movement. Spreading
    // from 200 to 300 pixels at sensitivity 0.1 changes the size by -100 * 0.1 / 1000 = -0.01,
    // which zooms in.
    const float before = glm::length((p0 - touches[0].delta) - (p1 - touches[1].delta));
    const float now = glm::length(p0 - p1);
    cam->size = glm::clamp(cam->size + (before - now) * scrollSensitivity / pinchDivisor, minZoom, maxZoom);
    const float range = maxZoom - minZoom;
    // Runs from 0 to 1 because the size has just been clamped, and moves the depth from -10 to
    // -20. With limits 0.5 and 10, size 5.25 gives 0.5 and depth -15. Equal limits give 0 instead
    // of a division by zero.
    const float farness = range > 0 ? (cam->size - minZoom) / range : 0;
    Object& o = cam->object();
    o.setPosition(glm::vec3(o.position().x, o.position().y, closestDepth - depthRange * farness));
}

void CameraMovementForPhone::clampCamera() {
    Camera* cam = camera();
    if (!cam) return;
    Object& o = cam->object();
    const float s = cam->size;
    const glm::vec3 p = o.position();
    // The lower limit wins, so the camera never shows below minus its size even when the upper limit is lower.
    const glm::vec3 clamped(std::max(-s, std::min(p.x, maxPos.x)), std::max(-s, std::min(p.y, maxPos.y)), p.z);
    if (clamped != p) o.setPosition(clamped);
}

void CameraMovementForPhone::step() {
    Camera* cam = camera();
    if (!(shakeIntensity > 0) || !cameraShakeOn() || !cam) {
        shakeIntensity = 0;
        return;
    }
    Object& o = cam->object();
    // shakePos is the part of the last jolt still applied to the camera. An offset of 0.4 is
    // halved for six steps, to 0.00625, and then a new jolt is drawn.
    if (glm::length(shakePos) < shakeSettled) {
        const float a = random().range(-halfTurnDegrees, halfTurnDegrees);
        const float b = random().range(-halfTurnDegrees, halfTurnDegrees);
        shakePos = glm::vec3(std::cos(a) * shakeIntensity, std::sin(b) * shakeIntensity, 0);
        o.setPosition(o.position() + shakePos);
    } else {
        // The camera and shakePos have to change by the same amount, or the camera would drift
        // away from where it was.
        o.setPosition(o.position() - shakePos * 0.5f);
        shakePos *= 0.5f;
    }
    // An intensity of 0.5 lasts about 50 steps.
    shakeIntensity -= shakeDecayPerStep;
}

void CameraMovementForPhone::hidePointPreview() {
    if (Rect* frame = pointPreview.get()) frame->object().setActive(false);
    if (Camera* preview = pointCamera.get()) preview->object().setActive(false);
}

void CameraMovementForPhone::pointPreviewStep(const Touch& touch) {
    if (!previewToggle || !previewToggle->isOn()) return;
    if (Camera* preview = pointCamera.get()) {
        Object& o = preview->object();
        o.setActive(true);
        const glm::vec3 at = worldPoint(touch.position);
        o.setPosition(glm::vec3(at.x, at.y, o.position().z));
    }
    logInfo("(" + std::to_string(touch.position.x) + ", " + std::to_string(touch.position.y) + ")");
    Rect* frame = pointPreview.get();
    if (!frame) return;
    Object& o = frame->object();
    o.setActive(true);
    const glm::vec2 screen(Camera::screenSize);
    const float depth = o.position().z;
    o.setPosition(glm::vec3(touch.position.x, touch.position.y + previewRise * screen.y, depth));
    const Rect* canvasRect = o.parentPtr() ? o.parentPtr()->get<Rect>().get() : nullptr;
    const glm::vec2 canvasSize = canvasRect ? canvasRect->size() : screen;
    // The furthest the frame's centre may be from the canvas centre with the frame still fully
    // inside.
    const glm::vec2 half = (canvasSize - frame->size()) * 0.5f;
    // Read after the move above, since it tests the raised place. On a 1080 high canvas matching
    // the screen, a 200 high frame has a limit of 440; a finger at y = 800 raises it to 1070, 530
    // above the centre, so it goes beside the finger instead.
    if (frame->anchoredPosition().y > half.y)
        o.setPosition(glm::vec3(touch.position.x + previewAside * screen.x, touch.position.y, depth));
    frame->setAnchoredPosition(glm::clamp(frame->anchoredPosition(), -half, half));
}

}  // namespace ka
