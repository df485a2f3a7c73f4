/*
 * Holds the one shared InterfaceAudio, built on the first call.
 */
#include "interface/interface_audio.h"

namespace ka {

InterfaceAudio& interfaceAudio() {
    static InterfaceAudio audio;
    return audio;
}

}  // namespace ka
