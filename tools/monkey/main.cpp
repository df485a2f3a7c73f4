// The monkey: the whole game without a window, played by a seeded random player through the driver's commands.
//
//     knockabout-monkey [--seed 1] [--seconds 60] [--hang 20] [--draw-every 0] [--trace] [--record FILE] [--data DIR]
//     knockabout-monkey --rounds 50 [--data DIR]
//     knockabout-monkey --replay FILE [--seed 1]
//
// A play prints one line, "seed S: F frames, G s of game time, A actions, world H", and exits 0; or names what went
// wrong (a NaN pose, an error or "Exception" line in the log, no frame for --hang seconds of real time) with the
// monkey's last actions and exits 1. A crash or a leak ends it as the build's sanitizers end it. --rounds fills the
// map and clears it that many times and fails when the heap in use after the last round is more than a tenth above
// what it was after the fifth. --record writes every command of a play to a file, and --replay plays such a file again
// in the same game and names the first command after which a pose is not a number or the log tells a fault.
#include <malloc.h>

#include <atomic>
#include <chrono>
#include <cinttypes>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "control/scenes_transition_variables.h"
#include "game/register.h"
#include "memory_rounds.h"
#include "monkey.h"
#include "platform/core/log.h"
#include "platform/host/engine.h"
#include "protocol.h"
#include "world/global_setting.h"

namespace {

using Clock = std::chrono::steady_clock;

int usage() {
    std::fprintf(stderr,
                 "usage: knockabout-monkey [--seed 1] [--seconds 60] [--hang 20] [--draw-every 0] [--trace] [--record "
                 "FILE] [--data DIR]\n"
                 "       knockabout-monkey --rounds 50 [--data DIR]\n"
                 "       knockabout-monkey --replay FILE [--seed 1]\n");
    return 2;
}

/// Ends the process when the game stops making frames: a loop that never returns is a fault like a crash.
class Watchdog {
public:
    Watchdog(double seconds, const ka::Monkey* monkey) : seconds_(seconds), monkey_(monkey) {
        beat();
        thread_ = std::thread([this] { watch(); });
    }
    ~Watchdog() {
        done_ = true;
        thread_.join();
    }
    void beat() { last_ = Clock::now().time_since_epoch().count(); }

private:
    void watch() {
        while (!done_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            const auto last = Clock::time_point(Clock::duration(last_.load()));
            if (std::chrono::duration<double>(Clock::now() - last).count() < seconds_) continue;
            std::fprintf(stderr, "monkey: FAILED: a hang: no frame for %.0f s while doing '%s'\n", seconds_,
                         monkey_ ? monkey_->currentAction() : "rounds");
            std::fflush(stderr);
            std::abort();
        }
    }

    double seconds_;
    const ka::Monkey* monkey_;
    std::atomic<Clock::rep> last_{0};
    std::atomic<bool> done_{false};
    std::thread thread_;
};

}  // namespace

