#pragma once
// A value chosen by sliding a handle along a track.
#include "platform/core/event.h"
#include "platform/ui/action_list.h"
#include "platform/ui/rect.h"
#include "platform/ui/selectable.h"

namespace ka {

/// A value between `minValue` and `maxValue` (whole numbers only, if asked), set by pressing or dragging along the
/// slider's own rectangle from left to right. The fill's right anchor and the handle's anchors follow the value.
/// Setting the value from code raises `changed` when the value changes; setValueWithoutNotify does not. Each finger
/// drags its own slider, so two sliders move at once under two fingers.
class Slider : public Selectable, public DragHandler {
public:
    Ref<Rect> fill;
    Ref<Rect> handle;
    Event<float> changed;
    ActionList onValueChanged;  // given the new value when the method takes one

    static void describe(Describe<Slider>& d);
    void start();

    float value() const { return value_; }
    void setValue(float value);
    void setValueWithoutNotify(float value);
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void setMinValue(float v);
    void setMaxValue(float v);
    bool wholeNumbers() const { return whole_; }
    void setWholeNumbers(bool whole);
    /// The value as a fraction of the range, 0..1.
    float normalizedValue() const;

    void pointerDown(const PointerEvent& e) override;
    void drag(const PointerEvent& e) override;

private:
    float constrained(float v) const;
    void setFromScreen(glm::vec2 screen);
    void show();

    float value_ = 0, min_ = 0, max_ = 1;
    bool whole_ = false;
};

}  // namespace ka
