/*
 * Turns the state of a human's body into animator parameters each frame. start caches the
 * controllers of the head and feet, and update compares their root indices to tell whether the
 * three still belong together. Only then, and with both feet on the ground, does the lean of the
 * head decide between walking forward, walking backward and neither.
 */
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

namespace {
constexpr float walkLeadMin = 0.1f, walkLeadMax = 0.16f;  // world units the head leads the lower body by
}

void AnimationController::start() {
    // The sensor's own controller wins; the one on the sensor's object is the fallback.
    if (grounded) groundedController = grounded->controller ? grounded->controller : grounded->get<HumanController>();
    if (grounded2)
        groundedController2 = grounded2->controller ? grounded2->controller : grounded2->get<HumanController>();
    if (head) {
        headController = head->get<HumanController>();
        headProperties = head->get<Properties>();
    }
    if (animator && !animationName.empty()) animator->SetTrigger(animationName);
}

void AnimationController::update() {
    // A root whose last child is gone has nothing left to animate, so it removes itself. The
    // return keeps the rest of the frame from working on it.
    if (object().childCount() == 0) {
        object().destroy();
        return;
    }
    if (!animator) return;
    if (foot1 && foot2)
        animator->SetFloat("Velocity", (glm::length(foot1->velocity()) + glm::length(foot2->velocity())) / 2);
    if (head && lowerBody) {
        // Both feet must touch here, whereas Head::balancing can do with one.
        const bool onGround = grounded && grounded2 && grounded->isGrounded && grounded2->isGrounded;
        const bool whole = headController && groundedController && groundedController2 &&
                           groundedController->rootIndex == headController->rootIndex &&
                           groundedController2->rootIndex == headController->rootIndex;
        if (onGround && whole) {
            const float lead = head->position().x - lowerBody->position().x;
            const Ref<Object> first = object().child(0);
            const float scaleY = first ? first->lossyScale().y : 1;
            // Dividing by the first child's height scale makes the lean independent of body size:
            // a lead of 0.13 at scale 0.5 gives 0.26. A zero scale gives 0 instead of a division
            // by zero.
            animator->SetFloat("Angle", scaleY != 0 ? lead / scaleY : 0);
            // A negative x scale means the human is mirrored. With the head 0.13 to the right of
            // the lower body, an unmirrored human walks forward and a mirrored one, at -0.13,
            // walks backward. A lead of 0.2 is past the limit and sets neither.
            const float facing = head->lossyScale().x < 0 ? -1.0f : 1.0f;
            const float ahead = lead * facing;
            animator->SetBool("Walk", ahead > walkLeadMin && ahead < walkLeadMax);
            animator->SetBool("WalkBackward", ahead < -walkLeadMin && ahead > -walkLeadMax);
        } else {
            animator->SetBool("Walk", false);
            animator->SetFloat("Angle", 0);
            animator->SetBool("WalkBackward", false);
        }
    }
    if (headProperties) animator->SetBool("IsOnFire", headProperties->isOnFire);
}

}  // namespace ka
