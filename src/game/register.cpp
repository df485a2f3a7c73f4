#include "game/register.h"

#include "platform/physics/physics_world.h"
#include "platform/scene/describe.h"

namespace ka {

void registerAllComponents(ComponentTypes& types) {
    static bool done = false;
    if (done) return;
    done = true;
    registerPhysicsComponents(types);
}

}  // namespace ka
