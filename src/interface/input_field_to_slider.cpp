/*
 * Passes a number typed in a field on to a slider: Apply parses, clamps, writes back and then sets
 * the slider, and start runs the same path once if `applyOnStart` is set.
 */
#include "interface/input_field_to_slider.h"

#include <algorithm>

#include "interface/number_text.h"
#include "platform/ui/slider.h"

namespace ka {

void InputFieldToSlider::describe(Describe<InputFieldToSlider>& d) {
    d.field("inputField", &InputFieldToSlider::inputField);
    d.field("slider", &InputFieldToSlider::slider);
    d.field("minMax", &InputFieldToSlider::minMax);
    d.field("applyOnStart", &InputFieldToSlider::applyOnStart);
    d.method("Apply", &InputFieldToSlider::Apply);
}

void InputFieldToSlider::start() {
    if (applyOnStart) Apply();
}

void InputFieldToSlider::Apply() {
    if (!inputField) return;
    float value = 0;
    if (!parseFloat(textOf(*inputField), value)) return;
    // The bounds are put in order first because std::clamp is undefined when the low one exceeds
    // the high one; a `minMax` of (10, 0) still limits 12 to 10.
    value = std::clamp(value, std::min(minMax.x, minMax.y), std::max(minMax.x, minMax.y));
    setTextOf(*inputField, plainDecimal(value));
    if (slider) slider->setValue(value);
}

}  // namespace ka
