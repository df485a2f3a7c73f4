#pragma once
// Dragging an entry out of the catalogue into the world.
#include "platform/scene/component.h"
#include "platform/ui/pointer_events.h"

namespace ka {

class GhostRenderer;
class ScrollView;
class Spawner;

/// On the catalogue menu: a drag along a page scrolls it, but a drag that leaves a page sideways is handed here.
/// From then on it follows that finger: the pressed entry's preview appears under it, and when the finger is lifted
/// over the world (not over the interface) the entry spawns there. Lifted over the interface, nothing spawns. An
/// entry whose button went away in the middle of the drag spawns nothing.
class CatalogueDragOut : public Component {
public:
    static void describe(Describe<CatalogueDragOut>&) {}
    void update();
    void onDestroy();

    /// Takes the drags that leave this page's list.
    void watch(ScrollView& page);
    /// Begins following a finger from the entry button pressed at its press position.
    void begin(const PointerEvent& e);
    bool dragging() const { return fingerId_ != noFinger; }

private:
    static constexpr int noFinger = -1;
    void finish(bool spawn);

    int fingerId_ = noFinger;
    Ref<GhostRenderer> preview_;
    Ref<Spawner> spawner_;
};

}  // namespace ka
