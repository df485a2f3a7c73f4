/*
 * Adds the component types of the mod features to the given ComponentTypes list, each under the
 * string beside it, which matches the type's own name letter for letter.
 */
#include "mods/register.h"

#include "mods/mod_loader.h"
#include "mods/mod_packer.h"
#include "mods/moded_object_data.h"
#include "mods/mods_list.h"
#include "platform/scene/describe.h"

namespace ka {

void registerModComponents(ComponentTypes& types) {
    types.add<ModedObjectData>("ModedObjectData");
    types.add<ModLoader>("ModLoader");
    types.add<LogMessage>("LogMessage");
    types.add<ModPacker>("ModPacker");
    types.add<CheckObjectBeforeSave>("CheckObjectBeforeSave");
    types.add<GetModsList>("GetModsList");
    types.add<ModButtonLinks>("ModButtonLinks");
}

}  // namespace ka
