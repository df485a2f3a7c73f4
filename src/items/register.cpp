#include "items/register.h"

#include "items/firearms/gun.h"
#include "platform/scene/describe.h"

namespace ka {

void registerItemComponents(ComponentTypes& types) { registerFirearmComponents(types); }

}  // namespace ka
