#pragma once

namespace ka {

class ComponentTypes;

/// The joint tool, its menu, the joint objects and their lines.
void registerJointComponents(ComponentTypes& types);

}  // namespace ka
