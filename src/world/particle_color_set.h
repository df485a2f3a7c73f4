#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "platform/particles/particle_system.h"
#include "platform/scene/component.h"

namespace ka {

/// Tints particle systems with one colour (blood of a human's own colour, the colour of what broke), keeping each
/// system's own alpha. It tints at creation and whenever a caller has set `color` and calls `Set`.
class ParticleColorSet : public Component {
public:
    std::vector<Ref<ParticleSystem>> particleSystems;
    glm::vec4 color{1};

    static void describe(Describe<ParticleColorSet>& d);
    void awake() { Set(); }
    void Set();
};

}  // namespace ka
