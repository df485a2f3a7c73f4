#include "control/register.h"

#include "control/change_scene.h"
#include "control/clear_buttons.h"
#include "control/map_loader.h"
#include "control/map_preview.h"
#include "control/slow_motion.h"
#include "control/stop_time.h"

namespace ka {

void registerControlComponents(ComponentTypes& types) {
    types.add<MapLoader>("MapLoader");
    types.add<ChangeGameScene>("ChangeGameScene");
    types.add<ChangeScene>("ChangeScene");
    types.add<SlowMotion>("SlowMotion");
    types.add<StopTime>("StopTime");
    types.add<TimeMenuAnimation>("TimeMenuAnimation");
    types.add<ClearButtons>("ClearButtons");
    types.add<MapPreview>("MapPreview");
}

}  // namespace ka
