/*
 * Enters the bomb itself, its three triggers and the grenade's arming visuals in the type table,
 * each under its class name.
 */
#include "items/explosives/register.h"

#include "items/explosives/detonator.h"
#include "items/explosives/detonator_triggers.h"

namespace ka {

void registerExplosiveComponents(ComponentTypes& types) {
    types.add<Detonator>("Detonator");
    types.add<DetonateOnImpact>("DetonateOnImpact");
    types.add<DetonateOnFire>("DetonateOnFire");
    types.add<LandMineDetonate>("LandMineDetonate");
    types.add<GranadeActivation>("GranadeActivation");
}

}  // namespace ka
