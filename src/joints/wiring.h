#pragma once
// The list of objects wired to a machine, reached by the field every machine declares (`activationConnects`), so that
// the joint tool can wire machines without knowing their classes.
#include <vector>

#include "platform/scene/component.h"

namespace ka {

/// The component of `machine` that keeps its wired objects, or nullptr when the object is no machine.
Component* machineOf(const Object& machine);
/// The wired objects; an entry whose object is gone is an empty handle.
std::vector<Ref<Object>> wiredTo(const Component& machine);
void setWiredTo(Component& machine, const std::vector<Ref<Object>>& wired);

}  // namespace ka
