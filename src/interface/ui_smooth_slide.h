#pragma once
// A panel that slides between its home position and an open one.
#include <vector>

#include <glm/vec2.hpp>

#include "platform/scene/object.h"

namespace ka {

class Animator;
class Rect;

/// Slides an interface rectangle between its home position (where it is when it first starts) and home plus
/// `targetPos`, on real time, so that menus move while the game is paused. Other code drives it through Open, Close
/// and Toggle, and reads `isMoving`; `hold` freezes it. A slide runs as a routine at the end of each frame and ends
/// when the panel reaches its goal or its time is up; a slide begun during another starts from where the panel is,
/// with a fresh time. With `deactivate`, the objects of `deactivateList` are hidden whenever the panel is home.
class UISmoothSlide : public Component {
public:
    Ref<Object> deactivatedObject;  // not read here
    glm::vec2 targetPos{0};
    glm::vec2 target{0};
    glm::vec2 startPos{0};
    glm::vec2 startValue{0};  // "start": the position when the current slide began
    float timeStartedLerping = 0;
    float lerpTime = 0;
    Ref<Animator> animator;
    Ref<Rect> rectTransform;
    bool customLerpSpeed = false;
    bool deactivate = false;
    std::vector<Ref<Object>> deactivateList;
    bool isMoving = false;
    bool hold = false;

    static void describe(Describe<UISmoothSlide>& d);
    void start();

    void Open();
    void Close();
    void Toggle();

    /// The slide time in use: `lerpTime` when customised, else the registry's menu time.
    float duration() const;

private:
    void begin(glm::vec2 goal);
    Routine slide();
    void takeHome();
    void showList(bool shown) const;
    bool toggle_ = true;
    bool homeTaken_ = false;
};

}  // namespace ka
