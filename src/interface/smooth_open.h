#pragma once
// A panel that grows and shrinks.
#include <glm/vec2.hpp>

#include "platform/scene/object.h"

namespace ka {

class Animator;
class Rect;

/// Animates a rectangle's size (relative to its anchors) between the size it was created with and that size plus
/// `targetSize`, on real time with the plain smooth step, stepping every frame until the goal is reached. With
/// `deactivate` and `deactivateOnClose`, `deactivatedObject` is shown exactly while the size differs from home.
class SmoothOpen : public Component {
public:
    Ref<Object> deactivatedObject;
    bool deactivate = false;
    bool deactivateOnClose = false;
    glm::vec2 targetSize{0};
    glm::vec2 target{0};
    glm::vec2 startSize{0};
    glm::vec2 startValue{0};  // "start": the size when the current change began
    float timeStartedLerping = 0;
    float lerpTime = 0;
    Ref<Animator> animator;
    Ref<Rect> rectTransform;
    bool customLerpSpeed = false;

    static void describe(Describe<SmoothOpen>& d);
    void awake();
    void update();

    void Open();
    void Close();
    void Toggle();

private:
    void begin(glm::vec2 goal);
    bool toggle_ = true;
    bool started_ = false;
};

}  // namespace ka
