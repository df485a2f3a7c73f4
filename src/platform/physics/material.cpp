#include "platform/physics/material.h"

namespace ka {

LayerMatrix::LayerMatrix() {
    for (auto& r : rows_) r = 0xffffffffu;
}

bool LayerMatrix::collides(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (rows_[a] >> b) & 1u;
}

void LayerMatrix::set(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    if (collide) {
        rows_[a] |= 1u << b;
        rows_[b] |= 1u << a;
    } else {
        rows_[a] &= ~(1u << b);
        rows_[b] &= ~(1u << a);
    }
}

uint32_t LayerMatrix::maskOf(int layer) const { return (layer < 0 || layer > 31) ? 0 : rows_[layer]; }

LayerMatrix& layerMatrix() {
    static LayerMatrix m;
    return m;
}

}  // namespace ka
