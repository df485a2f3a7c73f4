#pragma once
// A quieter end than breaking: the object's picture darkens to black in a second and fades out, then its bleeding
// and burning effects stop, its children are handed to its parent and the object goes.
#include "platform/render/sprite_renderer.h"
#include "platform/scene/component.h"

namespace ka {

class Desintegrate : public Component {
public:
    static constexpr float alphaRate = 0.9f;  // alpha lost a second; the colour goes at 1 a second

    static void describe(Describe<Desintegrate>&) {}
    void start();
    void update();

private:
    void finish();
    Ref<SpriteRenderer> spriteRenderer;
};

}  // namespace ka
