#pragma once
// Corn that pops in a fire: now and then a little burst at its outline, up to a limit.
#include "platform/scene/component.h"
#include "platform/scene/scene.h"

namespace ka {

class Properties;

class CornPop : public Component {
public:
    Template cornEffect;
    Ref<Properties> properties;
    int popCounter = 0;

    static void describe(Describe<CornPop>& d);
    void start();
    void step();

private:
    static constexpr float popTemperature = 100;  // degrees Celsius
    static constexpr int chances = 80;            // one pop in this many steps, on average
    static constexpr int mostPops = 130;
};

}  // namespace ka
