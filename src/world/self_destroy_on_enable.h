#pragma once
// The container of a rebuilt contraption or a pasted copy. Releasing it frees its children into the scene (unless
// they must go with it), removes the listed helper objects and then the container itself.
#include <vector>

#include "platform/scene/component.h"

namespace ka {

class SelfDestroyOnEnable : public Component {
public:
    std::vector<Ref<Object>> removeObjects;
    bool mustBeDestroyed = false;

    static void describe(Describe<SelfDestroyOnEnable>& d) {
        d.field("removeObjects", &SelfDestroyOnEnable::removeObjects);
        d.field("mustBeDestroyed", &SelfDestroyOnEnable::mustBeDestroyed);
        d.method("SelfDestroy", &SelfDestroyOnEnable::SelfDestroy);
    }

    void SelfDestroy();
};

}  // namespace ka
