#include "world/bound_scaler.h"

#include "platform/core/math.h"
#include "platform/physics/collider.h"
#include "platform/scene/object.h"

namespace ka {

void BoundScaler::start() {
    // The signed scale: a mirrored axis is not shrunk.
    const glm::vec3 s = object().lossyScale();
    for (const auto& box : object().getAll<BoxCollider>()) {
        const glm::vec2 size = box->size();
        box->setSize({clampLowFirst(size.x - safeDivide(boundMargin, s.x), smallestSide, size.x),
                      clampLowFirst(size.y - safeDivide(boundMargin, s.y), smallestSide, size.y)});
    }
}

}  // namespace ka
