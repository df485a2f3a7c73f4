/*
 * Connects the properties panels to the edited object's Properties and, for floating, to its
 * layer. Each panel loads its switch in start without raising a change, and its change method then
 * writes the switch back. The hold point is the involved part: a marker on the world canvas, a
 * hold-point object and two text fields must agree. SetInputFields carries the marker's place to
 * the hold point and the fields, while SetPreviewPositon carries typed numbers to the hold point
 * and the marker. Except for CanFloat, the panels keep the Properties found in start, so a later
 * change of selection does not redirect them.
 */
#include "mods/builder/look_properties.h"

#include <cmath>

#include "interface/number_text.h"
#include "mods/builder/look_picture.h"
#include "mods/builder/mod_menu_global_settings.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/text_field.h"
#include "platform/ui/toggle.h"
#include "world/global_setting.h"
#include "world/properties.h"

namespace ka {

namespace {

/// A coordinate as its field shows it: to a ten-thousandth of a unit, so a dragged point reads cleanly.
std::string coordinate(float v) { return plainDecimal(std::round(double(v) * 10000) / 10000); }

// Only the object itself is searched, unlike editedSpriteRenderer, which also looks at children.
// An empty result leaves the panels without anything to write to.
Ref<Properties> editedProperties() {
    const Ref<Object>& edited = ModMenuGlobalSettings::selectedObject;
    if (!edited || edited->destroyed()) return {};
    return edited->get<Properties>();
}

}  // namespace

void GrabTransformPreview::describe(Describe<GrabTransformPreview>& d) {
    d.method("Drag", &GrabTransformPreview::Drag);
}

void GrabTransformPreview::Drag(glm::vec2 screen) {
    // The move comes before the event because listeners read the marker's position. Without a
    // camera the marker stays put, yet they are still told.
    if (const auto& camera = GlobalSetting::mainCamera) object().setPosition(camera->screenToWorld(screen));
    if (!onGrabTransformDrag.empty()) onGrabTransformDrag.raise();
}

// ---- the hold point ----

void AddGrabTransform::describe(Describe<AddGrabTransform>& d) {
    d.field("grabTransformPreview", &AddGrabTransform::grabTransformPreview);
    d.field("grabTransform", &AddGrabTransform::grabTransform);
    d.field("toggle", &AddGrabTransform::toggle);
    d.field("inputFieldX", &AddGrabTransform::inputFieldX);
    d.field("inputFieldY", &AddGrabTransform::inputFieldY);
    d.field("thisGrabTransformPreview", &AddGrabTransform::thisGrabTransformPreview);
    d.field("thisGrabTransform", &AddGrabTransform::thisGrabTransform);
    d.field("selectedProperties", &AddGrabTransform::selectedProperties);
    d.method("OnToggleChanged", &AddGrabTransform::OnToggleChanged);
    d.method("AddGrabTransformPreview", &AddGrabTransform::AddGrabTransformPreview);
    d.method("SetInputFields", &AddGrabTransform::SetInputFields);
    d.method("SetPreviewPositon", &AddGrabTransform::SetPreviewPositon);
}

// The object comes from the stored Properties and not from the current selection, so the switch,
// the marker and the fields keep working on one and the same object.
Ref<Object> AddGrabTransform::edited() const {
    return selectedProperties ? selectedProperties->objectRef() : Ref<Object>{};
}

void AddGrabTransform::start() {
    selectedProperties = editedProperties();
    if (!selectedProperties) return;
    if (toggle) toggle->setIsOnWithoutNotify(selectedProperties->canBeTaken);
    // The switch was set silently, so OnToggleChanged does not run and the marker has to be made
    // here.
    if (selectedProperties->canBeTaken && !thisGrabTransformPreview) AddGrabTransformPreview();
}

void AddGrabTransform::onDestroy() {
    // The marker is a child of the world canvas, not of this panel, so it has to be destroyed
    // explicitly. The hold point stays, as it belongs to the edited object.
    if (thisGrabTransformPreview) thisGrabTransformPreview->destroy();
}

void AddGrabTransform::AddGrabTransformPreview() {
    const Ref<Object> object = edited();
    if (!object || !grabTransformPreview) return;
    Object& marker = scene().instantiate(*grabTransformPreview.object, ModMenuGlobalSettings::worldCanvas);
    thisGrabTransformPreview = marker.ref();
    const Ref<Object>& held = selectedProperties->grabTransform;
    // No reference, a destroyed one, or the object itself all mean there is no separate hold point
    // yet. The last is the state OnToggleChanged leaves behind when switched off.
    if (!held || held == object || held->destroyed()) {
        if (!grabTransform) return;
        thisGrabTransform = scene().instantiate(*grabTransform.object, object).ref();
        thisGrabTransform->setLocalPosition({0, 0, 0});
    } else {
        thisGrabTransform = held;
    }
    // The marker must lie over the hold point before SetInputFields runs, because that method
    // moves the hold point to the marker. In the other order an existing hold point would jump to
    // where the marker was created. The marker keeps its own depth.
    marker.setPosition(glm::vec3(thisGrabTransform->position2(), marker.position().z));
    SetInputFields();
    if (auto drag = marker.get<GrabTransformPreview>()) {
        drag->onGrabTransformDrag.subscribe([self = ref<AddGrabTransform>()] {
            if (self) self->SetInputFields();
        });
    }
    selectedProperties->grabTransform = thisGrabTransform;
    // Reading the fields back settles the hold point on the rounded numbers they show: a local x
    // of 0.123456 is shown as 0.1235 and becomes 0.1235.
    SetPreviewPositon();
}

void AddGrabTransform::OnToggleChanged() {
    if (!selectedProperties || !toggle) return;
    const bool on = toggle->isOn();
    selectedProperties->canBeTaken = on;
    // Without a marker, switching on builds everything and switching off has nothing more to
    // remove.
    if (!thisGrabTransformPreview) {
        if (on) AddGrabTransformPreview();
        return;
    }
    if (on) return;
    thisGrabTransformPreview->destroy();
    thisGrabTransformPreview = {};
    // The comparison makes sure that the edited object itself is never destroyed as its own hold
    // point.
    if (thisGrabTransform && thisGrabTransform != edited()) thisGrabTransform->destroy();
    thisGrabTransform = {};
    selectedProperties->grabTransform = edited();
}

// This moves the hold point as well as filling the fields. Marker and hold point meet in world
// space, while the fields show local space: for an unrotated, unscaled object at (2, 1), a marker
// at (2.5, 1) gives 0.5 and 0.
void AddGrabTransform::SetInputFields() {
    const Ref<Object> object = edited();
    if (!thisGrabTransform || !thisGrabTransformPreview || !object) return;
    const glm::vec3 at = thisGrabTransform->position();
    thisGrabTransform->setPosition(glm::vec3(thisGrabTransformPreview->position2(), at.z));
    const glm::vec2 local = glm::vec2(thisGrabTransform->localPosition());
    if (inputFieldX) inputFieldX->setTextWithoutNotify(coordinate(local.x));
    if (inputFieldY) inputFieldY->setTextWithoutNotify(coordinate(local.y));
}

void AddGrabTransform::SetPreviewPositon() {
    if (!thisGrabTransform || !inputFieldX || !inputFieldY) return;
    // An empty field is taken as typing in progress, so nothing moves and the field is not filled
    // in under the player.
    if (inputFieldX->text().empty() || inputFieldY->text().empty()) return;
    glm::vec3 local = thisGrabTransform->localPosition();
    float x = 0, y = 0;
    // Each axis starts from its present value and changes only if its text parses. With the point
    // at (0.2, 0), "abc" and "0.5" give (0.2, 0.5), and the first field goes back to 0.2.
    if (parseFloat(inputFieldX->text(), x)) local.x = x;
    if (parseFloat(inputFieldY->text(), y)) local.y = y;
    thisGrabTransform->setLocalPosition(local);
    if (thisGrabTransformPreview) {
        thisGrabTransformPreview->setPosition(
            glm::vec3(thisGrabTransform->position2(), thisGrabTransformPreview->position().z));
    }
    // A field that held no number shows the point it kept.
    inputFieldX->setTextWithoutNotify(coordinate(local.x));
    inputFieldY->setTextWithoutNotify(coordinate(local.y));
}

// ---- glow, burning, floating ----

void AddGlowSettings::describe(Describe<AddGlowSettings>& d) {
    d.field("toggle", &AddGlowSettings::toggle);
    d.field("imagePicker", &AddGlowSettings::imagePicker);
    d.field("selectedProperties", &AddGlowSettings::selectedProperties);
    d.method("OnValueChanged", &AddGlowSettings::OnValueChanged);
    d.method("SetTexture", &AddGlowSettings::SetTexture);
}

void AddGlowSettings::start() {
    selectedProperties = editedProperties();
    if (toggle && selectedProperties && selectedProperties->canGlow) toggle->setIsOnWithoutNotify(true);
    if (imagePicker) {
        imagePicker->OnImageChange.subscribe([self = ref<AddGlowSettings>()] {
            if (self) self->SetTexture();
        });
    }
}

void AddGlowSettings::OnValueChanged() {
    if (selectedProperties && toggle) selectedProperties->canGlow = toggle->isOn();
}

void AddGlowSettings::SetTexture() {
    if (selectedProperties && imagePicker && imagePicker->localSprite)
        selectedProperties->meltMap = imagePicker->localSprite->texture;
}

void CanBurn::describe(Describe<CanBurn>& d) {
    d.field("toggle", &CanBurn::toggle);
    d.field("selectedProperties", &CanBurn::selectedProperties);
    d.method("OnValueChanged", &CanBurn::OnValueChanged);
}

void CanBurn::start() {
    selectedProperties = editedProperties();
    if (toggle && selectedProperties && selectedProperties->canBurn) toggle->setIsOnWithoutNotify(true);
}

void CanBurn::OnValueChanged() {
    if (selectedProperties && toggle) selectedProperties->canBurn = toggle->isOn();
}

void CanFloat::describe(Describe<CanFloat>& d) {
    d.field("toggle", &CanFloat::toggle);
    d.method("OnValueChanged", &CanFloat::OnValueChanged);
}

void CanFloat::start() {
    const Ref<Object>& edited = ModMenuGlobalSettings::selectedObject;
    // The layer itself is the stored state, so the switch is read from it and no Properties is
    // needed.
    if (toggle && edited) toggle->setIsOnWithoutNotify(edited->layer() == floatingLayer);
}

void CanFloat::OnValueChanged() {
    const Ref<Object>& edited = ModMenuGlobalSettings::selectedObject;
    // Switching off puts the object on layer 0; the layer it had before floating is not
    // remembered.
    if (edited && toggle) edited->setLayer(toggle->isOn() ? floatingLayer : 0);
}

}  // namespace ka
