#pragma once
// The catalogue as authored, and the lists every playground load builds its menu from.
#include <vector>

#include "control/catalogue_records.h"
#include "platform/scene/component.h"

namespace ka {

/// Holds the authored catalogue and publishes it. Only the first holder of a run stays: it is kept across scene
/// loads, and a later one (the next playground's) removes itself after publishing its own authored pages again, so
/// every playground load starts from the authored catalogue. The holder is remembered by handle, never looked up by
/// name, so nothing a player names can stand in for it.
class SpawnButtonsList : public Component {
public:
    std::vector<SpawnButtonList> spawnButtonListPublic;  // pages in tab order; the saves category comes last
    bool isDebug = false;                                // authored, not read

    // ---- shared, one set per run ----
    static inline std::vector<ModedObject> modedObjects;         // only the mod loader adds to it
    static inline std::vector<SpawnButtonList> spawnButtonList;  // the published catalogue
    static inline std::vector<SpawnButtonList>* localSpawnButtonList = &spawnButtonList;

    static void describe(Describe<SpawnButtonsList>& d);
    void awake();

    /// The holder that stays, if any.
    static Ref<SpawnButtonsList> kept() { return keptHolder.as<SpawnButtonsList>(); }

private:
    static inline Ref<Component> keptHolder;  // checked by type: a handle may outlive its scene
};

}  // namespace ka
