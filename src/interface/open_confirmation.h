#pragma once
// Confirmation windows: "are you sure?" before saving over something or leaving.
#include <string>

#include "platform/scene/scene.h"
#include "platform/ui/action_list.h"

namespace ka {

class Button;
class UiText;

/// The parts of a confirmation window template that the opener fills in: its confirm button and its question.
/// Closing and cancelling belong to the template itself.
class ConfirmationWindowLinks : public Component {
public:
    Ref<Button> confirmationButton;
    Ref<UiText> confirmationText;

    static void describe(Describe<ConfirmationWindowLinks>& d);
};

/// Opens a confirmation window: copies `confirmationObject` under `confirmationContainer` (or the screen canvas's
/// first child), shows `confirmationText` in it unless that is empty, and makes its confirm button raise
/// `confirmActions` as well as whatever the template's own button does.
class OpenConfirmation : public Component {
public:
    Template confirmationObject;
    Ref<Object> confirmationContainer;
    std::string confirmationText;
    ActionList confirmActions;  // what confirming does

    static void describe(Describe<OpenConfirmation>& d);
    void Open();
    /// The window opened last, while it lives.
    Ref<Object> window() const { return window_; }

private:
    Ref<Object> window_;
};

}  // namespace ka
