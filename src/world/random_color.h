#pragma once
// Tints the object's sprite, when it first starts, with a random blend between pure red and pure blue.
#include "platform/render/sprite_renderer.h"
#include "platform/scene/component.h"

namespace ka {

class RandomColor : public Component {
public:
    static void describe(Describe<RandomColor>&) {}
    void start();

private:
    static constexpr int blendSteps = 1000;  // the blend is a whole number of thousandths

    Ref<SpriteRenderer> spriteRenderer;
};

}  // namespace ka
