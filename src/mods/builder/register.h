#pragma once
// The mod builder's components.

namespace ka {

class ComponentTypes;
void registerBuilderComponents(ComponentTypes& types);

}  // namespace ka
