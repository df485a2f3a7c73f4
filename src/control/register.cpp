#include "control/register.h"

#include "control/camera_movement_for_phone.h"
#include "control/change_scene.h"
#include "control/map_loader.h"
#include "control/rotate_object.h"
#include "control/rotation_button.h"
#include "control/zone_select.h"
#include "platform/scene/describe.h"

namespace ka {

void registerControlComponents(ComponentTypes& types) {
    types.add<CameraMovementForPhone>("CameraMovementForPhone");
    types.add<RotateObject>("RotateObject");
    types.add<RotationButton>("RotationButton");
    types.add<ZoneSelect>("ZoneSelect");
    types.add<MapLoader>("MapLoader");
    types.add<ChangeGameScene>("ChangeGameScene");
    types.add<ChangeScene>("ChangeScene");
}

}  // namespace ka
