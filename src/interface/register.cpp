#include "interface/register.h"

#include "interface/paralax.h"

namespace ka {

void registerInterfaceComponents(ComponentTypes& types) { types.add<Paralax>("Paralax"); }

}  // namespace ka
