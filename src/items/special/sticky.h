#pragma once
// A charge that, once armed, glues itself to whatever it touches but the ground: a rope-like distance joint and a
// fixed joint to each body it meets.
#include <vector>

#include "platform/physics/contact.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/component.h"

namespace ka {

class Sticky : public Component {
public:
    bool activated = false;

    static void describe(Describe<Sticky>& d);
    void contactBegin(const Contact& contact);
    void Activate() { activated = true; }

private:
    static constexpr const char* groundMaterial = "Ground";
    // The bodies it already holds (an empty handle stands for the world): one pair of joints each.
    std::vector<Ref<RigidBody>> held_;
    bool heldToWorld_ = false;
};

}  // namespace ka
