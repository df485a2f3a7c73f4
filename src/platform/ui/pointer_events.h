#pragma once
// What a control can be told about fingers. A component takes part by deriving from the interfaces it cares about
// besides Component; the interface's event system finds them on the object a finger hits and above it.
#include <string_view>

#include <glm/vec2.hpp>

#include "platform/scene/ref.h"

namespace ka {

class Object;

/// One finger's event, in screen pixels from the bottom left.
struct PointerEvent {
    int fingerId = 0;
    glm::vec2 position{0};
    glm::vec2 delta{0};          // since the last event of this finger
    glm::vec2 pressPosition{0};  // where the finger went down
    glm::vec2 scroll{0};         // wheel notches, for scroll events; positive y scrolls away from the user
    Ref<Object> hit;             // the topmost interface object under the finger, if any
};

/// Presses and clicks. Down goes to the nearest handler at or above the object hit; up always follows down, and a
/// click follows up when the finger is lifted over the same control without a drag having been handed elsewhere.
/// Enter and exit tell the pressed control whether its finger is over it.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void pointerDown(const PointerEvent&) {}
    virtual void pointerUp(const PointerEvent&) {}
    virtual void pointerClick(const PointerEvent&) {}
    virtual void pointerEnter(const PointerEvent&) {}
    virtual void pointerExit(const PointerEvent&) {}
};

/// Drags: once the finger moves (past the stationary radius of a touch), the nearest drag handler at or above the
/// object pressed gets beginDrag, then drag every frame the finger moves, then endDrag. A drag that starts on a
/// control that does not drag itself (a button in a list) is handed to the handler above it (the scroll view), and
/// the control's press ends without a click.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void beginDrag(const PointerEvent&) {}
    virtual void drag(const PointerEvent&) = 0;
    virtual void endDrag(const PointerEvent&) {}
};

/// The wheel over a scrolling list (the desktop's stand-in for a swipe).
class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    virtual void scroll(const PointerEvent&) = 0;
};

/// A control that takes typed text while it has the focus (a text field). Pressing it gives it the focus;
/// pressing anything else takes the focus away.
class TextReceiver {
public:
    virtual ~TextReceiver() = default;
    virtual void receiveText(std::string_view utf8) = 0;
    /// Empties the field (typing that replaces its text starts here).
    virtual void clearText() = 0;
    /// The key that rubs out the last character.
    virtual void deleteBack() {}
    /// The user finished (the return key, or the keyboard's done button).
    virtual void submitText() {}
    virtual void focusChanged(bool /*focused*/) {}
};

}  // namespace ka
