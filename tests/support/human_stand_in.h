#pragma once
// A stand-in for a human's body part, until the humans exist: the world and the clearing menu know it only by its
// type name "HumanController" and the fields and method it declares. Every test that needs one shares this class,
// since a type name can be registered only once.
#include "platform/scene/component.h"

namespace ka::testing {

class HumanController : public Component {
public:
    bool isHead = false;
    int rootIndex = 0;
    float health = 100;
    int burns = 0;
    void Burn() { ++burns; }
    static void describe(Describe<HumanController>& d) {
        d.field("isHead", &HumanController::isHead)
            .field("rootIndex", &HumanController::rootIndex)
            .field("health", &HumanController::health);
        d.method("Burn", &HumanController::Burn);
    }
};

/// Registers the stand-in once.
inline void registerHumanStandIn() {
    if (!ComponentTypes::of<HumanController>()) componentTypes().add<HumanController>("HumanController");
}

}  // namespace ka::testing
