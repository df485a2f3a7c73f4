/*
 * Moves a collider's offset and size between three places: the collider, the text fields of its
 * number panel, and a cache of the last numbers read. GetData and SetValue carry numbers out of
 * the collider, GetValue takes them from the fields, and SetCollider hands them to the resize box
 * rather than to the collider. After typing, GetValue has to run before SetCollider, which reads
 * the cache and not the fields. Box and capsule share one template; the circle repeats the scheme
 * with a radius.
 */
#include "mods/builder/collider_panels.h"

#include <charconv>
#include <cmath>

#include "interface/number_text.h"
#include "mods/builder/collider_boxes.h"
#include "platform/physics/collider.h"
#include "platform/scene/object.h"
#include "platform/ui/text_field.h"

namespace ka {

// The whole text must parse: with old at 4, "1.5x" stops at the x and gives 4. A lone minus sign
// or an overflowing number also keeps old, and so do "inf" and "nan", which from_chars reads
// without error but isfinite refuses.
float fieldValue(const TextField* field, float old) {
    if (!field) return old;
    const std::string& text = field->text();
    if (text.empty()) return 0;
    float value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || !std::isfinite(value)) return old;
    return value;
}

std::string fieldText(float value) { return plainDecimal(value); }

namespace {

// Sets the text without notifying, so that a refresh of the panel is not taken for typing.
void show(const Ref<TextField>& field, float value) {
    if (field) field->setTextWithoutNotify(fieldText(value));
}

}  // namespace

// ---- box and capsule ----

template <class ColliderT, class ResizerT>
template <class T>
void SizedColliderSettings<ColliderT, ResizerT>::describeSized(Describe<T>& d) {
    // Registered through T, the concrete panel, because this base is abstract. Each panel's
    // describe calls this and then adds its own collider field.
    d.field("inputFieldX", &SizedColliderSettings::inputFieldX);
    d.field("inputFieldY", &SizedColliderSettings::inputFieldY);
    d.field("inputFieldHeight", &SizedColliderSettings::inputFieldHeight);
    d.field("inputFieldWidth", &SizedColliderSettings::inputFieldWidth);
    d.field("position", &SizedColliderSettings::position);
    d.field("size", &SizedColliderSettings::size);
    d.field("preview", &SizedColliderSettings::preview);
    d.method("GetData", &SizedColliderSettings::GetData);
    d.method("SetValue", &SizedColliderSettings::SetValue);
    d.method("GetValue", &SizedColliderSettings::GetValue);
    d.method("SetCollider", &SizedColliderSettings::SetCollider);
}

template <class ColliderT, class ResizerT>
void SizedColliderSettings<ColliderT, ResizerT>::SetValue() {
    const Ref<ColliderT> collider = edited();
    if (!collider) return;
    show(inputFieldX, collider->offset().x);
    show(inputFieldY, collider->offset().y);
    show(inputFieldWidth, collider->size().x);
    show(inputFieldHeight, collider->size().y);
}

template <class ColliderT, class ResizerT>
void SizedColliderSettings<ColliderT, ResizerT>::GetData() {
    SetValue();
    // Without a collider the cache keeps its last numbers, just as SetValue leaves the fields
    // alone.
    if (const Ref<ColliderT> collider = edited()) {
        position = collider->offset();
        size = collider->size();
    }
}

template <class ColliderT, class ResizerT>
void SizedColliderSettings<ColliderT, ResizerT>::GetValue() {
    // Each cached number is the fallback for its own field: with position (1, 2), X holding "abc"
    // and Y empty, the result is (1, 0).
    position = {fieldValue(inputFieldX.get(), position.x), fieldValue(inputFieldY.get(), position.y)};
    size = {fieldValue(inputFieldWidth.get(), size.x), fieldValue(inputFieldHeight.get(), size.y)};
}

template <class ColliderT, class ResizerT>
void SizedColliderSettings<ColliderT, ResizerT>::SetCollider() {
    const Ref<ColliderT> collider = edited();
    if (!preview || !collider) return;
    preview->placeFromCollider(collider->offset(), size, position);
}

// The template's member bodies live in this source file, so both instantiations must stand here
// for other files to link against them.
template class SizedColliderSettings<BoxCollider, BoxColliderPreviewResizer>;
template class SizedColliderSettings<CapsuleCollider, CapsuleColliderPreviewResizer>;

void SetBoxColliderSettings::describe(Describe<SetBoxColliderSettings>& d) {
    describeSized(d);
    d.field("boxCollider", &SetBoxColliderSettings::boxCollider);
}

void SetCapsuleColliderSettings::describe(Describe<SetCapsuleColliderSettings>& d) {
    describeSized(d);
    d.field("capsuleCollider", &SetCapsuleColliderSettings::capsuleCollider);
}

// ---- circle ----

void SetCircleColliderSettings::describe(Describe<SetCircleColliderSettings>& d) {
    d.field("inputFieldX", &SetCircleColliderSettings::inputFieldX);
    d.field("inputFieldY", &SetCircleColliderSettings::inputFieldY);
    d.field("inputFieldRadius", &SetCircleColliderSettings::inputFieldRadius);
    d.field("position", &SetCircleColliderSettings::position);
    d.field("radius", &SetCircleColliderSettings::radius);
    d.field("preview", &SetCircleColliderSettings::preview);
    d.field("circleCollider", &SetCircleColliderSettings::circleCollider);
    d.method("GetData", &SetCircleColliderSettings::GetData);
    d.method("SetValue", &SetCircleColliderSettings::SetValue);
    d.method("GetValue", &SetCircleColliderSettings::GetValue);
    d.method("SetCollider", &SetCircleColliderSettings::SetCollider);
}

void SetCircleColliderSettings::SetValue() {
    if (!circleCollider) return;
    show(inputFieldX, circleCollider->offset().x);
    show(inputFieldY, circleCollider->offset().y);
    show(inputFieldRadius, circleCollider->radius());
}

void SetCircleColliderSettings::GetData() {
    SetValue();
    if (!circleCollider) return;
    position = circleCollider->offset();
    radius = circleCollider->radius();
}

void SetCircleColliderSettings::GetValue() {
    position = {fieldValue(inputFieldX.get(), position.x), fieldValue(inputFieldY.get(), position.y)};
    radius = fieldValue(inputFieldRadius.get(), radius);
}

void SetCircleColliderSettings::SetCollider() {
    if (!preview || !circleCollider) return;
    // The resize box takes a full width and height, so the radius is doubled: 1.5 gives a box of 3
    // by 3.
    preview->placeFromCollider(circleCollider->offset(), glm::vec2(2 * radius), position);
}

}  // namespace ka
