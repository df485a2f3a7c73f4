/*
 * Registers lights and effect volumes for drawing while they are enabled, and lists their fields
 * by name for describe(). Enabling adds the component to its scene's registry and disabling takes
 * it out.
 */
#include "platform/render/light.h"

#include "platform/render/draw_registry.h"

namespace ka {

void Light::describe(Describe<Light>& d) {
    d.field("lightType", &Light::lightType)
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("radius", &Light::radius)
        .field("falloff", &Light::falloff);
}

void Light::onEnable() { DrawRegistry::add(*this); }

void Light::onDisable() { DrawRegistry::remove(*this); }

void PostProcessVolume::describe(Describe<PostProcessVolume>& d) {
    d.field("bloom", &PostProcessVolume::bloom)
        .field("bloomThreshold", &PostProcessVolume::bloomThreshold)
        .field("bloomIntensity", &PostProcessVolume::bloomIntensity)
        .field("vignette", &PostProcessVolume::vignette)
        .field("vignetteIntensity", &PostProcessVolume::vignetteIntensity)
        .field("vignetteSmoothness", &PostProcessVolume::vignetteSmoothness);
}

void PostProcessVolume::onEnable() {
    // The age is given once and survives disabling, so a volume switched off and on again keeps
    // its rank against the others instead of becoming the youngest.
    if (age_ == 0) age_ = DrawRegistry::nextAge();
    DrawRegistry::add(*this);
}

void PostProcessVolume::onDisable() { DrawRegistry::remove(*this); }

}  // namespace ka
