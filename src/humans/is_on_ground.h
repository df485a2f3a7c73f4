#pragma once
// A foot sensor: a living foot counts as grounded while it touches anything and for ten physics steps after its last
// contact report (and for its first ten steps).
#include "platform/physics/contact.h"
#include "platform/scene/component.h"

namespace ka {

class HumanController;

class IsOnGround : public Component {
public:
    static constexpr int groundedSteps = 10;

    bool isGrounded = false;
    Ref<HumanController> controller;
    int ticker = groundedSteps;

    static void describe(Describe<IsOnGround>& d);
    void step();
    void contactStay(const Contact& contact);
    void contactBegin(const Contact& contact);
};

}  // namespace ka
