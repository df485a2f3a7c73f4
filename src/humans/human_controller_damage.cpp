// How a body part takes damage: the hit forms of weapons, blunt impacts, fire, water and blowing apart.
#include "humans/human_controller.h"

namespace ka {

void HumanController::contactBegin(const Contact&) {}
void HumanController::triggerStay(Collider&) {}
void HumanController::Hit(glm::vec2, float) {}
void HumanController::Hit(glm::vec2, float, float) {}
void HumanController::Hit(glm::vec2, float, float, bool) {}
void HumanController::HitCustomColor(glm::vec2, float, glm::vec4) {}
void HumanController::Burn() {}

}  // namespace ka
