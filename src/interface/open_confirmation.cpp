/*
 * Opens a copy of a confirmation template and joins the opener's actions to it. Open clears away
 * an answered window, instantiates the template, then finds ConfirmationWindowLinks in the copy to
 * reach its button and text. The changes go into the copy, so they do not pile up in the template
 * from one call to the next.
 */
#include "interface/open_confirmation.h"

#include "interface/screen_canvas.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_text.h"

namespace ka {

void ConfirmationWindowLinks::describe(Describe<ConfirmationWindowLinks>& d) {
    d.field("confirmationButton", &ConfirmationWindowLinks::confirmationButton);
    d.field("confirmationText", &ConfirmationWindowLinks::confirmationText);
}

void OpenConfirmation::describe(Describe<OpenConfirmation>& d) {
    d.field("confirmationObject", &OpenConfirmation::confirmationObject);
    d.field("confirmationContainer", &OpenConfirmation::confirmationContainer);
    d.field("confirmationText", &OpenConfirmation::confirmationText);
    d.field("confirmActions", &OpenConfirmation::confirmActions);
    d.method("Open", &OpenConfirmation::Open);
}

void OpenConfirmation::Open() {
    if (!confirmationObject) return;
    // The window answered before goes first: asking again and again leaves no hidden copies behind.
    if (window_ && !window_->activeSelf()) window_->destroy();
    const Ref<Object> parent = confirmationContainer ? confirmationContainer : screenCanvasLayer(scene());
    Object& copy = scene().instantiate(*confirmationObject.object, parent);
    // Replaces the reference even if the earlier window is still active; that window stays open.
    window_ = copy.ref();
    auto links = copy.getInChildren<ConfirmationWindowLinks>();
    // A template without links still opens, with its own button and text as authored.
    if (!links) return;
    if (links->confirmationButton) {
        auto& calls = links->confirmationButton->onClick.calls;
        // Appended at the end, so the template's own calls keep their place ahead of the confirm
        // actions.
        calls.insert(calls.end(), confirmActions.calls.begin(), confirmActions.calls.end());
    }
    if (!confirmationText.empty() && links->confirmationText) links->confirmationText->text = confirmationText;
}

}  // namespace ka
