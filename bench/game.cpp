// The whole game: the playground on its default map with every setting on (bloom and vignette too), drawn at
// 1280 x 720 without a window, empty and with a crowd and a heap of props in view; and the playground's peak memory
// with one of every catalogue entry spawned besides them, measured in a program of its own.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench.h"
#include "control/catalogue_entries.h"
#include "control/pointer.h"
#include "control/spawner.h"
#include "game/register.h"
#include "interface/settings_data.h"
#include "platform/render/light.h"
#include "platform/scene/object.h"
#include "world/global_setting.h"

extern char** environ;

namespace ka {
namespace {

constexpr int humanCount = 50, propCount = 200;
constexpr float viewLeft = 1.5f, viewRight = 18.5f;  // the default map's camera sees x from 1 to 19
constexpr float standHeight = 0.86f;                 // a human's root above the ground it stands on
constexpr int warmUpFrames = 100, measuredFrames = 150;
constexpr double memoryLimitMb = 400;

const char* const props[] = {"Crate",        "Plank", "Metal Block", "Ball",      "Concrete Block",
                             "Wheel",        "Book",  "Cushion",     "Bottle",    "Watermelon",
                             "Armour Plate", "Plate", "Paint Can",   "Tea Cup",   "Steel Beam",
                             "Glass Pane",   "Corn",  "Snowball",    "Water Jar", "Spinner"};

/// The ground of the default map under x: the floor, and the ramp that rises from x = 10 to 2.5 at x = 18.
float groundAt(float x) { return x < 10 ? 0 : std::min(2.5f, (x - 10) * 2.5f / 8); }

/// A private data folder, so that the settings are the defaults and nothing of the player's is read or written.
std::string freshDataFolder() {
    char folder[] = "/tmp/knockabout-bench-XXXXXX";
    return mkdtemp(folder) ? folder : "";
}

bool openPlayground(Engine& engine) {
    if (!engine.loadContent() || !engine.loadScene("Playground")) return false;
    engine.frame(Clock::fixedDeltaTime, false);  // the registry, the map and the settings start
    if (GlobalSetting::settings) {
        GlobalSetting::settings->Gore = GlobalSetting::settings->Bloom = GlobalSetting::settings->Vignette = true;
    }
    if (GlobalSetting::volume) {
        GlobalSetting::volume->bloom = true;
        GlobalSetting::volume->vignette = true;
    }
    return true;
}

/// 50 humans along the view and 200 props of twenty kinds dropped over them in a grid; they settle in warm-up.
void fillTheView(Scene& scene) {
    if (const auto human = scene.findTemplate("Human"))
        for (int i = 0; i < humanCount; ++i) {
            const float x = viewLeft + (viewRight - viewLeft) * float(i) / float(humanCount - 1);
            scene.instantiate(*human, glm::vec3(x, groundAt(x) + standHeight + 0.02f, 0), 0);
        }
    constexpr int columns = 20;
    for (int i = 0; i < propCount; ++i) {
        const auto prop = scene.findTemplate(props[size_t(i) % std::size(props)]);
        if (!prop) continue;
        const int column = i % columns, row = i / columns;
        const float x = viewLeft + (viewRight - viewLeft) * (float(column) + 0.5f) / float(columns);
        scene.instantiate(*prop, glm::vec3(x, groundAt(x) + 2.5f + 0.7f * float(row), 0), 0);
    }
}

DrawMeasure playground(bool filled) {
    EngineOptions o = benchEngineOptions(true);
    o.dataFolder = freshDataFolder();
    Engine engine(o);
    if (!openPlayground(engine) || !engine.renderer()) return {};
    if (filled) fillTheView(engine.scene());
    return measureDrawing(engine, warmUpFrames, measuredFrames);
}

/// The peak resident memory of a child that fills the playground, in megabytes; negative when it failed.
double childPeakMb() {
    char self[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return -1;
    self[n] = 0;
    char flag[] = "--game-child";
    char* args[] = {self, flag, nullptr};
    pid_t pid;
    if (posix_spawn(&pid, self, nullptr, nullptr, args, environ) != 0) return -1;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

}  // namespace

int gameChild() {
    registerAllComponents(componentTypes());
    EngineOptions o = benchEngineOptions(true);
    o.dataFolder = freshDataFolder();
    Engine engine(o);
    if (!openPlayground(engine)) return 1;
    Scene& scene = engine.scene();
    fillTheView(scene);
    // One of every entry, as its catalogue button spawns it, over the rest of the map.
    int spawned = 0;
    const std::vector<CatalogueEntry> entries = catalogueEntries();
    for (size_t i = 0; i < entries.size(); ++i) {
        const CatalogueButton button = catalogueButton(entries[i].name);
        if (!button.spawner) continue;
        setPointerWorld({20.5f + 1.8f * float(i % 10), 4 + 2.2f * float(i / 10)});
        button.spawner->Spawn();
        ++spawned;
        engine.frame(Clock::fixedDeltaTime, true);
    }
    for (int i = 0; i < 300; ++i) engine.frame(Clock::fixedDeltaTime, true);
    std::printf("game: %d catalogue entries spawned with %d humans and %d props, %zu objects\n", spawned, humanCount,
                propCount, scene.objectCount());
    return spawned > 0 ? 0 : 1;
}

std::vector<Result> benchGame() {
    const DrawMeasure empty = playground(false);
    const DrawMeasure full = playground(true);
    const double peakMb = childPeakMb();
    if (empty.frames == 0 || full.frames == 0) return {};
    std::printf("game: empty map %.3f ms drawing, %d draw calls\n", empty.drawMs, empty.drawCalls);
    std::printf("game: %d humans and %d props %.3f ms drawing, %d draw calls\n", humanCount, propCount, full.drawMs,
                full.drawCalls);
    std::printf("game: peak resident memory %.0f MB with everything spawned\n", peakMb);
    return {{"game.fullOverEmpty", empty.drawMs > 0 ? full.drawMs / empty.drawMs : 0, 2,
             "drawing 50 humans and 200 props with bloom over the empty map, 1280 x 720"},
            {"game.peakMemoryMb", peakMb < 0 ? 9999 : peakMb, memoryLimitMb,
             "peak resident memory of the playground with every catalogue entry, the humans and the props"}};
}

}  // namespace ka
