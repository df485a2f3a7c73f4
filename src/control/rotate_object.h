#pragma once
// The on-screen rotate handle.
#include <glm/vec2.hpp>

#include "platform/scene/component.h"
#include "platform/scene/scene.h"
#include "platform/ui/pointer_events.h"

namespace ka {

class CameraMovementForPhone;
class Rect;
class RigidBody;

/// A handle on the screen canvas that the joint tool's rotate kind puts beside an object. It grows in when it starts,
/// stays at a fixed offset from the object, turns the object's own x axis toward itself every frame, and aims and
/// fires a weapon by its distance: 2 world units or more fire it. Dragging it sets the offset; closing shrinks it.
/// It drags itself under a finger, and a child named "Close" with a button closes it.
class RotateObject : public Component, public DragHandler {
public:
    static constexpr glm::vec2 openScale{100, 100};
    static constexpr glm::vec2 closedScale{0.01f, 0.01f};
    static constexpr float defaultLerpTime = 0.3f;  // seconds of real time

    Ref<Object> trg;
    Template destroyEffect;
    Ref<RigidBody> rigidBody2D;
    Ref<Rect> rectTransform;
    Ref<CameraMovementForPhone> cameraMovement;
    glm::vec2 targetScale = openScale;
    glm::vec2 startScale = closedScale;
    glm::vec2 positionAddition{0};
    float timeStartedLerping = 0;
    float lerpTime = defaultLerpTime;

    static void describe(Describe<RotateObject>& d);
    void start();
    void update();
    void onDestroy();
    void drag(const PointerEvent& e) override { dragTo(e.position); }

    void Drag();
    void Close();
    void ActivateWeapon();
    void DeactivateWeapon();

private:
    static constexpr float spreadPerWorldUnit = 0.25f;
    static constexpr float fireSpread = 0.5f;

    static constexpr const char* closeControl = "Close";

    glm::vec2 handleWorld() const;
    void dragTo(glm::vec2 screen);
    void aim(Object& target);

    int closeKey_ = 0;
};

}  // namespace ka
