// The effect messages of syringes and bites: heal and infection waves, regeneration, immortality, fireproofing, gills.
#include "humans/human_controller.h"

namespace ka {

void HumanController::HealPx(glm::vec2) {}
void HumanController::HealPx(glm::vec2, Ref<Object>) {}
void HumanController::InfectPx(glm::vec2) {}
void HumanController::InfectPx(glm::vec2, Ref<Object>) {}
void HumanController::Regen(glm::vec2) {}
void HumanController::MakeImmortal() {}
void HumanController::MakeFireProof() {}
void HumanController::UnderWaterBreath() {}

}  // namespace ka
