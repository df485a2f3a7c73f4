/*
 * Declares the one call that registers the bomb components.
 */
#pragma once
#include "platform/scene/describe.h"

namespace ka {

void registerExplosiveComponents(ComponentTypes& types);

}  // namespace ka
