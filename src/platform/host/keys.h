#pragma once
// Keys by meaning, independent of SDL. Printable keys carry their unshifted character (lower-case letters, digits,
// punctuation), so code can write Key('a'); the others have names above the character range.
#include <cstdint>

namespace ka {

enum class Key : int32_t {
    Unknown = 0,
    Backspace = 8,
    Tab = 9,
    Enter = 13,
    Escape = 27,
    Space = 32,
    Delete = 127,

    Left = 0x10000,
    Right,
    Up,
    Down,
    Home,
    End,
    PageUp,
    PageDown,
    Insert,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    LeftSuper,
    RightSuper,
    AppBack,  // Android's back button
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
};

struct KeyModifiers {
    bool shift = false;
    bool control = false;
    bool alt = false;
    bool super = false;
    friend bool operator==(const KeyModifiers&, const KeyModifiers&) = default;
};

}  // namespace ka
