#pragma once
// The base of everything a canvas draws.
#include <glm/vec4.hpp>

#include "platform/scene/component.h"

namespace ka {

class Rect;
class UiPainter;

/// Something drawn inside its object's Rect: images and text. It is tinted by `color` and by the state of a control
/// that uses it (pressed, disabled). While `raycastTarget` is set, fingers hit it, and it hides the world and the
/// controls drawn before it from them.
class UiGraphic : public Component {
public:
    glm::vec4 color{1, 1, 1, 1};
    bool raycastTarget = true;

    /// The fields every graphic declares; each concrete graphic's describe starts with these.
    template <class D>
    static void describeGraphic(Describe<D>& d) {
        d.field("color", &UiGraphic::color);
        d.field("raycastTarget", &UiGraphic::raycastTarget);
    }

    /// Adds its quads; called in hierarchy order while its object is active and it is enabled.
    virtual void paint(UiPainter& painter) const = 0;

    /// The tint a control puts on top of `color` (not stored: it follows the control's state).
    glm::vec4 stateTint{1, 1, 1, 1};
    glm::vec4 drawnColour() const { return color * stateTint; }
};

}  // namespace ka
