/*
 * Adds the component classes of the joint tool to the type table, one call for each class. It
 * creates no components and keeps no state of its own.
 */
#include "joints/register.h"

#include "joints/activation_rope.h"
#include "joints/constraint_controller.h"
#include "joints/constraint_lines.h"
#include "joints/constraint_menu.h"
#include "joints/constraint_remover.h"
#include "joints/tap_colliders.h"

namespace ka {

void registerJointComponents(ComponentTypes& types) {
    // The string is separate from the class, so renaming a class in code leaves its registered
    // name unchanged until the string is edited too.
    types.add<ConstraintController>("ConstraintController");
    types.add<ConstraintSelect>("ConstraintSelect");
    types.add<IconConstraint>("IconConstraint");
    types.add<ConstraintRemover>("ConstraintRemover");
    types.add<RopeRender>("RopeRender");
    types.add<ElasticRender>("ElasticRender");
    types.add<FixedRopeRender>("FixedRopeRender");
    types.add<FixedSpringRender>("FixedSpringRender");
    types.add<RopePreviewRender>("RopePreviewRender");
    types.add<ActivationRope>("ActivationRope");
    types.add<RopeCollider>("RopeCollider");
    types.add<PinCollider>("PinCollider");
}

}  // namespace ka
