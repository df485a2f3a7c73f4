#pragma once
// The builder's properties tab: whether the edited object can be taken into a hand and where it is held (a marker
// dragged over it, or the point typed in), whether it glows and through which mask, whether it burns and whether it
// floats.
#include "platform/core/event.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/ui/pointer_events.h"

namespace ka {

class ImagePicker;
class Properties;
class TextField;
class Toggle;

/// The hold point's marker on the world canvas: a finger drags it, and each step of the drag tells its panel.
class GrabTransformPreview : public Component, public DragHandler {
public:
    Event<> onGrabTransformDrag;

    static void describe(Describe<GrabTransformPreview>& d);
    /// Moves the marker under the pointer, then tells the panel, so the hold point is where the marker is.
    void Drag(glm::vec2 screen);
    void drag(const PointerEvent& e) override { Drag(e.position); }
};

/// The hold-point panel. With the switch on the object can be taken and has a hold point of its own (a copy of
/// `grabTransform` under it, unless it has one) with a marker over it; switched off, both go and the object is its own
/// hold point again. The fields show the hold point in the object's space and take typed numbers; a field that holds
/// no number leaves the point where it was.
class AddGrabTransform : public Component {
public:
    Template grabTransformPreview;
    Template grabTransform;
    Ref<Toggle> toggle;
    Ref<TextField> inputFieldX, inputFieldY;
    Ref<Object> thisGrabTransformPreview;
    Ref<Object> thisGrabTransform;
    Ref<Properties> selectedProperties;

    static void describe(Describe<AddGrabTransform>& d);
    void start();
    void onDestroy();
    void OnToggleChanged();
    void AddGrabTransformPreview();
    void SetInputFields();
    void SetPreviewPositon();

private:
    Ref<Object> edited() const;
};

/// Whether the edited object can glow, and its glow mask from the gallery (its opaque pixels glow).
class AddGlowSettings : public Component {
public:
    Ref<Toggle> toggle;
    Ref<ImagePicker> imagePicker;
    Ref<Properties> selectedProperties;

    static void describe(Describe<AddGlowSettings>& d);
    void start();
    void OnValueChanged();
    void SetTexture();
};

/// Whether the edited object burns.
class CanBurn : public Component {
public:
    Ref<Toggle> toggle;
    Ref<Properties> selectedProperties;

    static void describe(Describe<CanBurn>& d);
    void start();
    void OnValueChanged();
};

/// Whether the edited object floats: it lies on the floating layer.
class CanFloat : public Component {
public:
    static constexpr int floatingLayer = 8;

    Ref<Toggle> toggle;

    static void describe(Describe<CanFloat>& d);
    void start();
    void OnValueChanged();
};

}  // namespace ka
