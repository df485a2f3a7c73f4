/*
 * Turns the interface-scale setting into a canvas reference resolution, recomputed each frame so
 * that a changed setting shows at once.
 */
#include "interface/ui_scaler.h"

#include "interface/settings_data.h"
#include "platform/ui/canvas.h"
#include "world/global_setting.h"

namespace ka {

namespace {
constexpr float aspectWidth = 16, aspectHeight = 9;
constexpr float smallestStep = 1;  // the resolution never reaches 0, whatever the file says
}  // namespace

void UIScaler::describe(Describe<UIScaler>& d) {
    d.field("canvasScaler", &UIScaler::canvasScaler);
    d.field("defResolusion", &UIScaler::defResolusion);
}

void UIScaler::start() { canvasScaler = get<Canvas>(); }

glm::vec2 UIScaler::resolutionFor(float uiScale) const {
    // With defResolusion 170, a scale of 50 gives step 120 and 1920 × 1080; a scale of 170 or more
    // is held at step 1, giving 16 × 9.
    const float step = std::max(float(defResolusion) - uiScale, smallestStep);
    return {step * aspectWidth, step * aspectHeight};
}

void UIScaler::update() {
    if (!canvasScaler || !GlobalSetting::settings) return;
    canvasScaler->referenceResolution = resolutionFor(GlobalSetting::settings->UIScale);
}

}  // namespace ka
