#pragma once
// The platform's random numbers: one seed gives one sequence on every machine. Integer ranges exclude the upper
// bound; float ranges include both ends.
#include <cstdint>

namespace ka {

class Random {
public:
    explicit Random(uint64_t seed = 1) { reseed(seed); }
    void reseed(uint64_t seed);
    uint32_t next();
    /// A float from 0 to 1, both included.
    float value();
    /// From lo up to but not including hi; lo when the range is empty.
    int range(int lo, int hi);
    /// From lo to hi, both included.
    float range(float lo, float hi);

private:
    uint64_t s_[2] = {};
};

/// The game's shared generator, seeded by the host at start.
Random& random();

}  // namespace ka
