#pragma once
// The clearing menu: removing things from the playground by kind, while the map stays.
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/scene.h"

namespace ka {

/// The clearing menu. It removes what the player brought into the playground: everything, decals, living things,
/// gibs or corpses. Each clear looks at the top-level objects of the active world; the map's bounds and the easter
/// egg always stay, as do inactive objects such as loaded templates. Removal takes effect at the end of the frame.
class ClearButtons : public Component {
public:
    static void describe(Describe<ClearButtons>& d);

    void ClearEverything();
    void ClearDecals();
    void ClearLiving();
    void ClearGibs();
    void ClearCorpses();

private:
    static constexpr const char* killDecalsMessage = "KillDecals";

    /// Destroys every active top-level object that `remove` picks.
    template <class Pick>
    void removeRoots(Pick remove);
};

}  // namespace ka
