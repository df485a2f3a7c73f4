#pragma once
// The falling tiles of the code field's show: a wall of 600 tiles over the view that crumbles away in two waves.
#include <vector>

#include "platform/scene/object.h"
#include "platform/scene/scene.h"

namespace ka {

class ParticleSystem;
class UiImage;

/// One tile: it crumbles into its particles, which stay behind to finish falling.
class PlateDropper : public Component {
public:
    Ref<UiImage> image;
    Ref<ParticleSystem> particles;

    static void describe(Describe<PlateDropper>& d);
    void Drop();
};

/// Lays 30 columns of 20 hidden tiles when it first starts. `DropPlates` (only once) shows them all, then 400 times
/// picks a tile at random (a tile may be picked again) to crumble 1 or 2 s of game time later, so about 290 go and
/// the rest stand as a broken wall until `DisablePlates` hides them.
class Plates : public Component {
public:
    static constexpr int columns = 30, rows = 20, drops = 400;
    static constexpr float columnStep = 1.00387f, rowStep = 1.00264f;

    Template plate;
    std::vector<Ref<Object>> plates;
    bool wasDropped = false;

    static void describe(Describe<Plates>& d);
    void start();

    void DropPlates();
    void DisablePlates();
    Routine DropPlate(int index);
};

}  // namespace ka
