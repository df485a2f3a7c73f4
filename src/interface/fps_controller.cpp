/*
 * Keeps a running average of the unscaled frame time and writes its reciprocal, rounded up, into
 * up to two labels each frame.
 */
#include "interface/fps_controller.h"

#include <cmath>
#include <string>

#include "platform/ui/ui_text.h"

namespace ka {

void FPSController::describe(Describe<FPSController>& d) {
    d.field("fpsText", &FPSController::fpsText);
    d.field("fpsText2", &FPSController::fpsText2);
    d.field("limit", &FPSController::limit);
    d.field("deltaTime", &FPSController::deltaTime);
    d.field("VSync", &FPSController::VSync);
}

int FPSController::framesPerSecond() const { return deltaTime > 0 ? int(std::ceil(1 / deltaTime)) : 0; }

void FPSController::update() {
    // Each frame closes a tenth of the gap: from 0, a first frame of 0.02 s gives 0.002 s, so the
    // figure starts near 500 and settles towards 50.
    deltaTime += (time().unscaledDeltaTime - deltaTime) * smoothing;
    const std::string text = std::to_string(framesPerSecond());
    if (fpsText) fpsText->text = text;
    if (fpsText2) fpsText2->text = text;
}

}  // namespace ka
