#pragma once
// The number panels of the box, circle and capsule colliders: the collider's offset and size (or radius) as text
// fields. Typing moves the collider's resize box, which then writes the collider; dragging the box refreshes the
// fields.
#include <string>

#include <glm/vec2.hpp>

#include "platform/scene/component.h"

namespace ka {

class BoxCollider;
class BoxColliderPreviewResizer;
class CapsuleCollider;
class CapsuleColliderPreviewResizer;
class CircleCollider;
class CircleColliderPreviewResizer;
class TextField;

/// A field's number: empty text is 0, and text that is no number keeps `old`.
float fieldValue(const TextField* field, float old);
/// A number as a field shows it: the shortest text that reads back as the same float.
std::string fieldText(float value);

/// The box panel; the capsule panel is the same over a capsule collider.
template <class ColliderT, class ResizerT>
class SizedColliderSettings : public Component {
public:
    Ref<TextField> inputFieldX;
    Ref<TextField> inputFieldY;
    Ref<TextField> inputFieldHeight;
    Ref<TextField> inputFieldWidth;
    glm::vec2 position{0};
    glm::vec2 size{0};
    Ref<ResizerT> preview;

    /// Fields and cache from the collider.
    void GetData();
    /// Fields from the collider; the cache stays.
    void SetValue();
    /// Cache from the fields.
    void GetValue();
    /// Places the resize box so that its next frame gives the collider the cached numbers.
    void SetCollider();

protected:
    virtual Ref<ColliderT> edited() const = 0;
    template <class T>
    static void describeSized(Describe<T>& d);
};

class SetBoxColliderSettings : public SizedColliderSettings<BoxCollider, BoxColliderPreviewResizer> {
public:
    Ref<BoxCollider> boxCollider;
    static void describe(Describe<SetBoxColliderSettings>& d);

protected:
    Ref<BoxCollider> edited() const override { return boxCollider; }
};

class SetCapsuleColliderSettings : public SizedColliderSettings<CapsuleCollider, CapsuleColliderPreviewResizer> {
public:
    Ref<CapsuleCollider> capsuleCollider;
    static void describe(Describe<SetCapsuleColliderSettings>& d);

protected:
    Ref<CapsuleCollider> edited() const override { return capsuleCollider; }
};

class SetCircleColliderSettings : public Component {
public:
    Ref<TextField> inputFieldX;
    Ref<TextField> inputFieldY;
    Ref<TextField> inputFieldRadius;
    glm::vec2 position{0};
    float radius = 0;
    Ref<CircleColliderPreviewResizer> preview;
    Ref<CircleCollider> circleCollider;

    static void describe(Describe<SetCircleColliderSettings>& d);
    void GetData();
    void SetValue();
    void GetValue();
    void SetCollider();
};

}  // namespace ka
