#include "game/register.h"

#include "control/register.h"
#include "interface/register.h"
#include "platform/physics/physics_world.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/describe.h"
#include "world/register.h"

namespace ka {

void registerAllComponents(ComponentTypes& types) {
    static bool done = false;
    if (done) return;
    done = true;
    registerPhysicsComponents(types);
    registerRenderComponents(types);
    registerWorldComponents(types);
    registerControlComponents(types);
    registerInterfaceComponents(types);
}

}  // namespace ka
