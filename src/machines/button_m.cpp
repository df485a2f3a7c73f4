#include "machines/button_m.h"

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
    const Ref<RigidBody> cap = joint->connectedBody();
    if (!cap) return;
    const float m = glm::distance(object().position2(), cap->object().position2());
    if (m < scaleY * pressedPerScale) {
        if (canSendMessages) click(1);
        const std::vector<Ref<Object>> wired = activationConnects;
        for (const Ref<Object>& o : wired) {
            if (o && canSendMessages) o->sendMessage("Active");
            if (o) o->sendMessage("ActiveOn");
        }
        activationInput = 1;
        canSendMessages = false;
        if (indicator) indicator->setActive(true);
    } else {
        if (!canSendMessages) click(releasePitch);
        activationInput = 0;
        canSendMessages = true;
        if (indicator) indicator->setActive(false);
    }
}

void ButtonM::click(float pitch) {
    if (!clickSound) return;
    clickSound->pitch = pitch * scene().timeScale();
    clickSound->Play();
}

}  // namespace ka
