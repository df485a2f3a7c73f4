#pragma once
// Blood drops that land leave a stain: on the effect that lets the drops out, it paints a small blood decal where a
// drop hits something, in the colour the drops were let out with. Only effects that gore allows carry it, so it
// does not test the setting itself.
#include "platform/particles/particle_contact.h"
#include "platform/scene/component.h"

namespace ka {

class BloodStains : public Component {
public:
    float scale = 0.12f;     // of the decal kind's picture
    float alpha = 0.85f;     // of the stain, whatever the drop's alpha
    float interval = 0.15f;  // seconds of game time between two stains of one effect

    static void describe(Describe<BloodStains>& d);
    void particleContact(ParticleContact& contact);

private:
    static constexpr const char* ragdollTag = "Ragdoll";  // bodies show their wounds in their own picture

    double lastStain_ = -1e9;
};

}  // namespace ka
