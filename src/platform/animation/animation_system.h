#pragma once
// The enabled animators of each scene, advanced in registration order in the frame's animation phase. Animators join
// and leave through their own onEnable and onDisable, so the phase never searches the scene; a scene without enabled
// animators has no system.
#include <vector>

#include "platform/scene/ref.h"

namespace ka {

class Animator;
class Scene;

class AnimationSystem {
public:
    static void add(Animator& animator);
    static void remove(Animator& animator);
    /// The system of a scene, or nullptr when none of its animators is enabled.
    static AnimationSystem* find(const Scene& scene);

    size_t size() const { return animators_.size(); }

private:
    explicit AnimationSystem(Scene& scene);
    void run();
    static void dropIfIdle(const Scene& scene);

    Scene* scene_;
    int systemKey_ = 0;
    bool running_ = false;
    std::vector<Ref<Animator>> animators_;
};

}  // namespace ka
