/*
 * Keeps one program-wide callback, handed out by reference so it can be filled or called.
 */
#include "interface/post_effects.h"

namespace ka {

PostEffectSwitch& postEffectSwitch() {
    static PostEffectSwitch fn;
    return fn;
}

}  // namespace ka
