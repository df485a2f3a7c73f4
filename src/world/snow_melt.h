#pragma once
// Snow that melts into water: once its object is warmer than meltingPoint it lets go of what hangs on it, leaves a
// little water behind and is gone; dropped into water it is gone at once, with whatever hangs on it.
#include "platform/physics/collider.h"
#include "platform/scene/component.h"
#include "platform/scene/scene.h"
#include "world/properties.h"

namespace ka {

class SnowMelt : public Component {
public:
    static constexpr float meltingPoint = 50;  // degrees Celsius

    Template waterEffect;  // left where the snow was

    static void describe(Describe<SnowMelt>& d);
    void start();
    void update();
    void triggerEnter(Collider& other);

private:
    static constexpr const char* waterTag = "Water";

    void leaveWater();
    Ref<Properties> properties;
};

}  // namespace ka
