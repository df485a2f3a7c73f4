/*
 * Sends typed text and editing keys to the interface's focused field, and keeps the window's text
 * input on while there is one. followTypingFocus acts only when the focus state changes, so it can
 * be called repeatedly.
 */
#include "platform/host/typing.h"

#include "platform/host/window.h"
#include "platform/scene/scene.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/ui_system.h"

namespace ka {

namespace {

bool textInputOn = false;  // there is one window

// Null both when the scene has no UiSystem and when nothing is focused.
TextReceiver* focusedField(const Scene& scene) {
    const UiSystem* ui = UiSystem::find(scene);
    return ui ? ui->focused() : nullptr;
}

}  // namespace

void feedTyping(const HostEvent& event, Scene& scene) {
    TextReceiver* field = focusedField(scene);
    if (!field) return;
    if (auto* text = std::get_if<TextInputEvent>(&event)) {
        field->receiveText(text->text);
    } else if (auto* key = std::get_if<KeyEvent>(&event); key && key->down) {
        // Only the down state is tested, so repeats from a held key act again.
        if (key->key == Key::Backspace) field->deleteBack();
        if (key->key == Key::Enter) field->submitText();
    }
}

void followTypingFocus(Window& window, Scene& scene) {
    const bool wanted = focusedField(scene) != nullptr;
    if (wanted == textInputOn) return;
    textInputOn = wanted;
    wanted ? window.startTextInput() : window.stopTextInput();
}

}  // namespace ka
