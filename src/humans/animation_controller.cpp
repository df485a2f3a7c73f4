#include "humans/animation_controller.h"

#include "humans/human_controller.h"
#include "humans/is_on_ground.h"
#include "platform/animation/animator.h"
#include "world/properties.h"

namespace ka {

void AnimationController::describe(Describe<AnimationController>& d) {
    d.field("animator", &AnimationController::animator)
        .field("foot1", &AnimationController::foot1)
        .field("foot2", &AnimationController::foot2)
        .field("grounded", &AnimationController::grounded)
        .field("grounded2", &AnimationController::grounded2)
        .field("groundedController", &AnimationController::groundedController)
        .field("groundedController2", &AnimationController::groundedController2)
        .field("headController", &AnimationController::headController)
        .field("head", &AnimationController::head)
        .field("headProperties", &AnimationController::headProperties)
        .field("lowerBody", &AnimationController::lowerBody)
        .field("animationDebug", &AnimationController::animationDebug)
        .field("animationName", &AnimationController::animationName);
}

void AnimationController::start() {}
void AnimationController::update() {}

}  // namespace ka
