/*
 * Each frame compares the object's temperature with the melting point; melting and touching water
 * both end in leaveWater and destroy.
 */
#include "world/snow_melt.h"

#include "platform/scene/object.h"

namespace ka {

void SnowMelt::describe(Describe<SnowMelt>& d) { d.field("waterEffect", &SnowMelt::waterEffect); }

void SnowMelt::start() { properties = get<Properties>(); }

void SnowMelt::update() {
    if (!properties || properties->temperature <= meltingPoint) return;
    Object& snow = object();
    const Ref<Object> parent = snow.parent();
    // The children move up to the snow's own parent first, since destroying the snow would take
    // them with it.
    for (const Ref<Object>& child : snow.children())
        if (child) child->setParent(parent);
    leaveWater();
    snow.destroy();
}

void SnowMelt::triggerEnter(Collider& other) {
    // A dying object is skipped, so water is left only once.
    if (!other.object().hasTag(waterTag) || object().dying()) return;
    leaveWater();
    object().destroy();
}

void SnowMelt::leaveWater() {
    if (waterEffect) scene().instantiate(waterEffect, object().position(), 0);
}

}  // namespace ka
