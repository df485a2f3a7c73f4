#pragma once
// A label that shows a slider's value.
#include "platform/scene/object.h"

namespace ka {

class Slider;
class UiText;

/// Shows its slider's value, to the nearest hundredth, in the text label on its own object, every frame.
class TextApplier : public Component {
public:
    Ref<UiText> textMesh;
    Ref<Slider> slider;

    static void describe(Describe<TextApplier>& d);
    void start();
    void update();
    void SetValue(float value);
};

}  // namespace ka
