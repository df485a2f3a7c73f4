/*
 * Keeps one 32-bit row of flags per layer, where bit b of row a says that a and b meet; set writes
 * both mirrored bits, so the order of the two layers never matters to collides.
 */
#include "platform/physics/material.h"

namespace ka {

namespace {
constexpr int kLayers = 32;
bool valid(int layer) { return layer >= 0 && layer < kLayers; }
}  // namespace

LayerMatrix::LayerMatrix() {
    for (auto& row : rows_) row = kAllLayers;
}

bool LayerMatrix::collides(int a, int b) const { return valid(a) && valid(b) && (rows_[a] >> b) & 1u; }

void LayerMatrix::set(int a, int b, bool collide) {
    if (!valid(a) || !valid(b)) return;
    if (collide) {
        rows_[a] |= 1u << b;
        rows_[b] |= 1u << a;
    } else {
        rows_[a] &= ~(1u << b);
        rows_[b] &= ~(1u << a);
    }
}

uint32_t LayerMatrix::maskOf(int layer) const { return valid(layer) ? rows_[layer] : 0; }

LayerMatrix& layerMatrix() {
    static LayerMatrix matrix;
    return matrix;
}

}  // namespace ka
