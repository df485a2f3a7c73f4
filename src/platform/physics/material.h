#pragma once
// A named physics material: friction and bounciness. Game code reads the first two characters of the name as the
// material code and the sound letter, so the name is part of the data.
#include <string>

namespace ka {

struct PhysicsMaterial {
    static constexpr const char* assetKind = "physics material";
    std::string name;
    float friction = 0.4f;
    float bounciness = 0;
};

/// The layer collision matrix: which of the 32 layers meet which.
class LayerMatrix {
public:
    LayerMatrix();
    bool collides(int a, int b) const;
    void set(int a, int b, bool collide);
    uint32_t maskOf(int layer) const;

private:
    uint32_t rows_[32];
};

LayerMatrix& layerMatrix();

/// Bit mask of layers: bit n is layer n.
using LayerMask = uint32_t;
constexpr LayerMask kAllLayers = 0xffffffffu;

}  // namespace ka
