/*
 * Drives one mixer parameter from the main camera's size on each update, and sets it back to fully
 * open on destruction so that the muffling does not outlast the component.
 */
#include "world/camera_sound_effect.h"

#include <algorithm>

#include "platform/audio/audio_mixer.h"
#include "platform/scene/object.h"
#include "world/global_setting.h"

namespace ka {

void CameraSoundEffect::describe(Describe<CameraSoundEffect>& d) {
    d.field("parameter", &CameraSoundEffect::parameter);
}

float CameraSoundEffect::cutoffFor(float cameraSize) {
    // Dividing by zero is avoided, and a negative size would otherwise clamp to 0 Hz, which is
    // full muffling.
    if (cameraSize <= 0) return openLowpassHz;
    return std::clamp(1 / cameraSize, 0.0f, 1.0f) * openLowpassHz;
}

void CameraSoundEffect::start() { mainCamera = GlobalSetting::mainCamera ? GlobalSetting::mainCamera : get<Camera>(); }

void CameraSoundEffect::update() {
    if (!mainCamera) mainCamera = get<Camera>();
    if (mainCamera) audioMixer().setParameter(parameter, cutoffFor(mainCamera->size));
}

void CameraSoundEffect::onDestroy() { audioMixer().setParameter(parameter, openLowpassHz); }

}  // namespace ka
