#pragma once
// A dart or paper plane that turns into its direction of flight, harder the faster it flies.
#include "platform/physics/rigid_body.h"
#include "platform/scene/component.h"

namespace ka {

class FlyControl : public Component {
public:
    Ref<RigidBody> rigBody;

    static void describe(Describe<FlyControl>& d);
    void start();
    void update();
};

}  // namespace ka
