/*
 * Registers the blade, syringe, trap, staff and light saber components in the type table it is
 * given, each under its class name.
 */
#include "items/melee/register.h"

#include "items/melee/blade_script.h"
#include "items/melee/light_saber.h"
#include "items/melee/staff.h"
#include "items/melee/trap.h"
#include "platform/scene/describe.h"

namespace ka {

void registerMeleeComponents(ComponentTypes& types) {
    types.add<BladeScript>("BladeScript");
    types.add<Syringe>("Syringe");
    types.add<Trap>("Trap");
    types.add<Staff>("Staff");
    types.add<LightSaber>("LightSaber");
}

}  // namespace ka
