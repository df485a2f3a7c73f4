#pragma once
// The slower harms of a body part, on a 0.1 s tick: an acid wave, started by an injection and spreading to the
// neighbouring parts, and contact burns left by objects much hotter than the part.
#include <glm/glm.hpp>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/scene.h"

namespace ka {

class HumanController;

class Effects : public Component {
public:
    Template smokeEffect;
    Ref<HumanController> controller;
    std::vector<glm::vec2> acidPositions;  // local
    std::vector<glm::vec2> burnPositions;  // world, at the moment of contact
    Ref<Object> originTransform;
    float acidMultiply = 0;
    float burnMultiply = 2;  // 2: no burn running

    static void describe(Describe<Effects>& d);
    void start();
    void SlowUpdate();
    void Acid(glm::vec2 pos);
    void Acid(glm::vec2 pos, Ref<Object> origin);
    void Burn(glm::vec2 pos);

private:
    void acidTick(HumanController& part);
    void spreadAcid();
    void burnTick(HumanController& part);
    void playSizzle();
    static void changeIntegrity(HumanController& part, float by);
};

}  // namespace ka
