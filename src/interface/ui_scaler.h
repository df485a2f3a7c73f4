#pragma once
// The interface-scale setting applied to a canvas.
#include "platform/scene/object.h"

namespace ka {

class Canvas;

/// Each frame sets its canvas's reference resolution to ((`defResolusion` − UIScale) × 16, (`defResolusion` −
/// UIScale) × 9), UIScale being the player's setting, so a larger setting makes the interface larger.
class UIScaler : public Component {
public:
    Ref<Canvas> canvasScaler;
    int defResolusion = 170;

    static void describe(Describe<UIScaler>& d);
    void start();
    void update();

    /// The reference resolution for an interface-scale setting.
    glm::vec2 resolutionFor(float uiScale) const;
};

}  // namespace ka
