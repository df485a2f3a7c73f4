#pragma once
// What every gib piece does on its own: after a moment it stops meeting other objects, so that the pieces of a break
// do not jam what broke them, and later it fades out and goes, so that breaking leaves nothing behind. Both run on
// game time: while time is stopped the pieces wait.
#include "platform/render/sprite_renderer.h"
#include "platform/scene/component.h"

namespace ka {

/// Moves the piece to the no-collide layer 0.2 s of game time after it starts.
class GibsDisableCollision : public Component {
public:
    static constexpr float delay = 0.2f;  // seconds of game time
    static constexpr int noCollideLayer = 31;

    static void describe(Describe<GibsDisableCollision>& d);
    void start();
    void DisableCollision();
};

/// Fades the piece's pictures out after `delay` seconds of game time, over `duration`, then removes the piece.
class GibFade : public Component {
public:
    float delay = 8;     // seconds of game time at full strength
    float duration = 1;  // seconds of game time to fade

    static void describe(Describe<GibFade>& d);
    void update();
    /// The pictures' alpha now: 1 until the fade begins, 0 at its end.
    float alpha() const;

private:
    float age = 0;  // seconds of game time since the piece came
};

}  // namespace ka
