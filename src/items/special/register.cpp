/*
 * Enters five component types in the registry it is handed. The strings are lookup names separate
 * from the C++ types, so they must stay distinct.
 */
#include "items/special/register.h"

#include "items/special/corn_pop.h"
#include "items/special/fly_control.h"
#include "items/special/spinning.h"
#include "items/special/sticky.h"
#include "items/special/tea.h"
#include "platform/scene/describe.h"

namespace ka {

void registerSpecialItemComponents(ComponentTypes& types) {
    types.add<Sticky>("Sticky");
    types.add<Spinning>("Spinning");
    types.add<Tea>("Tea");
    types.add<CornPop>("CornPop");
    types.add<FlyControl>("FlyControl");
}

}  // namespace ka
