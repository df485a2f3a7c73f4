#pragma once
// Marks an object as a mod's: every loaded mod's template carries one, and so every copy of it, so that a saved
// contraption can name the mod each of its objects came from.
#include <string>

#include "platform/scene/component.h"

namespace ka {

class ModedObjectData : public Component {
public:
    std::string id;  // the mod's unique id, or its name when the file has none

    static void describe(Describe<ModedObjectData>& d) { d.field("id", &ModedObjectData::id); }
};

}  // namespace ka
