#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "platform/render/material.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/component.h"

namespace ka {

/// Runs a decal's fades on game time: in by a tenth each frame when it first starts, out by a hundredth (or a
/// fiftieth when pushed out by its object's limit) once `DestroyDecal` is called, and then removes the decal. The
/// decal material's "_AppearScale" holds how far it shows; the renderer's alpha follows it.
class DecalDestroyer : public Component {
public:
    static constexpr const char* appearScaleParameter = "_AppearScale";
    static constexpr float normalFadeOut = 0.01f;  // of "_AppearScale" per step
    static constexpr float fastFadeOut = 0.02f;    // when an object's own limit pushes a decal out

    static void describe(Describe<DecalDestroyer>& d);
    void awake();
    void start();

    /// Sets the colour the decal has when fully shown.
    void setColor(glm::vec4 color);
    /// Starts the fade-out at the normal rate.
    void DestroyDecal() { fadeOut(normalFadeOut); }
    void fadeOut(float perStep);
    float appearScale() const { return material ? material->getFloat(appearScaleParameter) : 0; }

private:
    static constexpr float fadeInStep = 0.1f;
    static constexpr double stepWait = 0.001;  // seconds of game time: in practice one frame

    Routine fadeIn();
    Routine fade(float perStep);
    void show(float appear);

    Ref<SpriteRenderer> spriteRenderer;
    std::shared_ptr<Material> material;  // the decal's own instance
    glm::vec4 fullColor{1};
    bool fadingOut = false;  // once going, it does not fade in again
};

}  // namespace ka
