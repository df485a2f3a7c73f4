/*
 * Settles which holder is kept, then publishes its own pages, even when it has just destroyed
 * itself.
 */
#include "control/catalogue_holder.h"

#include "control/catalogue_icon.h"

namespace ka {

void SpawnButtonsList::describe(Describe<SpawnButtonsList>& d) {
    d.field("spawnButtonListPublic", &SpawnButtonsList::spawnButtonListPublic);
    d.field("isDebug", &SpawnButtonsList::isDebug);
}

void SpawnButtonsList::awake() {
    Object& own = object();
    const Ref<SpawnButtonsList> holder = kept();
    if (holder && holder.get() != this && !holder->object().dying())
        own.destroy();
    else
        keptHolder = ref<SpawnButtonsList>();
    if (!own.parent()) own.scene().keepAcrossScenes(own);
    // Missing icons are drawn before the copy below, so the published list has them too.
    for (auto& page : spawnButtonListPublic)
        for (auto& category : page.category)
            for (auto& entry : category.buttons)
                if (!entry.Icon && entry.Object) entry.Icon = catalogueIcon(*entry.Object.object);
    // A copy, so changes to the published list leave the authored pages untouched.
    spawnButtonList = spawnButtonListPublic;
}

}  // namespace ka
