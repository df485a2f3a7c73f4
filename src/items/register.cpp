#include "items/register.h"

#include "items/explosives/register.h"

namespace ka {

void registerItemComponents(ComponentTypes& types) { registerExplosiveComponents(types); }

}  // namespace ka
