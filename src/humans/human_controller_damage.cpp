// How a body part takes damage: the hit forms of weapons, blunt impacts, fire, water and blowing apart.
#include "humans/human_controller.h"

#include <algorithm>

namespace ka {

void HumanController::contactBegin(const Contact&) {}
void HumanController::triggerStay(Collider&) {}
void HumanController::Hit(glm::vec2, float) {}
void HumanController::Hit(glm::vec2, float, float) {}
void HumanController::Hit(glm::vec2, float, float, bool) {}
void HumanController::HitCustomColor(glm::vec2, float, glm::vec4) {}
void HumanController::Burn() {
    if (isImmortal) return;
    damageMultiply += 0.1f;
    health = std::max(0.0f, health - 8);
    blood -= 8;
}

}  // namespace ka
