#pragma once
// The animation feed on a human's root object: the feet's speed, the lean of the head over the lower body, whether it
// is walking forward or backward, and whether it burns, for the human's animator.
#include <string>

#include "platform/physics/rigid_body.h"
#include "platform/scene/component.h"

namespace ka {

class Animator;
class HumanController;
class IsOnGround;
class Properties;

class AnimationController : public Component {
public:
    Ref<Animator> animator;
    Ref<RigidBody> foot1, foot2;
    Ref<IsOnGround> grounded, grounded2;
    Ref<HumanController> groundedController, groundedController2;
    Ref<HumanController> headController;
    Ref<Object> head;
    Ref<Properties> headProperties;
    Ref<Object> lowerBody;
    bool animationDebug = false;
    std::string animationName;  // a trigger fired when the human starts

    static void describe(Describe<AnimationController>& d);
    void start();
    void update();
};

}  // namespace ka
