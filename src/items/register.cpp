#include "items/register.h"

#include "items/melee/register.h"

namespace ka {

void registerItemComponents(ComponentTypes& types) { registerMeleeComponents(types); }

}  // namespace ka
