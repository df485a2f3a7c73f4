#pragma once
// A slider and the number field beside it, kept in step.
#include "platform/scene/object.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_field.h"

namespace ka {

/// Shows the slider's value in the field (with `decimals` places, or none for whole numbers) and, when the user
/// finishes typing a number, sets the slider to it (held to its range); a field left empty or unreadable shows
/// the slider's value again. Either way the slider raises its change event once.
class NumberFieldLink : public Component {
public:
    Ref<Slider> slider;
    Ref<TextField> field;
    int decimals = 0;

    static void describe(Describe<NumberFieldLink>& d);
    void start();
    void onDestroy();

    /// The value as the field writes it, without regard to locale.
    std::string format(float value) const;

private:
    void showValue();
    int sliderKey_ = 0, fieldKey_ = 0;
    Ref<Slider> subscribedSlider_;
    Ref<TextField> subscribedField_;
};

}  // namespace ka
