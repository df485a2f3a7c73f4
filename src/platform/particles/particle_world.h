#pragma once
// The enabled particle systems of each scene.
#include <vector>

#include "platform/scene/ref.h"

namespace ka {

class Scene;
class ParticleSystem;

/// Runs the enabled particle systems of a scene once a frame, in the particle phase after frame code and routines,
/// in the order they were enabled (never by address), and lists them for the renderer. It joins the scene's frame
/// with the first enabled system and leaves with the last, so a scene without particles pays nothing.
class ParticleWorld {
public:
    /// The systems of a scene, or nullptr when none is enabled.
    static ParticleWorld* find(const Scene& scene);
    static void add(ParticleSystem& system);
    static void remove(ParticleSystem& system);

    const std::vector<Ref<ParticleSystem>>& systems() const { return systems_; }
    ParticleSystem* resolve(Ref<ParticleSystem> r) const;

private:
    explicit ParticleWorld(Scene& scene);
    void simulate();

    Scene* scene_;
    int systemKey_ = 0;
    std::vector<Ref<ParticleSystem>> systems_;
};

}  // namespace ka
