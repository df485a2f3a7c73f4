#include "game/register.h"

#include "platform/scene/describe.h"
#include "world/register.h"

namespace ka {

void registerAllComponents(ComponentTypes& types) {
    static bool done = false;
    if (done) return;
    done = true;
    registerWorldComponents(types);
}

}  // namespace ka
