// Mods: packing a 1024 x 1024 glow mask of noise into its rectangle codes, against encoding the same mask as PNG.
#include <chrono>
#include <cstdio>
#include <random>

#include "bench/bench.h"
#include "mods/mod_file.h"
#include "platform/content/image_codec.h"

namespace ka {

std::vector<Result> benchMods() {
    constexpr int side = 1024;
    Image mask(side, side);
    std::mt19937 random(11);
    for (Rgba8& p : mask.pixels) p = random() & 1 ? Rgba8{255, 255, 255, 255} : Rgba8{};

    using ms = std::chrono::duration<double, std::milli>;
    double packMs = 1e30, pngMs = 1e30;
    size_t codes = 0, bytes = 0;
    for (int round = 0; round < 3; ++round) {  // the best of three, so that a stray pause does not decide
        const auto t0 = std::chrono::steady_clock::now();
        const auto packed = mapToArray(&mask, true);
        const auto t1 = std::chrono::steady_clock::now();
        std::vector<uint8_t> png;
        encodePng(mask, png);
        const auto t2 = std::chrono::steady_clock::now();
        packMs = std::min(packMs, ms(t1 - t0).count());
        pngMs = std::min(pngMs, ms(t2 - t1).count());
        codes = packed.size();
        bytes = png.size();
    }
    std::printf("mods glow mask %dx%d of noise: %.1f ms to pack (%zu rectangles), %.1f ms as PNG (%zu bytes)\n", side,
                side, packMs, codes, pngMs, bytes);
    return {{"mods.glowMask1024.packOverPng", pngMs > 0 ? packMs / pngMs : 0, 5.0,
             "packing a 1024 x 1024 noise glow mask over encoding it as PNG"}};
}

}  // namespace ka
