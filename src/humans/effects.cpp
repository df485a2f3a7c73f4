#include "humans/effects.h"

#include "humans/human_controller.h"

namespace ka {

// Acid and contact burns are not built yet.

void Effects::describe(Describe<Effects>& d) {
    d.field("smokeEffect", &Effects::smokeEffect)
        .field("controller", &Effects::controller)
        .field("acidPositions", &Effects::acidPositions)
        .field("burnPositions", &Effects::burnPositions)
        .field("originTransform", &Effects::originTransform)
        .field("acidMultiply", &Effects::acidMultiply)
        .field("burnMultiply", &Effects::burnMultiply);
    d.method("SlowUpdate", &Effects::SlowUpdate);
    d.method("Acid", static_cast<void (Effects::*)(glm::vec2)>(&Effects::Acid));
    d.method("Burn", &Effects::Burn);
}

void Effects::start() {}
void Effects::SlowUpdate() {}
void Effects::Acid(glm::vec2) {}
void Effects::Acid(glm::vec2, Ref<Object>) {}
void Effects::Burn(glm::vec2) {}

}  // namespace ka
