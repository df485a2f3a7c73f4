/*
 * Polls a slider each frame and writes its value as text into the label found at start. Without a
 * slider, the label changes only through direct SetValue calls.
 */
#include "interface/text_applier.h"

#include "interface/number_text.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_text.h"

namespace ka {

void TextApplier::describe(Describe<TextApplier>& d) {
    d.field("textMesh", &TextApplier::textMesh);
    d.field("slider", &TextApplier::slider);
    d.method("SetValue", &TextApplier::SetValue);
}

void TextApplier::start() { textMesh = get<UiText>(); }

void TextApplier::update() {
    if (slider) SetValue(slider->value());
}

void TextApplier::SetValue(float value) {
    if (textMesh) textMesh->text = hundredths(value);
}

}  // namespace ka
