/*
 * Declares the function that adds the machine components to a type table.
 */
#pragma once
#include "platform/scene/describe.h"

namespace ka {

void registerMachineComponents(ComponentTypes& types);

}  // namespace ka
