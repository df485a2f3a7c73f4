/*
 * Scales a pop-up between nothing and full size. Start and Close set the end scales and the start
 * time, and update eases between them.
 */
#include "interface/tutorial.h"

#include "interface/eased.h"
#include "platform/audio/audio_source.h"
#include "world/global_setting.h"

namespace ka {

void Tutorial::describe(Describe<Tutorial>& d) {
    d.field("lerpTime", &Tutorial::lerpTime);
    d.method("Close", &Tutorial::Close);
}

void Tutorial::start() {
    startScale_ = glm::vec3(0);
    targetScale_ = glm::vec3(1);
    timeStartedLerping_ = float(time().unscaledTime);
    object().setLocalScale(glm::vec3(0));
}

void Tutorial::update() {
    const double now = time().unscaledTime;
    // Once the time is up the fraction is exactly 1, so the scale lands on its target.
    const float f =
        easeOver(now, timeStartedLerping_, lerpTime) ? 1 : smoothFraction(now, timeStartedLerping_, lerpTime);
    const glm::vec3 scale = startScale_ + (targetScale_ - startScale_) * f;
    object().setLocalScale(scale);
    // The closing flag is needed because the opening also begins at zero scale.
    if (isClosing_ && nearlyEqual(scale, glm::vec3(0))) object().destroy();
}

void Tutorial::Close() {
    // A second Close must not restart the shrinking or repeat the click.
    if (isClosing_) return;
    if (auto& source = GlobalSetting::UISoundSource) source->PlayOneShot(source->clip, 1);
    timeStartedLerping_ = float(time().unscaledTime);
    startScale_ = object().localScale();
    targetScale_ = glm::vec3(0);
    isClosing_ = true;
}

}  // namespace ka
