// Humans: a crowd standing on the bench floor, and a wounded crowd drawn.
#include <algorithm>
#include <cstdio>

#include "bench/bench.h"
#include "humans/human_controller.h"
#include "platform/scene/object.h"

namespace ka {
namespace {

struct Crowd {
    double frameMs = 0;   // all the work of a frame but drawing
    double solverMs = 0;  // inside Box2D's step
    double drawMs = 0;
    int drawCalls = 0;
    int frames = 0;
};

constexpr int windows = 10;  // the measured frames are cut into this many runs of frames side by side

/// Spreads `count` humans over the bench floor, lets them settle for a second and measures 600 frames (or --frames) of
/// one physics step each. Wounded humans are first shot through the chest, an arm and a leg.
///
/// The frames are measured in ten windows, and the fastest window counts: other programs on the machine only ever
/// add to a window's time (ten windows give a busy machine more chances of a quiet one), and each window is long
/// enough (over a second of game time at the usual count) to hold every periodic tick of the humans many times over.
Crowd crowd(int count, bool drawing, bool wounded) {
    Engine engine(benchEngineOptions(drawing));
    if (!engine.loadContent() || !engine.loadScene("Bench")) return {};
    Scene& scene = engine.scene();
    const auto human = scene.findTemplate("Human");
    if (!human) return {};
    std::vector<Ref<Object>> people;
    for (int i = 0; i < count; ++i) {
        const float x = 3 + float(i) * (190.0f / float(count));
        people.push_back(scene.instantiate(*human, glm::vec3(x, 0.86f, 0), 0).ref());
    }
    for (int i = 0; i < 30; ++i) engine.frame(Clock::fixedDeltaTime, drawing);
    if (wounded)
        for (const Ref<Object>& person : people)
            for (const Ref<HumanController>& part : person->getAllInChildren<HumanController>()) {
                const std::string& name = part->object().name;
                if (name == "UpperBody" || name == "UpperArmFront" || name == "UpperLegBack")
                    part->Hit(part->object().position2(), 30, 0);
            }
    for (int i = 0; i < 30; ++i) engine.frame(Clock::fixedDeltaTime, drawing);
    Crowd best;
    int mostCalls = 0;
    const int each = std::max(1, measuredFrames(600) / windows);
    for (int w = 0; w < windows; ++w) {
        Crowd m;
        for (int i = 0; i < each; ++i) {
            engine.frame(Clock::fixedDeltaTime, drawing);
            m.frameMs += engine.lastFrame().totalMs - engine.lastFrame().drawMs;
            m.solverMs += engine.lastFrame().solverMs;
            m.drawMs += engine.lastFrame().drawMs;
            m.drawCalls = std::max(m.drawCalls, engine.lastFrame().drawCalls);
            ++m.frames;
        }
        const bool faster = drawing ? m.drawMs < best.drawMs : m.frameMs < best.frameMs;
        if (best.frames == 0 || faster) best = m;
        mostCalls = std::max(mostCalls, m.drawCalls);
    }
    best.drawCalls = mostCalls;  // of all the frames
    return best;
}

}  // namespace

std::vector<Result> benchHumans() {
    const Crowd fifty = crowd(50, false, false);
    const Crowd twoHundred = crowd(200, false, false);
    // A run under a profiler (--frames) is about the standing crowds: the drawn one is left out.
    const Crowd drawn = measuredFramesWanted() > 0 ? Crowd{} : crowd(50, true, true);
    if (fifty.frames == 0 || twoHundred.frames == 0) return {};
    std::printf("humans 50: %.3f ms a frame, %.3f ms in the solver\n", fifty.frameMs / fifty.frames,
                fifty.solverMs / fifty.frames);
    std::printf("humans 200: %.3f ms a frame, %.3f ms in the solver\n", twoHundred.frameMs / twoHundred.frames,
                twoHundred.solverMs / twoHundred.frames);
    std::printf("humans 50 wounded, drawn: %.3f ms drawing, %d draw calls\n",
                drawn.frames ? drawn.drawMs / drawn.frames : 0.0, drawn.drawCalls);
    return {{"humans.50.frameOverSolver", fifty.solverMs > 0 ? fifty.frameMs / fifty.solverMs : 0, 3,
             "a frame's work over the solver's, 50 standing humans"},
            {"humans.200over50", fifty.frameMs > 0 ? twoHundred.frameMs / fifty.frameMs : 0, 5,
             "200 standing humans over 50"},
            {"humans.50wounded.drawCalls", double(drawn.drawCalls), 100, "draw calls for 50 wounded humans"}};
}

}  // namespace ka
