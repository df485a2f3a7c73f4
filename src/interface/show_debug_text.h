#pragma once
// The message strip: one line of text that slides in for a few seconds.
#include <string>

#include <glm/vec4.hpp>

#include "platform/scene/object.h"

namespace ka {

class UISmoothSlide;
class UiText;

/// Slides one line of text into view for 4 s of real time. Every message starts its own closing wait, so a strip
/// closes 4 s after the first of several quick messages (the newer text shows for the rest of that time).
class ShowDebugText : public Component {
public:
    static constexpr double showSeconds = 4;  // real time

    Ref<UISmoothSlide> uiSmoothSlide;
    Ref<UiText> textMesh;
    glm::vec4 defaultColor{1};

    static void describe(Describe<ShowDebugText>& d);
    void start();
    void Log(std::string text);
    void Log(std::string text, glm::vec4 color);

private:
    void takeParts();
    Routine closeLater();
    bool partsTaken_ = false;
};

}  // namespace ka
