#pragma once
// The filter of overlap queries that the scene registry hands out: which layers, depths and contact normals count,
// and whether triggers do. Readers copy it whole and adjust their copy.
#include "platform/physics/material.h"
#include "platform/scene/describe.h"

namespace ka {

struct ContactFilter {
    bool useTriggers = false;
    bool useLayerMask = false;
    LayerMask layerMask = kAllLayers;
    bool useDepth = false;
    float minDepth = 0;
    float maxDepth = 0;
    bool useNormalAngle = false;
    float minNormalAngle = 0;  // degrees
    float maxNormalAngle = 0;  // degrees

    static void describe(Describe<ContactFilter>& d) {
        d.field("useTriggers", &ContactFilter::useTriggers);
        d.field("useLayerMask", &ContactFilter::useLayerMask);
        d.field("layerMask", &ContactFilter::layerMask);
        d.field("useDepth", &ContactFilter::useDepth);
        d.field("minDepth", &ContactFilter::minDepth);
        d.field("maxDepth", &ContactFilter::maxDepth);
        d.field("useNormalAngle", &ContactFilter::useNormalAngle);
        d.field("minNormalAngle", &ContactFilter::minNormalAngle);
        d.field("maxNormalAngle", &ContactFilter::maxNormalAngle);
    }
};

}  // namespace ka
