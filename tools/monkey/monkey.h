#pragma once
// The monkey: plays the whole game through the driver's commands as a careless player would (one to three fingers
// anywhere, spawns from the catalogue, joints, menu entries and the context menu, saves and loads, pauses and scene
// changes) and watches every frame for what must never happen: a pose that is not a number, an "Exception" or error
// line in the log. One seed plays one game: the same seed gives the same world, down to the last bit of every pose.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/value.h"

namespace ka {

class Engine;
class Driver;
class Scene;

struct MonkeyOptions {
    uint64_t seed = 1;
    int64_t frames = 3600;  // frames of 1/60 s of real time
    int drawEvery = 0;      // draw every that many frames; 0 never
    int maxBodies = 90;     // past this the monkey clears the map, so that a long run does not only grow
    bool trace = false;     // every action to standard error as it begins
    std::string record;     // a file for every command as the driver takes it, to play the game again with it
};

struct MonkeyReport {
    std::string failure;  // empty when the run was clean
    int64_t frames = 0;
    double gameSeconds = 0;  // game time that passed, summed over scenes
    int actions = 0;
    uint64_t poseHash = 0;
    std::map<std::string, int> actionCounts;
    std::vector<std::string> recentActions;  // the last few, oldest first
    bool ok() const { return failure.empty(); }
};

/// A hash of every live object's id, name and world pose, in hierarchy order, bit for bit.
uint64_t poseHash(const Scene& scene);
/// The first object whose world pose is not finite, described; empty when every pose is a number.
std::string firstBadPose(const Scene& scene);
/// Whether a log line is a fault of the game: an error, assert or exception, other than the errors a careless player
/// is owed by design.
bool faultLine(const LogLine& line);

class Monkey {
public:
    Monkey(Engine& engine, Driver& driver, MonkeyOptions options);
    ~Monkey();
    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;

    /// Plays until the frames are used up or something goes wrong.
    MonkeyReport run();
    /// Called after every frame (a watchdog's heartbeat).
    std::function<void()> onFrame;
    /// What kind of thing the monkey is doing now, for a report written from another thread.
    const char* currentAction() const { return action_.load(); }

    /// Runs one driver command; its parsed answer.
    Value command(const std::string& line);
    /// Runs frames, checking each; false once the run has failed.
    bool step(int frames);

private:
    void act();
    void begin(const char* kind, const std::string& detail);
    void fingers();
    void longPress();
    void tapControl();
    void spawn();
    void join();
    void typeName();
    void save();
    void load();
    bool tapNamed(const std::string& name);
    void changeScene();
    void clearMap();
    std::vector<Value> controls();
    std::vector<uint64_t> bodiesInView();
    void tapAt(float x, float y);
    void touch(int finger, const char* phase, float x, float y);

    int pick(int n);
    float uniform(float lo, float hi);
    bool chance(float p);

    Engine& engine_;
    Driver& driver_;
    MonkeyOptions options_;
    MonkeyReport report_;
    std::mt19937_64 rng_;
    int logKey_ = 0;
    std::atomic<const char*> action_{"starting"};
    std::FILE* record_ = nullptr;
    int64_t unrecordedFrames_ = 0;
    void flushFrames();
};

}  // namespace ka
