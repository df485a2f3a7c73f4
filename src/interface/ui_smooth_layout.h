#pragma once
// A panel whose share of its layout group grows and shrinks.
#include <glm/vec2.hpp>

#include "platform/scene/object.h"

namespace ka {

class Animator;
class LayoutElement;

/// Animates the flexible width and height of `element` between their home values (taken when it first starts) and
/// those plus `targetPos`, on real time with the root of the smooth step, stepping every frame until the goal is
/// reached; the layout group then gives the element its new share of the room. With `deactivate` and
/// `deactivateOnClose`, `deactivatedObject` is shown exactly while the values differ from home.
class UISmoothLayout : public Component {
public:
    Ref<LayoutElement> element;
    Ref<Object> deactivatedObject;
    Ref<Animator> animator;
    glm::vec2 targetPos{0};
    glm::vec2 target{0};
    glm::vec2 startPos{0};
    glm::vec2 startValue{0};  // "start": the values when the current change began
    float timeStartedLerping = 0;
    float lerpTime = 0;
    bool deactivate = false;
    bool deactivateOnClose = false;
    bool customLerpSpeed = false;

    static void describe(Describe<UISmoothLayout>& d);
    void start();
    void update();

    void Open();
    void Close();
    void Toggle();

private:
    glm::vec2 current() const;
    void begin(glm::vec2 goal);
    bool toggle_ = true;
    bool started_ = false;
};

}  // namespace ka
