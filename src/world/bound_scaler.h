#pragma once
// Shrinks the object's boxes once, when it first starts, by a small margin in world units (world bounds and similar
// fixed pieces), never below a floor in local units.
#include "platform/scene/component.h"

namespace ka {

class BoundScaler : public Component {
public:
    static void describe(Describe<BoundScaler>&) {}
    void start();

private:
    static constexpr float boundMargin = 0.01f;    // world units
    static constexpr float smallestSide = 0.003f;  // local units
};

}  // namespace ka
