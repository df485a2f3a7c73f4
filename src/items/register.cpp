/*
 * Registers the item components by handing one type table to the explosive, firearm, melee and
 * special item registrars in turn.
 */
#include "items/register.h"

#include "items/explosives/register.h"
#include "items/firearms/gun.h"
#include "items/melee/register.h"
#include "items/special/register.h"

namespace ka {

void registerItemComponents(ComponentTypes& types) {
    registerExplosiveComponents(types);
    registerFirearmComponents(types);
    registerMeleeComponents(types);
    registerSpecialItemComponents(types);
}

}  // namespace ka
