#pragma once
// The info button that opens an info pop-up.
#include "platform/scene/scene.h"

namespace ka {

/// Copies the info pop-up template onto the screen canvas (with `firstChild`) or onto the canvas's first child.
class ShowInfo : public Component {
public:
    Template infoTutorial;
    bool firstChild = false;

    static void describe(Describe<ShowInfo>& d);
    void Open();
};

}  // namespace ka
