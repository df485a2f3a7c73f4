#pragma once
// A particle jet held open while firing: an extinguisher, a flame thrower, a hose. The jet is a child of the spray,
// grows with its scale, is swapped for the under-water jet on entering water and back on leaving it, and is stopped
// (never restarted) when spraying ends: spraying again makes a new jet once the stopped one has gone.
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/scene/component.h"
#include "platform/scene/scene.h"

namespace ka {

class Splash;

class Spray : public Component {
public:
    Template sprayEffect;
    Template underWaterSprayEffect;
    Ref<Object> sprayTransform;
    Ref<AudioSource> loopSource;
    Ref<AudioSource> startSource;
    Ref<AudioSource> stopSource;
    Ref<Splash> splash;
    bool isShooting = false;
    bool toggleActivation = false;
    std::string effectName;  // what the jet's particles do to what they hit
    Ref<Object> thisEffect;
    bool lastWaterCondition = false;
    bool isShootingLate = false;

    static void describe(Describe<Spray>& d);
    void update();
    void SpawnEffect();

private:
    bool underWater() const;
};

}  // namespace ka
