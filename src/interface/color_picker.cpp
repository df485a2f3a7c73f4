/*
 * Runs a colour window that scales in, tracks its editor and scales out. Opening and closing share
 * one animation in update, from startScale to targetScale since timeStartedLerping; start and
 * Close only set those values. Unscaled time drives it, so it moves at any time scale.
 */
#include "interface/color_picker.h"

#include <algorithm>
#include <cmath>

#include "interface/color_widgets.h"
#include "interface/eased.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/slider.h"
#include "world/global_setting.h"

namespace ka {

void ColorPicker::describe(Describe<ColorPicker>& d) {
    d.field("preview", &ColorPicker::preview);
    d.field("color", &ColorPicker::color);
    d.field("lerpTime", &ColorPicker::lerpTime);
    d.field("targetScale", &ColorPicker::targetScale);
    d.field("isClosing", &ColorPicker::isClosing);
    d.method("Apply", &ColorPicker::Apply);
    d.method("Close", &ColorPicker::Close);
}

void ColorPicker::start() {
    startScale = glm::vec3(0);
    timeStartedLerping = float(time().unscaledTime);
    object().setLocalScale(startScale);
}

void ColorPicker::update() {
    if (preview) color = glm::vec4(preview->color / 255.0f, 1);
    const double now = time().unscaledTime;
    // Once lerpTime has passed the fraction is exactly 1, so the scale lands on its target.
    const float f = easeOver(now, timeStartedLerping, lerpTime) ? 1 : smoothFraction(now, timeStartedLerping, lerpTime);
    const glm::vec3 scale = startScale + (targetScale - startScale) * f;
    object().setLocalScale(scale);
    // The scale is also zero when opening begins, so isClosing must be tested too.
    if (isClosing && nearlyEqual(scale, glm::vec3(0))) object().destroy();
}

void ColorPicker::setColor(glm::vec4 c) {
    color = c;
    if (!preview) return;
    auto channel = [](float v) { return std::round(std::clamp(v, 0.0f, 1.0f) * 255); };
    preview->color = {channel(c.r), channel(c.g), channel(c.b)};
    // The sliders have to move as well, since the preview takes its colour from them every frame.
    if (preview->redSlider) preview->redSlider->setValue(preview->color.r);
    if (preview->greenSlider) preview->greenSlider->setValue(preview->color.g);
    if (preview->blueSlider) preview->blueSlider->setValue(preview->color.b);
}

void ColorPicker::Apply() {
    if (isClosing) return;
    onApply.raise(color);
    Close();
}

void ColorPicker::Close() {
    if (isClosing) return;
    if (auto& source = GlobalSetting::UISoundSource) source->PlayOneShot(source->clip, 1);
    timeStartedLerping = float(time().unscaledTime);
    // Starting from the current scale avoids a jump when closed halfway through opening.
    startScale = object().localScale();
    targetScale = glm::vec3(0);
    isClosing = true;
}

}  // namespace ka
