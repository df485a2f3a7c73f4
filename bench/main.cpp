// Benchmarks of whole scenes. Each reports time as ratios within one run (against the physics engine's own step, or
// against another size of the same scene), so that the figures mean the same on any machine.
//
//     build/release/knockabout-bench [--check] [--gun NAME] [--frames N] [scene ...]
//
// With --check the program exits non-zero when a ratio is beyond its limit. --gun names the catalogue's gun that
// the weapons scene fires (the Minigun when left out). --frames measures fewer frames in the scenes that take it (the
// standing humans, without the drawn crowd), for a run under a cache profiler.
#include <box2d/box2d.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bench/bench.h"
#include "game/register.h"
#include "platform/core/log.h"
#include "platform/host/engine.h"
#include "platform/particles/particle_system.h"
#include "platform/render/light.h"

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
    Engine engine(benchEngineOptions(false));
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

std::vector<Result> benchCrates() {
    const Measure a = crates(1000);
    const Measure b = crates(2000);
    std::printf("crates 1000: %.3f ms a frame, %.3f ms in the solver\n", a.frameMs / a.frames, a.solverMs / a.frames);
    std::printf("crates 2000: %.3f ms a frame, %.3f ms in the solver\n", b.frameMs / b.frames, b.solverMs / b.frames);
    return {{"crates.1000.frameOverSolver", a.ratio(), 2.0, "a frame's work over the solver's, 1000 awake crates"},
            {"crates.2000.frameOverSolver", b.ratio(), 2.0, "a frame's work over the solver's, 2000 awake crates"},
            {"crates.2000over1000", a.frameMs > 0 ? b.frameMs / a.frameMs : 0, 2.5, "2000 crates over 1000"}};
}

struct DrawMeasure {
    double frameMs = 0;  // all of the frame
    double drawMs = 0;
    int drawCalls = 0;
    int frames = 0;
};

/// Ten systems of 500 long-lived particles each over the bench floor, drawn at 1280 x 720 without a window, with or
/// without lights, bloom and vignette.
DrawMeasure particles(bool cameraEffects) {
    Engine engine(benchEngineOptions(true));
    if (!engine.loadContent() || !engine.loadScene("Bench") || !engine.renderer()) return {};
    Scene& scene = engine.scene();
    constexpr int systems = 10, each = 500;
    for (int i = 0; i < systems; ++i) {
        Object& effect = scene.create("Particles");
        effect.setPosition(glm::vec3(90 + 2 * i, 8, 0));
        ParticleSystem& p = effect.add<ParticleSystem>();
        p.shape = ParticleShape::Box;
        p.boxSize = {20, 16};
        p.startLifetime = 1000;
        p.startSpeed = {0.1f, 0.5f};
        p.startSize = {0.1f, 0.3f};
        p.startColor = ColorRange({1, 0.8f, 0.3f, 1}, {1, 0.3f, 0.1f, 1});
        p.rateOverTime = 0;
        p.maxParticles = each;
        p.additive = 0.5f;
        p.emit(each);
    }
    if (cameraEffects) {
        scene.create("Effects").add<PostProcessVolume>();
        scene.create("Hall").add<Light>().lightType = LightType::Global;
        Object& lamp = scene.create("Lamp");
        lamp.setPosition(glm::vec3(100, 8, 0));
        lamp.add<Light>().radius = 8;
    }
    for (int i = 0; i < 10; ++i) engine.frame(Clock::fixedDeltaTime, true);
    DrawMeasure m;
    for (int i = 0; i < 100; ++i) {
        engine.frame(Clock::fixedDeltaTime, true);
        m.frameMs += engine.lastFrame().totalMs;
        m.drawMs += engine.lastFrame().drawMs;
        m.drawCalls = std::max(m.drawCalls, engine.lastFrame().drawCalls);
        ++m.frames;
    }
    return m;
}

std::vector<Result> benchParticles() {
    const DrawMeasure plain = particles(false);
    const DrawMeasure effects = particles(true);
    if (plain.frames == 0 || effects.frames == 0) return {};
    std::printf("particles 5000: %.3f ms a frame, %.3f ms drawing, %d draw calls\n", plain.frameMs / plain.frames,
                plain.drawMs / plain.frames, plain.drawCalls);
    std::printf("particles 5000 with lights, bloom and vignette: %.3f ms drawing, %d draw calls\n",
                effects.drawMs / effects.frames, effects.drawCalls);
    return {{"particles.5000.drawCalls", double(plain.drawCalls), 4, "draw calls for 5000 particles of 10 systems"},
            {"particles.effectsOverPlain", plain.drawMs > 0 ? effects.drawMs / plain.drawMs : 0, 4,
             "drawing with lights, bloom and vignette over without"}};
}

}  // namespace
}  // namespace ka

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--startup-child") return ka::startupChild(argv[2]);
    if (argc == 2 && std::string(argv[1]) == "--game-child") return ka::gameChild();
    bool check = false;
    std::string gun = "Minigun";
    std::vector<std::string> wanted;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--check")
            check = true;
        else if (a == "--gun" && i + 1 < argc)
            gun = argv[++i];
        else if (a == "--frames" && i + 1 < argc)
            ka::measuredFramesWanted() = std::max(1, std::atoi(argv[++i]));
        else
            wanted.push_back(a);
    }
    ka::registerAllComponents(ka::componentTypes());
    const std::map<std::string, std::function<std::vector<ka::Result>()>> benches = {{"burning", ka::benchBurning},
                                                                                     {"crates", ka::benchCrates},
                                                                                     {"game", ka::benchGame},
                                                                                     {"humans", ka::benchHumans},
                                                                                     {"mods", ka::benchMods},
                                                                                     {"particles", ka::benchParticles},
                                                                                     {"saves", ka::benchSaves},
                                                                                     {"startup", ka::benchStartup},
                                                                                     {"weapons", [&gun] { return ka::benchWeapons(gun); }}};
    bool over = false;
    for (const auto& [name, run] : benches) {
        if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), name) == wanted.end()) continue;
        for (const auto& r : run()) {
            const bool bad = r.over();
            over = over || bad;
            std::printf("%-32s %6.2f  (%s %.2f%s)  %s\n", r.name.c_str(), r.value, r.atLeast ? "at least" : "limit",
                        r.limit, bad ? (r.atLeast ? ", UNDER" : ", OVER") : "", r.what.c_str());
        }
    }
    return check && over ? 1 : 0;
}
