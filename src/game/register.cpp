#include "game/register.h"

#include "platform/audio/audio_source.h"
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
    registerAudioComponents(types);
    registerWorldComponents(types);
}

}  // namespace ka
