// Benchmark of fire: a field of burning, painted crates drawn with bloom, against the empty floor drawn the same way.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench/bench.h"
#include "platform/host/engine.h"
#include "platform/render/light.h"
#include "world/decal_manager.h"
#include "world/global_setting.h"
#include "world/properties.h"

namespace ka {
namespace {

constexpr int crateCount = 200;
constexpr int decalsPerCrate = 2;
constexpr int stacks = 20;           // side by side across the camera's view, ten crates high
constexpr float firstStackX = 81;    // the bench camera looks at x = 100
constexpr float stackSpacing = 2;    // world units between stacks
constexpr float crateSide = 0.6f;    // the Crate template's box
constexpr float restingGap = 0.01f;  // above the one below, so the stacks settle without a jolt
constexpr float decalScale = 0.3f;   // the size a burst paint can leaves
constexpr int warmUpFrames = 10, measuredFrames = 150;

void fillWithBurningCrates(Scene& scene) {
    Ref<Object> crate = scene.findTemplate("Crate");
    DecalManager* decals = GlobalSetting::decalManager.get();
    for (int i = 0; i < crateCount; ++i) {
        const int stack = i % stacks, level = i / stacks;
        const glm::vec3 at(firstStackX + float(stack) * stackSpacing,
                           crateSide / 2 + restingGap + (crateSide + restingGap) * float(level), 0);
        Object& o = scene.instantiate(*crate, at, 0);
        for (int d = 0; d < decalsPerCrate && decals; ++d) {
            const glm::vec3 spot = at + glm::vec3(d == 0 ? -0.12f : 0.14f, d == 0 ? 0.1f : -0.12f, 0);
            decals->AddDecal(o.ref(), DecalManager::paintAndBlood, spot, glm::vec3(decalScale),
                             glm::vec4(0.2f + 0.003f * float(i), 0.5f, 0.8f, 1));
        }
        if (auto p = o.get<Properties>()) p->Ignite();
    }
}

/// The bench floor at 1280 x 720 without a window, with bloom on, empty or with the burning crates.
DrawMeasure burning(bool withCrates) {
    Engine engine(benchEngineOptions(true));
    if (!engine.loadContent() || !engine.loadScene("Bench") || !engine.renderer()) return {};
    Scene& scene = engine.scene();
    scene.create("Effects").add<PostProcessVolume>();
    engine.frame(Clock::fixedDeltaTime, false);  // the registry and the decal manager start
    if (withCrates) fillWithBurningCrates(scene);
    return measureDrawing(engine, warmUpFrames, measuredFrames);
}

}  // namespace

std::vector<Result> benchBurning() {
    const DrawMeasure empty = burning(false);
    const DrawMeasure full = burning(true);
    if (empty.frames == 0 || full.frames == 0) return {};
    std::printf("burning: empty floor %.3f ms drawing, %d draw calls\n", empty.drawMs, empty.drawCalls);
    std::printf("burning: %d crates with %d decals %.3f ms drawing, %d draw calls\n", crateCount,
                crateCount * decalsPerCrate, full.drawMs, full.drawCalls);
    return {{"burning.drawCalls", double(full.drawCalls), 100, "draw calls for 200 burning crates with 400 decals"},
            {"burning.overEmpty", empty.drawMs > 0 ? full.drawMs / empty.drawMs : 0, 3,
             "drawing 200 burning crates with bloom over the empty floor"}};
}

}  // namespace ka
