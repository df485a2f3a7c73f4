/*
 * Produces numbers from two 64-bit words of state filled from one seed. Every draw goes through
 * next(), so it moves the sequence on for all users of the same generator.
 */
#include "platform/core/random.h"

namespace ka {

namespace {
uint64_t splitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}
}  // namespace

void Random::reseed(uint64_t seed) {
    // splitMix advances seed, so the two words differ.
    s_[0] = splitMix(seed);
    s_[1] = splitMix(seed);
}

uint32_t Random::next() {
    // xorshift128+
    uint64_t s1 = s_[0];
    const uint64_t s0 = s_[1];
    s_[0] = s0;
    s1 ^= s1 << 23;
    s_[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
    return uint32_t((s_[1] + s0) >> 32);
}

// The divisor is the largest value of next(), so exactly 1 can be reached.
float Random::value() { return float(double(next()) / 4294967295.0); }

int Random::range(int lo, int hi) {
    if (hi <= lo) return lo;
    // Subtracting in 64 bits keeps a range such as INT_MIN to INT_MAX from overflowing.
    const uint64_t span = uint64_t(int64_t(hi) - int64_t(lo));
    return int(int64_t(lo) + int64_t(uint64_t(next()) % span));
}

float Random::range(float lo, float hi) { return lo + (hi - lo) * value(); }

Random& random() {
    static Random instance;
    return instance;
}

}  // namespace ka
