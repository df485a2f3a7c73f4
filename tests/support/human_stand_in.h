#pragma once
// Body parts for tests of the world and the clearing menu, which know a human only by the body part's type name and
// a few of its fields: the real component, switched off so that it keeps still while the test drives it.
#include "humans/human_controller.h"
#include "humans/register.h"
#include "platform/scene/object.h"

namespace ka::testing {

/// Registers the humans' components once.
inline void registerHumanStandIn() {
    if (!ComponentTypes::of<HumanController>()) registerHumanComponents(componentTypes());
}

/// A body part that does nothing of itself.
inline HumanController& addStillBodyPart(Object& o) {
    HumanController& part = o.add<HumanController>();
    part.setEnabled(false);
    return part;
}

}  // namespace ka::testing
