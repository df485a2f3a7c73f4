#pragma once
// The colour pop-up: the colour editor in a window that grows in, hands back the chosen colour and shrinks away.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/event.h"
#include "platform/scene/object.h"

namespace ka {

class ColorPreview;

/// Grows from nothing to `targetScale` over `lerpTime` of real time when it first starts (so it opens while the game
/// is paused), follows its editor's colour every frame, raises `onApply` with it on Apply, and on Close plays the
/// interface click, shrinks to nothing and destroys itself.
class ColorPicker : public Component {
public:
    Event<glm::vec4> onApply;
    Ref<ColorPreview> preview;
    glm::vec4 color{1};
    float lerpTime = 0.3f;
    glm::vec3 startScale{0};
    glm::vec3 targetScale{1};
    float timeStartedLerping = 0;
    bool isClosing = false;

    static void describe(Describe<ColorPicker>& d);
    void start();
    void update();
    /// Shows a colour (0 to 1 a channel) in the editor, as the colour to start from.
    void setColor(glm::vec4 c);
    void Apply();
    void Close();
};

}  // namespace ka
