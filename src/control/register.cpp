#include "control/register.h"

#include "control/change_scene.h"
#include "control/map_loader.h"

namespace ka {

void registerControlComponents(ComponentTypes& types) {
    types.add<MapLoader>("MapLoader");
    types.add<ChangeGameScene>("ChangeGameScene");
    types.add<ChangeScene>("ChangeScene");
}

}  // namespace ka
