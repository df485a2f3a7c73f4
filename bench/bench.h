#pragma once
// What a benchmark reports: a ratio within one run, its limit and what it compares.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/host/engine.h"

namespace ka {

struct Result {
    std::string name;
    double value;
    double limit;
    std::string what;
    bool atLeast = false;  // the limit is the least the value may be, not the most
    bool over() const { return atLeast ? value < limit : value > limit; }
};

/// Fire: 200 burning crates with 400 decals drawn with bloom, against the empty floor drawn the same way.
std::vector<Result> benchBurning();

/// An engine for a benchmark: no window, no sound, a fixed seed and date; drawing offscreen when asked.
inline EngineOptions benchEngineOptions(bool drawing) {
    EngineOptions o;
    o.window = false;
    o.drawing = drawing;
    o.sound = SoundOutput::None;
    o.seed = 1;
    o.date = DateTime{};
    return o;
}
/// Frames a scene measures when asked for fewer (--frames), as under a profiler; 0 keeps each scene's own count.
inline int& measuredFramesWanted() {
    static int frames = 0;
    return frames;
}
inline int measuredFrames(int usual) { return measuredFramesWanted() > 0 ? measuredFramesWanted() : usual; }

/// What a drawn scene costs: its drawing time at a low quantile of its frames, and its most draw calls.
struct DrawMeasure {
    double drawMs = 0;
    int drawCalls = 0;
    int frames = 0;
};

/// Draws `warmUp` frames, then measures `frames` more. The time is read at `quantile` of the frames, not as a mean:
/// work of other programs on the machine only ever adds to a frame's time, so the faster frames tell best what the
/// drawing itself costs.
inline DrawMeasure measureDrawing(Engine& engine, int warmUp, int frames, double quantile = 0.1) {
    for (int i = 0; i < warmUp; ++i) engine.frame(Clock::fixedDeltaTime, true);
    DrawMeasure m;
    std::vector<double> times;
    for (int i = 0; i < frames; ++i) {
        engine.frame(Clock::fixedDeltaTime, true);
        times.push_back(engine.lastFrame().drawMs);
        m.drawCalls = std::max(m.drawCalls, engine.lastFrame().drawCalls);
        ++m.frames;
    }
    if (times.empty()) return m;
    const size_t at = std::min(times.size() - 1, size_t(double(times.size()) * quantile));
    std::nth_element(times.begin(), times.begin() + long(at), times.end());
    m.drawMs = times[at];
    return m;
}

/// Humans: 50 and 200 standing humans against the physics engine's step; 50 wounded humans drawn.
std::vector<Result> benchHumans();
/// Weapons: four guns of the catalogue's `gun` into 20 humans, and a chain of 30 bombs among 200 crates.
std::vector<Result> benchWeapons(const std::string& gun);
/// Saves: 50 humans saved and loaded, against 300 frames of them standing.
std::vector<Result> benchSaves();
/// Mods: a 1024 x 1024 glow mask of noise packed into rectangle codes, against encoding it as PNG.
std::vector<Result> benchMods();
/// Start-up: from starting the program to the first frame of the start scene, against a bare window with a GL context.
std::vector<Result> benchStartup();
/// The child processes that benchStartup times: "bare" or "game".
int startupChild(const std::string& mode);
/// The whole game: the playground with everything on, drawn empty and with 50 humans and 200 props; its peak memory.
std::vector<Result> benchGame();
/// The child process whose peak memory benchGame reads: the playground with everything spawned.
int gameChild();

}  // namespace ka
