#include "control/save_system.h"

namespace ka {

int SaveSystem::indexOf(const Ref<Object>& original) const {
    if (!original) return -1;
    for (size_t i = 0; i < objectsIDs.size(); ++i)
        if (objectsIDs[i].object == original) return int(i);
    return -1;
}

}  // namespace ka
