#include "world/register.h"

#include "world/auto_mass.h"
#include "world/bound_scaler.h"
#include "world/global_setting.h"
#include "world/properties.h"

namespace ka {

void registerWorldComponents(ComponentTypes& types) {
    types.add<GlobalSetting>("GlobalSetting");
    types.add<Properties>("Properties");
    types.add<AutoMass>("AutoMass");
    types.add<BoundScaler>("BoundScaler");
}

}  // namespace ka
