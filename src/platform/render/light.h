#pragma once
// Light in the world, and the camera effects laid over it.
#include <glm/vec4.hpp>

#include "platform/scene/component.h"

namespace ka {

enum class LightType { Point = 0, Global = 1 };

/// A 2D light. Lights add up in a light buffer that multiplies the scene, for the cameras that see the light's
/// layer; a scene without lights is drawn as its pictures are. Global lights set the level everywhere (a dim hall
/// is a global light of 0.3); a point light adds its colour around itself, fading to nothing at its radius, with
/// `falloff` shaping the fade (1 linear, 2 and up tighter). Light can at most double a picture's brightness.
class Light : public Component {
public:
    LightType lightType = LightType::Point;
    glm::vec4 color{1, 1, 1, 1};
    float intensity = 1;
    float radius = 3;  // world units
    float falloff = 1;

    static void describe(Describe<Light>& d);
    void onEnable();
    void onDisable();

private:
    friend class DrawRegistry;
    int drawSlot_ = -1;
};

/// Switches the camera effects on and off at run time for the cameras that see its object's layer; the oldest
/// enabled volume wins. Bloom spills what is brighter than the threshold into its surroundings, worked out at a
/// quarter of the screen's size; the vignette darkens towards the corners.
class PostProcessVolume : public Component {
public:
    bool bloom = true;
    float bloomThreshold = 0.75f;  // brightness, 0..1
    float bloomIntensity = 1;
    bool vignette = true;
    float vignetteIntensity = 0.35f;  // how dark the corners get, 0..1
    float vignetteSmoothness = 0.6f;  // how far in the darkening begins, 0..1

    static void describe(Describe<PostProcessVolume>& d);
    void onEnable();
    void onDisable();
    uint64_t age() const { return age_; }

private:
    friend class DrawRegistry;
    uint64_t age_ = 0;
    int drawSlot_ = -1;
};

}  // namespace ka
