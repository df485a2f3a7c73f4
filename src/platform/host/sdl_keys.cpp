/*
 * Translates SDL key codes and modifier bits into the engine's own types without keeping any
 * state. Character codes up to 127 pass straight through, and other keys are looked up in a table.
 */
#include "platform/host/sdl_keys.h"

#include <SDL.h>

namespace ka {

namespace {

constexpr int32_t lastCharacterKey = 127;

struct NamedKey {
    SDL_Keycode sdl;
    Key key;
};

// The keypad's Enter maps to the same key as the main one, so callers cannot tell them apart.
constexpr NamedKey namedKeys[] = {
    {SDLK_LEFT, Key::Left},
    {SDLK_RIGHT, Key::Right},
    {SDLK_UP, Key::Up},
    {SDLK_DOWN, Key::Down},
    {SDLK_HOME, Key::Home},
    {SDLK_END, Key::End},
    {SDLK_PAGEUP, Key::PageUp},
    {SDLK_PAGEDOWN, Key::PageDown},
    {SDLK_INSERT, Key::Insert},
    {SDLK_LSHIFT, Key::LeftShift},
    {SDLK_RSHIFT, Key::RightShift},
    {SDLK_LCTRL, Key::LeftControl},
    {SDLK_RCTRL, Key::RightControl},
    {SDLK_LALT, Key::LeftAlt},
    {SDLK_RALT, Key::RightAlt},
    {SDLK_LGUI, Key::LeftSuper},
    {SDLK_RGUI, Key::RightSuper},
    {SDLK_AC_BACK, Key::AppBack},
    {SDLK_KP_ENTER, Key::Enter},
    {SDLK_F1, Key::F1},
    {SDLK_F2, Key::F2},
    {SDLK_F3, Key::F3},
    {SDLK_F4, Key::F4},
    {SDLK_F5, Key::F5},
    {SDLK_F6, Key::F6},
    {SDLK_F7, Key::F7},
    {SDLK_F8, Key::F8},
    {SDLK_F9, Key::F9},
    {SDLK_F10, Key::F10},
    {SDLK_F11, Key::F11},
    {SDLK_F12, Key::F12},
};

}  // namespace

Key keyFromSdl(int32_t sdlKeycode) {
    // SDL's printable keys are their own characters, as ours are.
    if (sdlKeycode > 0 && sdlKeycode <= lastCharacterKey) return Key(sdlKeycode);
    // SDL gives keys without a character codes far above 127, so they reach this search. A key
    // that is not listed becomes Unknown.
    for (const NamedKey& named : namedKeys) {
        if (named.sdl == sdlKeycode) return named.key;
    }
    return Key::Unknown;
}

KeyModifiers modifiersFromSdl(uint16_t sdlModifiers) {
    // Each mask covers the left and right bits, so either key is enough. The order must follow the
    // fields of KeyModifiers.
    return {(sdlModifiers & KMOD_SHIFT) != 0, (sdlModifiers & KMOD_CTRL) != 0, (sdlModifiers & KMOD_ALT) != 0,
            (sdlModifiers & KMOD_GUI) != 0};
}

}  // namespace ka
