#pragma once
#include "platform/scene/describe.h"

namespace ka {

/// Weapons, explosives and the other hand items, one family at a time.
void registerItemComponents(ComponentTypes& types);

}  // namespace ka
