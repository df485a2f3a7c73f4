#pragma once
// Saving contraptions: so far, the list of templates whose positions are the catalogue indices in players' files.
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/scene.h"

namespace ka {

/// The keeper of contraption files. Its `objectsIDs` lists the catalogue's templates; a template's position in it is
/// the index stored in players' files, so the list only ever grows at its end.
class SaveSystem : public Component {
public:
    std::vector<Template> objectsIDs;

    static void describe(Describe<SaveSystem>& d) { d.field("objectsIDs", &SaveSystem::objectsIDs); }

    /// The catalogue index of a template, or -1 when it is not listed (mods, the clipboard).
    int indexOf(const Ref<Object>& original) const;
};

}  // namespace ka
