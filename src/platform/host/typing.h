#pragma once
// The keyboard's text for the interface's focused field.
#include "platform/host/events.h"

namespace ka {

class Scene;
class Window;

/// Gives typed text, the rub-out key and the return key to the scene's focused text field, if any.
void feedTyping(const HostEvent& event, Scene& scene);
/// Asks the system for text input (the on-screen keyboard on a phone) while a field has the focus, and stops
/// asking when none has.
void followTypingFocus(Window& window, Scene& scene);

}  // namespace ka
