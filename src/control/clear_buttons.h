#pragma once
// The clearing menu: removing things from the playground by kind, while the map stays.
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/scene.h"
#include "platform/ui/action_list.h"

namespace ka {

/// One entry of the clearing menu: its label (and object name), and what a tap on it runs.
struct ClearButton {
    std::string name;
    ActionList func;

    static void describe(Describe<ClearButton>& d);
};

/// The clearing menu. It builds one button from `buttonPreset` for each of its `buttons` when it starts, and hangs
/// itself below where it was authored once the buttons are in. It removes what the player brought into the playground:
/// everything, decals, living things, gibs or corpses. Each clear looks at the top-level objects of the active world;
/// the map's bounds and the easter egg always stay, as do inactive objects such as loaded templates. Removal takes
/// effect at the end of the frame.
class ClearButtons : public Component {
public:
    std::vector<ClearButton> buttons;
    Template buttonPreset;

    static void describe(Describe<ClearButtons>& d);
    void start();

    void ClearEverything();
    void ClearDecals();
    void ClearLiving();
    void ClearGibs();
    void ClearCorpses();

private:
    static constexpr double settleTime = 0.01;  // real seconds for the new buttons to be laid out

    void buildButton(const ClearButton& entry);
    Routine hangBelow();

    /// Destroys every active top-level object that `remove` picks.
    template <class Pick>
    void removeRoots(Pick remove);
};

}  // namespace ka
