// The hand: grabbing the nearest takeable object and letting it go.
#include "humans/human_controller.h"

namespace ka {

void HumanController::Active() {}
void HumanController::TakeObject(Ref<Object>) {}

}  // namespace ka
