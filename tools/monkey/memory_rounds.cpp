/*
 * Drives a running game through the driver's JSON commands to see whether repeated play leaves
 * heap behind. fillAndClear loads a scene, then in each round spawns a fixed spread of entries,
 * clears the map through its on-screen controls and samples the allocator. Rounds holds what the
 * rounds share: the chosen entries and the failure text, which an error in the log can set while
 * frames run. The heap is read only after the clearing has had its frames to finish.
 */
#include "memory_rounds.h"

#include <malloc.h>

#include <vector>

#include "platform/core/log.h"
#include "platform/host/engine.h"
#include "platform/render/sprite_renderer.h"
#include "protocol.h"

namespace ka {

namespace {

// Tied to the grid in fill(), where 8 columns by 5 rows hold exactly 40. An index of 40 would give
// row 5 and v = 0.3 + 0.6 * 5 / 4 = 1.05, outside the view.
constexpr int spawnsPerRound = 40;
constexpr int settleFrames = 120;  // frames the full map runs before it is cleared
constexpr int clearedFrames = 60;  // and after, for what the clearing leaves to end by itself
constexpr int baselineRound = 5;

class Rounds {
public:
    // Only references are kept, so the engine, the driver and onFrame must outlive this object.
    Rounds(Engine& engine, Driver& driver, const std::function<void()>& onFrame)
        : engine_(engine), driver_(driver), onFrame_(onFrame) {
        logKey_ = logger().subscribe([this](const LogLine& l) {
            if (failure.empty() && l.level >= LogLevel::Error)
                failure = std::string(logLevelName(l.level)) + ": " + l.text;
        });
    }
    ~Rounds() { logger().unsubscribe(logKey_); }

    Value run(const std::string& line) {
        Value answer;
        std::string error;
        // An answer passes only if it parses and holds a true "ok"; an earlier failure is not
        // overwritten here.
        if (!parseJson(driver_.handle(line), answer, &error) || !answer.find("ok") || !answer.find("ok")->asBool())
            if (failure.empty()) failure = line + " failed: " + toJson(answer);
        return answer;
    }

    void step(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine_.frame(1.0f / 60, false);
            if (onFrame_) onFrame_();
        }
    }

    /// Taps the reachable control showing this text (or of this name).
    bool tap(const std::string& label) {
        const Value answer = run(R"({"do":"ui"})");
        const Value* controls = answer.find("controls");
        if (!controls) return false;
        for (const Value& c : controls->items()) {
            if (c.find("text")->asString() != label && c.find("name")->asString() != label) continue;
            const Value& r = *c.find("rect");
            const std::string at = "[" + std::to_string(r[0].asFloat() + r[2].asFloat() / 2) + "," +
                                   std::to_string(r[1].asFloat() + r[3].asFloat() / 2) + "]";
            run(R"({"do":"touch","finger":0,"phase":"down","at":)" + at + "}");
            // Frames run between down and up, so the press and the release fall in different
            // frames.
            step(2);
            run(R"({"do":"touch","finger":0,"phase":"up","at":)" + at + "}");
            step(2);
            return true;
        }
        return false;
    }

    /// The same spread of catalogue entries every round, on a grid over the view.
    void fill() {
        if (entries_.empty()) {
            const Value answer = run(R"({"do":"catalogue"})");
            std::vector<std::string> all;
            if (const Value* list = answer.find("entries"))
                for (const Value& e : list->items()) all.push_back(e.find("name")->asString());
            // Spreads the picks over the whole list: with 100 entries, i = 1 takes index 2 and i =
            // 39 index 97. With 10 entries each is taken four times.
            for (int i = 0; i < spawnsPerRound && !all.empty(); ++i)
                entries_.push_back(all[size_t(i) * all.size() / spawnsPerRound]);
        }
        Camera* camera = Camera::main();
        if (!camera) return;
        const glm::vec2 screen(engine_.screenSize());
        for (size_t i = 0; i < entries_.size(); ++i) {
            const float u = 0.2f + 0.7f * float(i % 8) / 7, v = 0.3f + 0.6f * float(i / 8) / 4;
            const glm::vec2 at = camera->screenToWorld({u * screen.x, v * screen.y});
            run(R"({"do":"spawn","entry":")" + entries_[i] + R"(","at":[)" + std::to_string(at.x) + "," +
                std::to_string(at.y) + "]}");
            step(2);
        }
        step(settleFrames);
    }

    void clear() {
        // Every third spawn and every clearing may bring an advertisement once its interval has run out: close it,
        // as a player would, before reaching for the clearing menu under it.
        if (tap("Close Advertisement")) step(10);
        if (!tap("Clear")) failure = "no clearing button";
        step(40);
        if (!tap("Everything")) failure = "no \"Everything\" in the clearing menu";
        step(10);
        // Unlike the two taps before it, a miss here is not a failure.
        tap("Clear");
        step(clearedFrames);
    }

    std::string failure;

private:
    Engine& engine_;
    Driver& driver_;
    const std::function<void()>& onFrame_;
    std::vector<std::string> entries_;
    int logKey_ = 0;
};

}  // namespace

uint64_t heapInUse() {
    const struct mallinfo2 m = mallinfo2();
    // Blocks the allocator maps on their own are not part of uordblks; hblkhd adds them.
    return uint64_t(m.uordblks) + uint64_t(m.hblkhd);
}

MemoryRounds fillAndClear(Engine& engine, Driver& driver, int rounds, const std::function<void()>& onFrame) {
    MemoryRounds result;
    Rounds play(engine, driver, onFrame);
    play.run(R"({"do":"scene","name":"Playground","map":"Flatgrass"})");
    play.step(30);
    for (int round = 1; round <= rounds && play.failure.empty(); ++round) {
        play.fill();
        play.clear();
        malloc_trim(0);
        const uint64_t inUse = heapInUse();
        // With fewer than five rounds afterFifth stays 0 and growthPercent() gives 0; with exactly
        // five both figures are equal, so growth can show from six rounds on.
        if (round == baselineRound) result.afterFifth = inUse;
        result.afterLast = inUse;
        result.perRound.push_back(inUse);
    }
    result.failure = play.failure;
    return result;
}

}  // namespace ka
