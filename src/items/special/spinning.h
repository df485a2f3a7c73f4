#pragma once
// A spinning saw or fan: it turns at a steady rate and lets bodies whose rotation is locked pass through it until they
// are clear of it.
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/contact.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/component.h"

namespace ka {

class Spinning : public Component {
public:
    std::vector<Ref<Collider>> colliders;  // let through now
    Ref<RigidBody> rigbody2D;
    Ref<BoxCollider> coll;

    static void describe(Describe<Spinning>& d);
    void start();
    void step();
    void contactBegin(const Contact& contact);

private:
    static constexpr float spin = -60;  // degrees a second
};

}  // namespace ka
