#pragma once
// A pop-up window that grows in and shrinks away.
#include <glm/vec3.hpp>

#include "platform/scene/object.h"

namespace ka {

/// A pop-up that grows from nothing to full size over `lerpTime` of real time when it first starts, and on Close
/// plays the interface click, shrinks back to nothing and destroys its object.
class Tutorial : public Component {
public:
    float lerpTime = 0.3f;

    static void describe(Describe<Tutorial>& d);
    void start();
    void update();
    void Close();

    bool closing() const { return isClosing_; }

private:
    glm::vec3 startScale_{0};
    glm::vec3 targetScale_{1};
    float timeStartedLerping_ = 0;
    bool isClosing_ = false;
};

}  // namespace ka
