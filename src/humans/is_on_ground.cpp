/*
 * Smooths contact reports into a steady flag: a contact refills the countdown, and each step with
 * a living controller spends one tick of it.
 */
#include "humans/is_on_ground.h"

#include "humans/human_controller.h"

namespace ka {

void IsOnGround::describe(Describe<IsOnGround>& d) {
    d.field("isGrounded", &IsOnGround::isGrounded)
        .field("controller", &IsOnGround::controller)
        .field("ticker", &IsOnGround::ticker);
}

void IsOnGround::step() {
    // Without health the ticks stay unspent.
    if (ticker > 0 && controller && controller->health > 0) {
        isGrounded = true;
        --ticker;
    } else {
        isGrounded = false;
    }
}

void IsOnGround::contactStay(const Contact&) { ticker = groundedSteps; }
void IsOnGround::contactBegin(const Contact&) { ticker = groundedSteps; }

}  // namespace ka
