#pragma once
// A window of the interface that content opens and closes.
#include "platform/core/event.h"
#include "platform/scene/component.h"

namespace ka {

/// Shows and hides its object through named methods, so that buttons' action lists open and close windows
/// (a confirmation, a settings panel) without C++. `closed` tells the game the window went away.
class UiWindow : public Component {
public:
    Event<> closed;

    static void describe(Describe<UiWindow>& d);
    void show();
    void hide();
    void toggle();
    /// Shown exactly when `shown` is true: for a switch's action list, which passes its state.
    void setShown(bool shown);
    bool shown() const;
};

}  // namespace ka
