#pragma once
// Filling out catalogue pages shorter than their view.
#include "platform/scene/component.h"
#include "platform/scene/scene.h"

namespace ka {

/// On a page's content: shortly after it is shown, a content shorter than its view is filled out to the view's height
/// with an empty filler at its end, once, so the whole page reads as a list. `ResolveScale` measures again.
class SpawnContainerScaler : public Component {
public:
    Template empty;
    Ref<Object> thisEmpty;
    float mainHeight = 0;
    float thisHeight = 0;
    bool wasEnabled = false;

    static void describe(Describe<SpawnContainerScaler>& d);
    void onEnable();
    void ResolveScale();

private:
    static constexpr double settleSeconds = 0.03;  // real time for the page's layout to settle
    static constexpr float fillerWidth = 100;
    Routine fillOut();
};

/// Has every shown page under the same top-level object fill itself out again.
class SpawnContainerScalerTrigger : public Component {
public:
    static void describe(Describe<SpawnContainerScalerTrigger>& d);
    void Send();
};

}  // namespace ka
