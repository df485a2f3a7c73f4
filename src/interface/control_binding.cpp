/*
 * Turns clicks of a Button and changes of a Toggle on the same object into one message to
 * `target`. start subscribes and keeps the keys, send delivers, and onDestroy hands the keys back,
 * which matters because the callbacks capture `this`.
 */
#include "interface/control_binding.h"

#include "platform/ui/button.h"
#include "platform/ui/toggle.h"

namespace ka {

void ControlBinding::describe(Describe<ControlBinding>& d) {
    d.field("target", &ControlBinding::target);
    d.field("message", &ControlBinding::message);
    d.field("shows", &ControlBinding::shows);
}

void ControlBinding::start() {
    if (auto button = get<Button>()) clickKey_ = button->clicked.subscribe([this] { send(); });
    if (auto toggle = get<Toggle>()) {
        // Matches `shows` to the switch's state at start, without sending the message.
        if (shows) shows->setActive(toggle->isOn());
        toggleKey_ = toggle->changed.subscribe([this](bool on) {
            if (shows) shows->setActive(on);
            send();
        });
    }
}

void ControlBinding::onDestroy() {
    if (auto button = get<Button>(); button && clickKey_) button->clicked.unsubscribe(clickKey_);
    if (auto toggle = get<Toggle>(); toggle && toggleKey_) toggle->changed.unsubscribe(toggleKey_);
}

void ControlBinding::send() const {
    if (target && !message.empty()) target->sendMessage(message);
}

}  // namespace ka
