#pragma once

namespace ka {

class ComponentTypes;

/// Every weapon and item family.
void registerItemComponents(ComponentTypes& types);

}  // namespace ka
