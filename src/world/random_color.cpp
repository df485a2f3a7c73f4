/*
 * Divides a random step by blendSteps to get the blend: step 250 gives 0.25, the color (0.75, 0,
 * 0.25, 1).
 */
#include "world/random_color.h"

#include "platform/core/math.h"
#include "platform/core/random.h"
#include "platform/scene/object.h"

namespace ka {

void RandomColor::start() {
    static constexpr Color red{1, 0, 0, 1};
    static constexpr Color blue{0, 0, 1, 1};
    spriteRenderer = get<SpriteRenderer>();
    if (!spriteRenderer) return;
    const float t = float(random().range(0, blendSteps)) / float(blendSteps);
    spriteRenderer->color = lerp(red, blue, t);
}

}  // namespace ka
