/*
 * Keeps a slider and a text field in step through two subscriptions made in start(): a slider
 * change rewrites the field, and the end of an edit sets the slider. The field is written without
 * notification, so showing a value does not start another round.
 */
#include "platform/ui/number_field_link.h"

#include <algorithm>
#include <cmath>

#include "platform/core/value.h"

namespace ka {

void NumberFieldLink::describe(Describe<NumberFieldLink>& d) {
    d.field("slider", &NumberFieldLink::slider);
    d.field("field", &NumberFieldLink::field);
    d.field("decimals", &NumberFieldLink::decimals);
}

std::string NumberFieldLink::format(float value) const {
    const int places = std::clamp(decimals, 0, 6);
    // With 2 places, 1.237 becomes 123.7, rounds to 124 and is written from 1.24.
    const float scale = std::pow(10.0f, float(places));
    return formatFloat(std::round(value * scale) / scale);
}

void NumberFieldLink::start() {
    Slider* s = slider.get();
    TextField* f = field.get();
    if (!s || !f) return;
    // A content type other than Standard is kept as it was set.
    if (f->contentType == TextContent::Standard)
        f->contentType = decimals > 0 || !s->wholeNumbers() ? TextContent::Decimal : TextContent::Integer;
    // The callbacks hold a Ref rather than this, so they can tell when the link is gone.
    const Ref<NumberFieldLink> self = ref<NumberFieldLink>();
    sliderKey_ = s->changed.subscribe([self](float) {
        if (NumberFieldLink* link = self.get()) link->showValue();
    });
    fieldKey_ = f->endEdit.subscribe([self](const std::string& text) {
        NumberFieldLink* link = self.get();
        Slider* target = link ? link->slider.get() : nullptr;
        if (!target) return;
        float typed = 0;
        if (parseFloat(text, typed)) target->setValue(typed);
        link->showValue();  // held to the slider's range and steps
    });
    // The public references can be pointed elsewhere later; onDestroy must unsubscribe from the
    // objects the keys came from.
    subscribedSlider_ = slider;
    subscribedField_ = field;
    showValue();
}

void NumberFieldLink::onDestroy() {
    if (Slider* s = subscribedSlider_.get()) s->changed.unsubscribe(sliderKey_);
    if (TextField* f = subscribedField_.get()) f->endEdit.unsubscribe(fieldKey_);
}

void NumberFieldLink::showValue() {
    if (Slider* s = slider.get())
        if (TextField* f = field.get()) f->setTextWithoutNotify(format(s->value()));
}

}  // namespace ka
