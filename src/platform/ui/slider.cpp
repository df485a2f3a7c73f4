/*
 * Maps a number in a range to a position along a track and back. A finger's screen position
 * becomes a fraction of the slider's Rect, then a value for setValue, which constrains it, redraws
 * and notifies. The fill and handle are placed by anchors, so they follow the track when it is
 * resized.
 */
#include "platform/ui/slider.h"

#include <cmath>

#include "platform/core/math.h"
#include "platform/scene/object.h"
#include "platform/ui/canvas.h"

namespace ka {

void Slider::describe(Describe<Slider>& d) {
    describeSelectable(d);
    d.field("fill", &Slider::fill);
    d.field("handle", &Slider::handle);
    d.field("onValueChanged", &Slider::onValueChanged);
    d.property("minValue", &Slider::minValue, &Slider::setMinValue);
    d.property("maxValue", &Slider::maxValue, &Slider::setMaxValue);
    d.property("wholeNumbers", &Slider::wholeNumbers, &Slider::setWholeNumbers);
    d.property("value", &Slider::value, &Slider::setValue);
    d.method("setValueWithoutNotify", &Slider::setValueWithoutNotify);
}

void Slider::start() { show(); }

float Slider::constrained(float v) const {
    // NaN and infinities fall back to the minimum.
    if (!std::isfinite(v)) v = min_;
    // The limits are sorted first, as minValue may be above maxValue.
    v = clampLowFirst(v, std::min(min_, max_), std::max(min_, max_));
    return whole_ ? std::round(v) : v;
}

void Slider::setValue(float v) {
    v = constrained(v);
    if (v == value_) return;
    value_ = v;
    show();
    changed.raise(value_);
    if (awoken()) onValueChanged.invoke(Value(value_));  // not while a template is being read
}

void Slider::setValueWithoutNotify(float v) {
    value_ = constrained(v);
    show();
}

void Slider::setMinValue(float v) {
    if (!std::isfinite(v) || v == min_) return;
    min_ = v;
    setValue(value_);
    // setValue returns early when the value still fits, yet its fraction has changed: 5 of 0 to 10
    // sits at 0.5, but at 0.25 once the maximum is 20.
    show();
}
void Slider::setMaxValue(float v) {
    if (!std::isfinite(v) || v == max_) return;
    max_ = v;
    setValue(value_);
    show();
}
void Slider::setWholeNumbers(bool whole) {
    if (whole == whole_) return;
    whole_ = whole;
    setValue(value_);
}

// Equal limits would divide by zero, so the handle rests at the left.
float Slider::normalizedValue() const { return max_ == min_ ? 0.0f : clamp01((value_ - min_) / (max_ - min_)); }

void Slider::show() {
    const float t = normalizedValue();
    if (Rect* f = fill.get()) f->setAnchors({0, 0}, {t, 1});
    if (Rect* h = handle.get()) h->setAnchors({t, 0}, {t, 1});
}

void Slider::setFromScreen(glm::vec2 screen) {
    auto rect = get<Rect>();
    auto canvas = getInParent<Canvas>();
    if (!rect || !canvas) return;
    const glm::vec2 world = glm::vec2(glm::inverse(canvas->toScreen()) * glm::vec3(screen, 1));
    // A quarter along a range of 0 to 8 gives 2; past either edge the value stays at the limit.
    setValue(min_ + (max_ - min_) * clamp01(rect->normalizedPoint(world).x));
}

void Slider::pointerDown(const PointerEvent& e) {
    // The base class counts the finger even when the slider is not usable, so the later release
    // matches.
    Selectable::pointerDown(e);
    if (usable()) setFromScreen(e.position);
}

void Slider::drag(const PointerEvent& e) {
    if (usable()) setFromScreen(e.position);
}

}  // namespace ka
