#pragma once
// The options of the whole game for tests: no window, no drawing, no sound, a fixed seed, a data folder of the test's.
#include "platform/host/engine.h"
#include "support/temp_folder.h"

namespace ka::testing {

inline EngineOptions headlessOptions(const TempFolder& data, uint64_t seed = 1) {
    EngineOptions options;
    options.window = false;
    options.drawing = false;
    options.sound = SoundOutput::None;
    options.seed = seed;
    options.dataFolder = data.path().string();
    return options;
}

}  // namespace ka::testing
