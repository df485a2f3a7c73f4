#pragma once
// A control that does something when tapped.
#include "platform/core/event.h"
#include "platform/ui/action_list.h"
#include "platform/ui/selectable.h"

namespace ka {

/// Raises `clicked` when a finger that pressed it is lifted over it. A drag that starts on it goes to the drag
/// handler above it (a scroll view), and then it does not click. `onClick` is what content wires to the click.
class Button : public Selectable {
public:
    Event<> clicked;
    ActionList onClick;

    static void describe(Describe<Button>& d);
    void pointerClick(const PointerEvent&) override;
    /// Clicks it from code (action lists, the driver); nothing while it is not interactable.
    void click();
};

}  // namespace ka
