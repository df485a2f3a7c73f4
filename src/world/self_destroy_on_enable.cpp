/*
 * Detaches the children before destroying the container, so that they outlive it unless
 * mustBeDestroyed is set.
 */
#include "world/self_destroy_on_enable.h"

#include "platform/scene/object.h"

namespace ka {

void SelfDestroyOnEnable::SelfDestroy() {
    Object& container = object();
    // Each detached child leaves the list, so child 0 is the next one until none remain.
    if (!mustBeDestroyed)
        while (container.childCount() > 0) container.child(0)->setParent({});
    for (const auto& o : removeObjects)
        if (o) o->destroy();
    container.destroy();
}

}  // namespace ka
