#pragma once
// The tap targets through which the delete tool removes one joint: a small trigger with its own body, shown while the
// delete kind is chosen. Deleting it destroys the joint object, whose remover then takes the joint away.
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/component.h"

namespace ka {

class ConstraintController;
class ConstraintLineRenderer;

/// The tap target of a line joint (rope, rod, weld, spring, wire), placed on the middle of its line.
class RopeCollider : public Component {
public:
    Ref<Object> coll;  // the tap target
    Ref<ConstraintLineRenderer> line;
    Ref<ConstraintController> controller;
    Ref<Camera> mainCamera;

    static void describe(Describe<RopeCollider>& d);
    void start();
    void update();

private:
    void placeOnLine();
};

/// The tap target of a pin, shown while the delete kind is chosen or a selection rectangle is being drawn.
class PinCollider : public Component {
public:
    Ref<Object> coll;
    Ref<ConstraintController> controller;
    Ref<Camera> mainCamera;

    static void describe(Describe<PinCollider>& d);
    void start();
    void update();
};

/// The joint tool of the scene: the controller on the interface object named "ConstraintButton".
Ref<ConstraintController> findConstraintController(const Scene& scene);

}  // namespace ka
