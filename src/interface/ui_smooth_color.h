#pragma once
// A panel whose image fades between two colours.
#include <glm/vec4.hpp>

#include "platform/scene/object.h"

namespace ka {

class Animator;
class UiImage;

/// Fades the image on its own object between its home colour (the colour it has when it first starts) and
/// `targetColor`, on real time, stepping every frame until the goal is reached. With `deactivate` and
/// `deactivateOnClose`, `deactivatedObject` is shown exactly while the colour differs from home, from 0.02 s after
/// start, so it is hidden whenever the panel is fully closed.
class UISmoothColor : public Component {
public:
    Ref<Object> deactivatedObject;
    Ref<Animator> animator;
    glm::vec4 targetColor{1};
    glm::vec4 startColor{1};
    glm::vec4 target{1};
    glm::vec4 startValue{1};  // "start": the colour when the current fade began
    float timeStartedLerping = 0;
    bool deactivateOnClose = false;
    float lerpTime = 0;
    bool customLerpSpeed = false;
    bool deactivate = false;

    static void describe(Describe<UISmoothColor>& d);
    void start();
    void update();

    void Open();
    void Close();
    void Toggle();

private:
    void begin(glm::vec4 goal);
    Ref<UiImage> image_;
    bool toggle_ = true;
    bool started_ = false;
};

}  // namespace ka
