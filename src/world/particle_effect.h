#pragma once
#include <string>
#include <vector>

#include "platform/particles/particle_contact.h"
#include "platform/particles/particle_system.h"
#include "platform/scene/component.h"

namespace ka {

class Properties;

/// Effect particles: whatever they reach hears the effect's name as a message ("Ignite", "Extinguish", ...), and the
/// three names of heat, frost and water also change its temperature; water washes decals off objects and walls.
class ParticleEffect : public Component {
public:
    static constexpr const char* ignite = "Ignite";
    static constexpr const char* freezer = "Freezer";
    static constexpr const char* extinguish = "Extinguish";

    std::vector<ParticleContact> collisionEvents;  // the contacts of the current notice
    Ref<ParticleSystem> particles;
    std::string effectName;

    static void describe(Describe<ParticleEffect>& d);
    void awake();
    void particleContact(ParticleContact& contact);

    /// The temperature rules of the three names, on an object with state at `ambient` degrees.
    static void applyHeatRule(const std::string& name, Properties& properties, float ambient);

private:
    static constexpr float igniteWarming = 5;    // degrees per contact
    static constexpr float freezeAboveZero = 5;  // degrees per contact at 0 or above
    static constexpr float freezeBelowZero = 1;  // degrees per contact below 0
    static constexpr float coldestFrost = -217;  // degrees Celsius
    static constexpr float extinguishStep = 1;   // degrees toward the ambient per contact
    static constexpr float washRadius = 0.2f;    // world units around a contact point

    void washWall(Object& other) const;
};

}  // namespace ka
