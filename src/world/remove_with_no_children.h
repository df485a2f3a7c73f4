#pragma once
// Removes an empty holder: once neither the object nor any active descendant carries object state, it is destroyed.
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "world/properties.h"

namespace ka {

class RemoveWithNoChildren : public Component {
public:
    static void describe(Describe<RemoveWithNoChildren>&) {}
    void update() {
        if (!getInChildren<Properties>()) object().destroy();
    }
};

}  // namespace ka
