// Benchmarks of whole scenes. Each reports time as ratios within one run (against the physics engine's own step, or
// against another size of the same scene), so that the figures mean the same on any machine.
//
//     build/release/knockabout-bench [--check] [scene ...]
//
// With --check the program exits non-zero when a ratio is over its limit.
#include <box2d/box2d.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/register.h"
#include "platform/core/log.h"
#include "platform/host/engine.h"

namespace ka {
namespace {

struct Measure {
    double frameMs = 0;   // all the work of a frame but drawing
    double solverMs = 0;  // inside Box2D's step
    int frames = 0;
    double ratio() const { return solverMs > 0 ? frameMs / solverMs : 0; }
};

/// Fills the bench floor with stacks of ten crates, all kept awake, and measures a number of 0.02 s frames (one
/// physics step each) after they have settled into their stacks.
Measure crates(int count) {
    EngineOptions o;
    o.window = false;
    o.drawing = false;
    o.seed = 1;
    o.date = DateTime{};
    Engine engine(o);
    if (!engine.loadContent() || !engine.loadScene("Bench")) return {};
    engine.physics().engine().SetAllowSleeping(false);
    Scene& scene = engine.scene();
    auto crate = scene.findTemplate("Crate");
    const int stacks = (count + 9) / 10;
    for (int i = 0; i < count; ++i) {
        const int stack = i % stacks, level = i / stacks;
        const float x = 2 + float(stack) * (196.0f / float(stacks));
        scene.instantiate(*crate, glm::vec3(x, 0.31f + 0.6f * float(level), 0), 0);
    }
    for (int i = 0; i < 60; ++i) engine.frame(Clock::fixedDeltaTime, false);
    Measure m;
    for (int i = 0; i < 300; ++i) {
        engine.frame(Clock::fixedDeltaTime, false);
        m.frameMs += engine.lastFrame().totalMs - engine.lastFrame().drawMs;
        m.solverMs += engine.lastFrame().solverMs;
        ++m.frames;
    }
    return m;
}

struct Result {
    std::string name;
    double value;
    double limit;
    std::string what;
};

std::vector<Result> benchCrates() {
    const Measure a = crates(1000);
    const Measure b = crates(2000);
    std::printf("crates 1000: %.3f ms a frame, %.3f ms in the solver\n", a.frameMs / a.frames, a.solverMs / a.frames);
    std::printf("crates 2000: %.3f ms a frame, %.3f ms in the solver\n", b.frameMs / b.frames, b.solverMs / b.frames);
    return {{"crates.1000.frameOverSolver", a.ratio(), 2.0, "a frame's work over the solver's, 1000 awake crates"},
            {"crates.2000.frameOverSolver", b.ratio(), 2.0, "a frame's work over the solver's, 2000 awake crates"},
            {"crates.2000over1000", a.frameMs > 0 ? b.frameMs / a.frameMs : 0, 2.5, "2000 crates over 1000"}};
}

}  // namespace
}  // namespace ka

int main(int argc, char** argv) {
    bool check = false;
    std::vector<std::string> wanted;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--check")
            check = true;
        else
            wanted.push_back(a);
    }
    ka::registerAllComponents(ka::componentTypes());
    const std::map<std::string, std::function<std::vector<ka::Result>()>> benches = {{"crates", ka::benchCrates}};
    bool over = false;
    for (const auto& [name, run] : benches) {
        if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), name) == wanted.end()) continue;
        for (const auto& r : run()) {
            const bool bad = r.value > r.limit;
            over = over || bad;
            std::printf("%-32s %6.2f  (limit %.2f%s)  %s\n", r.name.c_str(), r.value, r.limit, bad ? ", OVER" : "",
                        r.what.c_str());
        }
    }
    return check && over ? 1 : 0;
}
