/*
 * Glides the scene's time scale to a target. The operations only record a start time, a start
 * scale and a goal through easeTo(); update() then writes the eased scale each frame until the
 * scene's scale equals the goal. An open advertisement overrides the result with zero.
 */
#include "control/slow_motion.h"

#include "interface/ads_manager.h"
#include "interface/settings_data.h"
#include "platform/core/math.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/ui/slider.h"
#include "world/global_setting.h"

namespace ka {

void SlowMotion::describe(Describe<SlowMotion>& d) {
    d.field("slowMotionScale", &SlowMotion::slowMotionScale)
        .field("fastMotionScale", &SlowMotion::fastMotionScale)
        .field("timeStartedLerping", &SlowMotion::timeStartedLerping)
        .field("lerpTime", &SlowMotion::lerpTime)
        .field("slider", &SlowMotion::slider)
        .field("target", &SlowMotion::target)
        .field("start", &SlowMotion::startScale)
        .field("mainCamera", &SlowMotion::mainCamera)
        .field("settingsData", &SlowMotion::settingsData)
        .field("adsManager", &SlowMotion::adsManager)
        .method("ToggleSlow", &SlowMotion::ToggleSlow)
        .method("setScale", &SlowMotion::setScale)
        .method("Fast", &SlowMotion::Fast)
        .method("Play", &SlowMotion::Play)
        .method("Pause", &SlowMotion::Pause)
        .method("Toggle", &SlowMotion::Toggle)
        .method("easedScale", &SlowMotion::easedScale);
}

void SlowMotion::start() {
    mainCamera = GlobalSetting::mainCamera;
    settingsData = GlobalSetting::settings;
    if (mainCamera) adsManager = mainCamera->object().get<AdsManager>();
}

void SlowMotion::update() {
    if (settingsData) slowMotionScale = settingsData->slowMotionScale;
    if (slider) slider->setValueWithoutNotify(scene().timeScale());
    // The exact comparison can end the ease because easedScale() returns `target` itself once the
    // time is up.
    if (scene().timeScale() != target) scene().setTimeScale(easedScale());
    // When the advertisement closes, the line above takes the scale back to the ease.
    if (adsManager && adsManager->paused) scene().setTimeScale(0);
}

void SlowMotion::ToggleSlow() { easeTo(target == slowMotionScale ? 1.0f : slowMotionScale); }

void SlowMotion::setScale(float scale) { easeTo(scale); }

// A pause wins over fast motion: while the goal is 0 it stays 0.
void SlowMotion::Fast() { easeTo(target == 0 ? target : fastMotionScale); }

void SlowMotion::Play() { easeTo(1); }

void SlowMotion::Pause() { easeTo(0); }

void SlowMotion::Toggle() { easeTo(target == 0 ? 1.0f : 0.0f); }

// From 1 to 0.1, halfway through `lerpTime`, the curve gives 0.5 and the scale is 0.55. A
// `lerpTime` of zero or less jumps straight to the target instead of dividing by it.
float SlowMotion::easedScale() const {
    const float elapsed = float(time().unscaledTime) - timeStartedLerping;
    const float u = lerpTime > 0 ? elapsed / lerpTime : 1.0f;
    if (u >= 1) return target;
    return startScale + (target - startScale) * smoothStep01(u);
}

// Play() during a pause that has reached 0.4 eases from 0.4, so the speed does not jump.
void SlowMotion::easeTo(float scale) {
    timeStartedLerping = float(time().unscaledTime);
    startScale = scene().timeScale();
    target = scale;
}

}  // namespace ka
