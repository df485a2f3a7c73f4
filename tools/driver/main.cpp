// The whole game under a virtual clock and without a window, driven by JSON lines on standard input: how a bug is
// reproduced, a screenshot taken and the game played from a script.
//
//     knockabout-drive --data DIR [--pictures DIR] [--size 1280x720] [--seed 1] [--date 2026-06-01T12:00:00]
#include <cstdio>
#include <iostream>
#include <string>

#include "game/register.h"
#include "platform/core/log.h"
#include "platform/host/engine.h"
#include "platform/host/gallery.h"
#include "platform/host/web_link.h"
#include "platform/render/renderer.h"
#include "protocol.h"

namespace {

bool parseDate(const std::string& text, ka::DateTime& out) {
    return std::sscanf(text.c_str(), "%d-%d-%dT%d:%d:%d", &out.year, &out.month, &out.day, &out.hour, &out.minute,
                       &out.second) == 6;
}

int usage() {
    std::fprintf(stderr,
                 "usage: knockabout-drive --data DIR [--pictures DIR] [--size 1280x720] [--seed 1] "
                 "[--date 2026-06-01T12:00:00]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    ka::DriverOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
        if (a == "--data") {
            options.dataFolder = next();
        } else if (a == "--pictures") {
            options.picturesFolder = next();
        } else if (a == "--size") {
            if (std::sscanf(next().c_str(), "%dx%d", &options.width, &options.height) != 2) return usage();
        } else if (a == "--seed") {
            options.seed = std::stoull(next());
        } else if (a == "--date") {
            options.date = next();
        } else {
            return usage();
        }
    }
    if (options.dataFolder.empty()) return usage();
    ka::DateTime date;
    if (!parseDate(options.date, date)) return usage();

    if (!options.picturesFolder.empty()) ka::setPicturesFolder(options.picturesFolder);
    ka::registerAllComponents(ka::componentTypes());
    // A scripted game opens no browser: a followed link is written to the log instead.
    ka::webOpener() = [](const std::string& url) {
        ka::logInfo("Web link: " + url);
        return true;
    };
    ka::EngineOptions engineOptions;
    engineOptions.window = false;
    engineOptions.width = options.width;
    engineOptions.height = options.height;
    engineOptions.seed = options.seed;
    engineOptions.date = date;
    engineOptions.dataFolder = options.dataFolder;
    engineOptions.sound = ka::SoundOutput::Loopback;  // heard only when asked to listen, and the same on every machine
    ka::Engine engine(engineOptions);
    if (ka::Renderer* renderer = engine.renderer()) ka::addGameShaders(*renderer);
    if (!engine.loadContent()) return 1;
    if (!engine.loadScene(engine.startScene())) return 1;

    ka::Driver driver(engine, options);
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line.empty()) continue;
        std::cout << driver.handle(line) << '\n' << std::flush;
    }
    return 0;
}
