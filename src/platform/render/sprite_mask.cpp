/*
 * Ties masks and sorting groups to the draw registry: enabling adds them, disabling removes them.
 */
#include "platform/render/sprite_mask.h"

#include "platform/render/draw_registry.h"

namespace ka {

void SpriteMask::describe(Describe<SpriteMask>& d) {
    d.field("sprite", &SpriteMask::sprite)
        .field("alphaCutoff", &SpriteMask::alphaCutoff)
        .field("fromShape", &SpriteMask::fromShape);
}

void SpriteMask::onEnable() { DrawRegistry::add(*this); }

void SpriteMask::onDisable() { DrawRegistry::remove(*this); }

void SortingGroup::describe(Describe<SortingGroup>& d) { d.field("sortingOrder", &SortingGroup::sortingOrder); }

void SortingGroup::onEnable() {
    // Zero means no age yet; a group enabled again keeps its first age, and so its place among
    // equals.
    if (age_ == 0) age_ = DrawRegistry::nextAge();
    DrawRegistry::add(*this);
}

void SortingGroup::onDisable() { DrawRegistry::remove(*this); }

}  // namespace ka
