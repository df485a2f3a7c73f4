#pragma once
// A body part of the popcorn human: while it burns hot it bursts open in small pops, one in a hundred physics steps
// on average, each tearing a little hole where it pops.
#include "platform/scene/component.h"
#include "platform/scene/scene.h"

namespace ka {

class HumanController;
class Pixel;
class Properties;

class PopcornHuman : public Component {
public:
    Template cornEffect;
    Ref<Properties> properties;
    Ref<HumanController> humanController;
    Ref<Pixel> pixel;

    static void describe(Describe<PopcornHuman>& d);
    void start();
    void step();

private:
    static constexpr float popTemperature = 100;  // degrees; only hotter parts pop
    static constexpr int popOdds = 100;           // one chance in this many a step
    static constexpr int popDraw = 3;             // the draw of 0..99 that pops
    static constexpr float popPower = 1.5f, popRadius = 4, popThickness = 2;
};

}  // namespace ka
