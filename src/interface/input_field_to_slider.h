#pragma once
// A number typed into a field, sent to its slider.
#include <glm/vec2.hpp>

#include "platform/scene/object.h"

namespace ka {

class Slider;

/// When the player finishes typing a number in the field, clamps it to `minMax`, writes the clamped number back into
/// the field and sets the slider to it. Text that is no number changes nothing.
class InputFieldToSlider : public Component {
public:
    Ref<Object> inputField;
    Ref<Slider> slider;
    glm::vec2 minMax{0, 1};
    bool applyOnStart = true;

    static void describe(Describe<InputFieldToSlider>& d);
    void start();
    void Apply();
};

}  // namespace ka
