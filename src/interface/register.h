#pragma once

namespace ka {

class ComponentTypes;
/// Adds the interface services (animated panels, settings, messages, logs and small widgets) to the factories.
void registerInterfaceComponents(ComponentTypes& types);

}  // namespace ka
