/*
 * Copies a slider's value one way into a number field, at start when asked and then on each change
 * notice from the slider. Both routes meet in the overload that takes a value.
 */
#include "interface/slider_to_input_field.h"

#include "interface/number_text.h"
#include "platform/ui/slider.h"

namespace ka {

void SliderToInputField::describe(Describe<SliderToInputField>& d) {
    d.field("inputField", &SliderToInputField::inputField);
    d.field("slider", &SliderToInputField::slider);
    d.field("applyOnStart", &SliderToInputField::applyOnStart);
    d.method("Apply", static_cast<void (SliderToInputField::*)()>(&SliderToInputField::Apply));
    d.method("Apply", static_cast<void (SliderToInputField::*)(float)>(&SliderToInputField::Apply));
}

void SliderToInputField::start() {
    if (applyOnStart) Apply();
    if (slider) key_ = slider->changed.subscribe([this](float v) { Apply(v); });
}

void SliderToInputField::onDestroy() {
    // The callback captures this component, so it must not outlive it. A zero key means nothing
    // was subscribed.
    if (slider && key_) slider->changed.unsubscribe(key_);
}

void SliderToInputField::Apply() {
    if (slider) Apply(slider->value());
}

void SliderToInputField::Apply(float value) {
    if (inputField) setTextOf(*inputField, fieldNumber(value));
}

}  // namespace ka
