#pragma once
// A frame-rate label.
#include "platform/scene/object.h"

namespace ka {

class UiText;

/// Shows the frame rate, smoothed, in one or two labels. It is measured on real time, so it stays a number while
/// time is stopped or slowed.
class FPSController : public Component {
public:
    static constexpr float smoothing = 0.1f;  // share of each new frame time in the running average

    Ref<UiText> fpsText;
    Ref<UiText> fpsText2;
    int limit = 1000;  // a frame-rate cap for VSync; kept for content, as the platform sets no cap of its own
    float deltaTime = 0;
    bool VSync = false;

    static void describe(Describe<FPSController>& d);
    void update();

    /// The whole frames per second the label shows: 0 before the first frame.
    int framesPerSecond() const;
};

}  // namespace ka