int main(int argc, char** argv) {
    ka::MonkeyOptions options;
    double seconds = 60, hang = 20;
    int rounds = 0;
    std::string replay;
    std::string data;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string("0"); };
        if (a == "--seed") {
            options.seed = std::strtoull(next().c_str(), nullptr, 10);
        } else if (a == "--seconds") {
            seconds = std::atof(next().c_str());
        } else if (a == "--hang") {
            hang = std::atof(next().c_str());
        } else if (a == "--draw-every") {
            options.drawEvery = std::atoi(next().c_str());
        } else if (a == "--rounds") {
            rounds = std::atoi(next().c_str());
        } else if (a == "--trace") {
            options.trace = true;
        } else if (a == "--replay") {
            replay = next();
        } else if (a == "--record") {
            options.record = next();
        } else if (a == "--data") {
            data = next();
        } else {
            return usage();
        }
    }
    if (seconds <= 0 || hang <= 0 || rounds < 0) return usage();
    options.frames = int64_t(seconds * 60);

    // A fresh data folder of its own unless told otherwise, so that two plays of a seed start alike.
    const bool ownData = data.empty();
    if (ownData) {
        char pattern[] = "/tmp/knockabout-monkey-XXXXXX";
        if (!mkdtemp(pattern)) return 1;
        data = pattern;
    }

    int status = 0;
    {
        ka::registerAllComponents(ka::componentTypes());
        ka::EngineOptions engineOptions;
        engineOptions.window = false;
        engineOptions.drawing = options.drawEvery > 0;
        engineOptions.seed = options.seed;
        engineOptions.date = ka::DateTime{2026, 6, 1, 12, 0, 0};
        engineOptions.dataFolder = data;
        engineOptions.sound = ka::SoundOutput::None;
        ka::Engine engine(engineOptions);
        if (ka::Renderer* renderer = engine.renderer()) ka::addGameShaders(*renderer);
        if (!engine.loadContent()) return 1;
        if (!engine.loadScene(engine.startScene())) return 1;
        ka::DriverOptions driverOptions;
        driverOptions.dataFolder = data;
        driverOptions.seed = options.seed;
        ka::Driver driver(engine, driverOptions);

        if (!replay.empty()) {
            // A recorded play again, command by command, in the same game: where the world first goes wrong.
            std::ifstream in(replay);
            std::string line;
            int number = 0;
            std::string fault;  // the first fault the log tells while the current line plays
            const int logKey = ka::logger().subscribe([&](const ka::LogLine& l) {
                if (fault.empty() && ka::faultLine(l)) fault = l.text;
            });
            while (status == 0 && std::getline(in, line)) {
                ++number;
                const std::string answer = driver.handle(line);
                if (options.trace) std::printf("%d: %s\n", number, answer.c_str());
                if (const std::string bad = ka::firstBadPose(engine.scene()); !bad.empty()) {
                    std::printf("monkey: line %d (%s) left a NaN pose: %s\n", number, line.c_str(), bad.c_str());
                    status = 1;
                } else if (!fault.empty()) {
                    std::printf("monkey: line %d (%s) wrote a fault to the log: %s\n", number, line.c_str(),
                                fault.c_str());
                    status = 1;
                }
            }
            ka::logger().unsubscribe(logKey);
            if (status == 0)
                std::printf("replayed %d lines, world %016" PRIx64 "\n", number, ka::poseHash(engine.scene()));
        } else if (rounds > 0) {
            Watchdog watchdog(hang, nullptr);
            const ka::MemoryRounds result = ka::fillAndClear(engine, driver, rounds, [&] { watchdog.beat(); });
            std::printf("rounds: %d, heap in use after round 5: %.1f MB, after round %d: %.1f MB (%+.1f%%)\n", rounds,
                        double(result.afterFifth) / 1e6, rounds, double(result.afterLast) / 1e6,
                        result.growthPercent());
            if (options.trace)
                for (size_t r = 0; r < result.perRound.size(); ++r)
                    std::printf("  round %zu: %.3f MB\n", r + 1, double(result.perRound[r]) / 1e6);
            if (!result.failure.empty()) {
                std::printf("monkey: FAILED: %s\n", result.failure.c_str());
                status = 1;
            } else if (result.growthPercent() > 10) {
                std::printf("monkey: FAILED: the heap grew by more than a tenth\n");
                status = 1;
            }
        } else {
            ka::Monkey monkey(engine, driver, options);
            Watchdog watchdog(hang, &monkey);
            monkey.onFrame = [&] { watchdog.beat(); };
            const ka::MonkeyReport report = monkey.run();
            std::printf("seed %" PRIu64 ": %" PRId64 " frames, %.0f s of game time, %d actions, world %016" PRIx64 "\n",
                        options.seed, report.frames, report.gameSeconds, report.actions, report.poseHash);
            std::string counts;
            for (const auto& [kind, n] : report.actionCounts) counts += " " + kind + " " + std::to_string(n) + ",";
            if (!counts.empty()) counts.pop_back();
            std::printf("  actions:%s\n", counts.c_str());
            if (!report.ok()) {
                std::printf("monkey: FAILED at frame %" PRId64 ": %s\n  the last actions:\n", report.frames,
                            report.failure.c_str());
                for (const std::string& a : report.recentActions) std::printf("    %s\n", a.c_str());
                status = 1;
            }
        }
        std::fflush(stdout);
    }
    ka::ScenesTransitionVariables::mapName.clear();
    ka::GlobalSetting::restoreClassDefaults();
    if (ownData) std::filesystem::remove_all(data);
    return status;
}
