#pragma once
// SDL's key codes and modifier bits to ours; the arguments are SDL_Keycode and SDL_Keymod, passed as integers so
// that this header needs no SDL.
#include <cstdint>

#include "platform/host/keys.h"

namespace ka {

Key keyFromSdl(int32_t sdlKeycode);
KeyModifiers modifiersFromSdl(uint16_t sdlModifiers);

}  // namespace ka
