/*
 * Measures how far the cap is from the button's object in each step and turns that into messages,
 * switch state, lamp and click. canSendMessages carries the state from step to step: cleared by a
 * press and set by the release, it limits the clicks and "Active" to the changes.
 */
#include "machines/button_m.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "platform/scene/object.h"
#include "platform/scene/scene.h"

namespace ka {

void ButtonM::describe(Describe<ButtonM>& d) {
    describeMechanic(d);
    d.field("indicator", &ButtonM::indicator)
        .field("rigbody", &ButtonM::rigbody)
        .field("joint", &ButtonM::joint)
        .field("canSendMessages", &ButtonM::canSendMessages)
        .field("clickSound", &ButtonM::clickSound);
    d.method("pressed", &ButtonM::pressed);
}

void ButtonM::step() {
    if (!joint) return;
    const float scaleY = object().localScale().y;
    joint->setDistance(scaleY * restPerScale);
    fitStroke(scaleY);
    const Ref<RigidBody> cap = joint->connectedBody();
    if (!cap) return;
    const float m = glm::distance(object().position2(), cap->object().position2());
    // The threshold grows with the button: at local scale y 2 the cap counts as pressed when
    // nearer than 0.04.
    if (m < scaleY * pressedPerScale) {
        if (canSendMessages) click(1);
        // Loops over a copy, because a receiver may change the wiring and so invalidate the
        // iteration.
        const std::vector<Ref<Object>> wired = activationConnects;
        for (const Ref<Object>& o : wired) {
            if (o && canSendMessages) o->sendMessage("Active");
            // Tests the handle again, as the object may have gone while handling "Active".
            if (o) o->sendMessage("ActiveOn");
        }
        activationInput = 1;
        // Cleared after the loop; clearing it inside would let only the first wired object get
        // "Active".
        canSendMessages = false;
        if (indicator) indicator->setActive(true);
    } else {
        if (!canSendMessages) click(releasePitch);
        activationInput = 0;
        canSendMessages = true;
        if (indicator) indicator->setActive(false);
    }
}

void ButtonM::fitStroke(float scaleY) {
    if (scaleY == strokeScale_ || !rigbody) return;
    strokeScale_ = scaleY;
    const Ref<SliderJoint> slider = rigbody->object().get<SliderJoint>();
    if (!slider || slider->autoConfigureConnectedAnchor()) return;
    // The slider's far anchor is the cap's rest point in the housing's own space; the stroke runs from there to the
    // housing's origin.
    const float stroke = std::abs(slider->connectedAnchor().y * scaleY);
    slider->useLimits = true;
    // An anchor y of 0.5 at scale 2 gives a stroke of 1 and limits from -0.06 to 1.
    slider->lowerTranslation = -overTravel * stroke;
    slider->upperTranslation = stroke;
    slider->rebuild();
}

void ButtonM::click(float pitch) {
    if (!clickSound) return;
    clickSound->pitch = pitch * scene().timeScale();
    clickSound->Play();
}

}  // namespace ka
