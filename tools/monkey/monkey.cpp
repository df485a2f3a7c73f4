/*
 * Plays the game at random from one seeded generator and stops at the first fault or when the
 * frame budget is spent. run() alternates between step(), which advances and checks frames, and
 * act(), which rolls for one kind of action. Actions look up bodies or controls, note themselves
 * with begin() and reach the game through command(), the one place where lines go to the driver
 * and into the record file. Faults from the log, from bad poses and from unreadable answers all
 * land in report_.failure, and once it is set step() runs no more frames. That is how an action in
 * progress winds down without checks of its own.
 */
#include "monkey.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <set>

#include <box2d/box2d.h>

#include "control/scenes_transition_variables.h"
#include "platform/core/log.h"
#include "platform/host/engine.h"
#include "platform/host/web_link.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/object.h"
#include "protocol.h"

namespace ka {

namespace {

constexpr float frameSeconds = 1.0f / 60;
constexpr size_t recentKept = 12;
// A pose that turns bad is therefore reported up to four frames late, unless trace is on, which
// checks after each frame.
constexpr int badPoseCheckEvery = 5;  // frames

// The maps a menu card opens.
constexpr const char* maps[] = {"Default", "Flatgrass", "Blade", "Mountain", "Stairs", "Tiny", "Water"};

// Error lines the game writes by design when a careless player asks for them; they are not faults. Each is the start
// of the line.
constexpr const char* expectedErrors[] = {
    // The context menu's "Active" to one object (and a timed relay's to its target) requires a receiver, and the
    // platform says so when the object has none, as a wheel.
    "No receiver for message 'Active' on '",
};

// Only lines of level Error can be excused; an assert or exception that begins with the same words
// still counts as a fault.
bool expectedError(const LogLine& l) {
    if (l.level != LogLevel::Error) return false;
    return std::any_of(std::begin(expectedErrors), std::end(expectedErrors),
                       [&](const char* start) { return l.text.starts_with(start); });
}

// Depends on order: mixing the same values in another sequence gives another hash, so the walk
// over the scene must visit objects in a fixed order.
void mix(uint64_t& h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    h *= 0x100000001b3ull;
}

// Hashes the bits and not the value, so 0.0 and -0.0 differ, as does any change in the last bit.
void mixFloat(uint64_t& h, float f) { mix(h, std::bit_cast<uint32_t>(f)); }

// Visits a parent before its children. The visitor goes down by reference, so one and the same
// object sees the whole tree.
template <class Visit>
void walk(const Object& o, Visit& visit) {
    visit(o);
    for (const Object* c : o.childPtrs()) walk(*c, visit);
}

template <class Visit>
void walkScene(const Scene& scene, Visit visit) {
    for (const Ref<Object>& root : scene.roots())
        if (root) walk(*root, visit);
}

bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// One decimal place, which also fixes the precision of the coordinates in commands: 12.34 becomes
// 12.3. A value that is not finite prints as nan or inf, which suits the bad pose report but is
// not JSON.
std::string number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", double(v));
    return text;
}

std::string point(float x, float y) { return "[" + number(x) + "," + number(y) + "]"; }

// Goes through the JSON writer so that quotes and backslashes in a name are escaped and cannot
// break the command line built around it.
std::string quoted(const std::string& s) {
    Value v(s);
    return toJson(v);
}

}  // namespace

uint64_t poseHash(const Scene& scene) {
    uint64_t h = 0xcbf29ce484222325ull;
    walkScene(scene, [&](const Object& o) {
        // Leaves out just this object; the walk still goes on to its children.
        if (o.destroyed()) return;
        mix(h, o.id());
        for (char c : o.name) mix(h, uint8_t(c));
        const glm::vec3 p = o.position(), s = o.lossyScale();
        mixFloat(h, p.x);
        mixFloat(h, p.y);
        mixFloat(h, p.z);
        mixFloat(h, o.angle());
        mixFloat(h, s.x);
        mixFloat(h, s.y);
    });
    return h;
}

std::string firstBadPose(const Scene& scene) {
    std::string bad;
    walkScene(scene, [&](const Object& o) {
        // The walk cannot be broken off, so once one bad pose is described the remaining objects
        // are passed over here.
        if (!bad.empty() || o.destroyed()) return;
        bool good = finite(o.position()) && std::isfinite(o.angle()) && finite(o.lossyScale());
        // The physics engine's own pose and motion, which a NaN can reach before any object's pose does.
        std::string engine;
        // The body is null both for an object without a RigidBody and for one whose RigidBody has
        // no engine body at the moment; then the object's own pose alone decides.
        if (const b2Body* body = o.get<RigidBody>() ? o.get<RigidBody>()->engineBody() : nullptr) {
            const b2Vec2 p = body->GetPosition(), v = body->GetLinearVelocity();
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(body->GetAngle()) || !std::isfinite(v.x) ||
                !std::isfinite(v.y) || !std::isfinite(body->GetAngularVelocity())) {
                good = false;
                engine = "; in the physics engine at " + number(p.x) + ", " + number(p.y) + ", angle " +
                         number(body->GetAngle()) + ", moving " + number(v.x) + ", " + number(v.y) + ", turning " +
                         number(body->GetAngularVelocity()) + ", mass " + number(body->GetMass()) + ", inertia " +
                         number(body->GetInertia());
            }
        }
        if (good) return;
        // Climbs to the root so that the report names the whole thing a nested part belongs to.
        const Object* top = &o;
        while (top->parentPtr()) top = top->parentPtr();
        bad = "'" + o.name + "' (" + std::to_string(o.id()) + ", under '" + top->name + "') at " +
              number(o.position().x) + ", " + number(o.position().y) + ", angle " + number(o.angle()) + engine;
    });
    return bad;
}

// The word "Exception" makes a line a fault at any level, so even a plain message that quotes one
// ends the run.
bool faultLine(const LogLine& l) {
    const bool bad = l.level == LogLevel::Error || l.level == LogLevel::Assert || l.level == LogLevel::Exception ||
                     l.text.find("Exception") != std::string::npos;
    return bad && !expectedError(l);
}

Monkey::Monkey(Engine& engine, Driver& driver, MonkeyOptions options)
    : engine_(engine), driver_(driver), options_(options), rng_(options.seed) {
    // Keeps the first fault only, since later lines may be mere consequences of it. The callback
    // captures this, so the destructor has to unsubscribe.
    logKey_ = logger().subscribe([this](const LogLine& l) {
        if (!report_.failure.empty()) return;
        if (faultLine(l)) report_.failure = std::string(logLevelName(l.level)) + " in the log: " + l.text;
    });
    // If the file cannot be opened, record_ stays null and the run goes on without a record.
    if (!options_.record.empty()) record_ = std::fopen(options_.record.c_str(), "w");
    // A link in a menu must not start a browser on the machine that runs the monkey.
    webOpener() = [](const std::string&) { return true; };
}

Monkey::~Monkey() {
    logger().unsubscribe(logKey_);
    if (record_) {
        // Frames run after the last command are still only counted; without this the record would
        // end too early.
        flushFrames();
        std::fclose(record_);
    }
}

// The frames the monkey ran itself, as one step command of the driver's.
void Monkey::flushFrames() {
    // Two frames run between two commands become one line, {"do":"step","frames":2}, placed
    // between them. Commands call this before writing themselves, so the file keeps the order of
    // play.
    if (record_ && unrecordedFrames_ > 0)
        std::fprintf(record_, "{\"do\":\"step\",\"frames\":%lld}\n", static_cast<long long>(unrecordedFrames_));
    unrecordedFrames_ = 0;
}

// Gives 0 to n - 1. For n of 1 or less it returns 0 without drawing from the generator, so the
// length of a list can shift all later random numbers.
int Monkey::pick(int n) { return n <= 1 ? 0 : int(rng_() % uint64_t(n)); }
// The shift leaves 24 random bits, as many as a float holds exactly; divided by 2^24 they make a
// fraction from 0 to just under 1.
float Monkey::uniform(float lo, float hi) { return lo + (hi - lo) * float(rng_() >> 40) / float(1 << 24); }
// The draw stays below 1, so chance(1) is always true and chance(0) never.
bool Monkey::chance(float p) { return uniform(0, 1) < p; }

// Fails the run only when the answer is not JSON. A command the driver refuses in proper JSON is
// passed back like any other answer, as a careless player may well ask for the impossible.
Value Monkey::command(const std::string& line) {
    if (record_) {
        flushFrames();
        std::fprintf(record_, "%s\n", line.c_str());
        // Flushed before the driver handles the line, so if the command brings the process down,
        // the record already ends with it.
        std::fflush(record_);
    }
    Value answer;
    std::string error;
    if (!parseJson(driver_.handle(line), answer, &error)) report_.failure = "the driver answered no JSON to " + line;
    return answer;
}

// Returns true only if the run may go on. It is false after a failure and also when the budget is
// used up, even if all the frames asked for were run.
bool Monkey::step(int frames) {
    Scene& scene = engine_.scene();
    for (int i = 0; i < frames && report_.ok(); ++i) {
        if (report_.frames >= options_.frames) return false;
        const double before = scene.clock().time;
        // With drawEvery at 3, frames 0, 3, 6 and so on are drawn. The test for 0 comes first, as
        // it would otherwise be a division by zero.
        const bool draw = options_.drawEvery > 0 && report_.frames % options_.drawEvery == 0;
        engine_.frame(frameSeconds, draw);
        ++unrecordedFrames_;
        const double after = engine_.scene().clock().time;
        // If the clock read 12.0 before and 0.5 after, the new scene's 0.5 is added and not -11.5.
        report_.gameSeconds += after >= before ? after - before : after;  // a scene load starts the clock again
        ++report_.frames;
        if (options_.trace || report_.frames % badPoseCheckEvery == 0)
            if (std::string bad = firstBadPose(engine_.scene()); !bad.empty()) report_.failure = "a NaN pose: " + bad;
        if (onFrame) onFrame();
    }
    return report_.ok() && report_.frames < options_.frames;
}

// Stores the pointer itself, which another thread may read at any time through currentAction(). So
// kind must be a string that lives as long as the program, such as a literal.
void Monkey::begin(const char* kind, const std::string& detail) {
    action_ = kind;
    ++report_.actions;
    ++report_.actionCounts[kind];
    report_.recentActions.push_back("frame " + std::to_string(report_.frames) + ": " + kind + " " + detail);
    if (options_.trace) std::fprintf(stderr, "%s\n", report_.recentActions.back().c_str());
    // The new line is added first and the oldest dropped after, so the trace above can print it
    // and at most twelve remain.
    if (report_.recentActions.size() > recentKept) report_.recentActions.erase(report_.recentActions.begin());
}

// Hands back copies, so a caller can keep using an entry after frames have run. The rects describe
// the screen at the time of asking, though, so ask again once the interface may have changed.
std::vector<Value> Monkey::controls() {
    const Value answer = command(R"({"do":"ui"})");
    const Value* list = answer.find("controls");
    return list ? list->items() : std::vector<Value>{};
}

// Returns ids and not pointers, because an object can be gone by the time it is used; callers look
// the id up again and cope with null. The list is empty without a main camera.
std::vector<uint64_t> Monkey::bodiesInView() {
    std::vector<uint64_t> ids;
    Camera* camera = Camera::main();
    if (!camera) return ids;
    const glm::ivec2 screen = engine_.screenSize();
    for (const Ref<Object>& o : engine_.scene().allActive()) {
        if (o->destroyed() || !o->get<RigidBody>()) continue;
        const glm::vec2 at = camera->worldToScreen(o->position2());
        // Judged by the object's position alone, so a large body whose middle is off the screen is
        // left out.
        if (at.x >= 0 && at.y >= 0 && at.x < float(screen.x) && at.y < float(screen.y)) ids.push_back(o->id());
    }
    return ids;
}

void Monkey::touch(int finger, const char* phase, float x, float y) {
    if (options_.trace)
        std::fprintf(stderr, "  frame %lld: finger %d %s at %s\n", static_cast<long long>(report_.frames), finger,
                     phase, point(x, y).c_str());
    command(R"({"do":"touch","finger":)" + std::to_string(finger) + R"(,"phase":")" + phase + R"(","at":)" +
            point(x, y) + "}");
}

// Sends the release even if the frames in between failed, so the finger does not stay down.
void Monkey::tapAt(float x, float y) {
    touch(0, "down", x, y);
    step(2);
    touch(0, "up", x, y);
    step(2);
}

MonkeyReport Monkey::run() {
    command(R"({"do":"scene","name":"Playground","map":"Flatgrass"})");
    // A scene command is counted as one frame here because it does not pass through step(). It is
    // not added to unrecordedFrames_, since the command's own line stands for it in the record.
    ++report_.frames;
    while (step(1 + pick(20))) act();
    report_.poseHash = poseHash(engine_.scene());
    action_ = "done";
    return report_;
}

void Monkey::act() {
    // Checked before the roll, so clearing takes precedence over every other action. The body
    // count is the physics engine's, whether or not the bodies are in view.
    if (engine_.sceneName() == "Playground" && engine_.physics().bodyCount() > size_t(options_.maxBodies))
        return clearMap();
    // The limits are cumulative: a roll of 41 is a long press, 42 a tap on a control. Rolls of 98
    // and 99 fall through to the wait of 30 to 179 frames. Actions that lack what they need hand
    // over to another, and those chains end at fingers(), which needs nothing.
    const int roll = pick(100);
    if (roll < 30) return fingers();
    if (roll < 42) return longPress();
    if (roll < 64) return tapControl();
    if (roll < 84) return spawn();
    if (roll < 91) return join();
    if (roll < 93) return typeName();
    if (roll < 95) return save();
    if (roll < 97) return load();
    if (roll < 98) return changeScene();
    begin("wait", "");
    step(30 + pick(150));
}

// One to three fingers, each down on an object or anywhere, moved about and lifted in any order.
void Monkey::fingers() {
    // Works out at one finger in 60% of cases, two in 0.4 * 0.75 = 30% and three in 10%.
    const int count = chance(0.6f) ? 1 : (chance(0.75f) ? 2 : 3);
    const glm::vec2 screen(engine_.screenSize());
    const std::vector<uint64_t> bodies = bodiesInView();
    Camera* camera = Camera::main();
    std::vector<glm::vec2> at(static_cast<size_t>(count));
    for (glm::vec2& p : at) {
        // The random point is drawn first and stays in use if no body is chosen or the chosen one
        // cannot be found.
        p = {uniform(0, screen.x), uniform(0, screen.y)};
        if (camera && !bodies.empty() && chance(0.6f)) {
            if (Object* o = engine_.scene().findById(bodies[size_t(pick(int(bodies.size())))]).get())
                p = camera->worldToScreen(o->position2());
        }
    }
    begin("fingers", std::to_string(count) + " from " + point(at[0].x, at[0].y));
    for (int f = 0; f < count; ++f) touch(f, "down", at[size_t(f)].x, at[size_t(f)].y);
    // One time in five the fingers may rest for up to 40 frames, otherwise for at most 4.
    step(1 + pick(chance(0.2f) ? 40 : 4));
    const int moves = pick(10);
    for (int m = 0; m < moves; ++m) {
        for (int f = 0; f < count; ++f) {
            glm::vec2& p = at[size_t(f)];
            p += glm::vec2(uniform(-120, 120), uniform(-120, 120));
            if (chance(0.05f)) p = {uniform(-50, screen.x + 50), uniform(-50, screen.y + 50)};  // off the edge
            touch(f, "move", p.x, p.y);
        }
        step(1 + pick(4));
    }
    std::vector<int> order(static_cast<size_t>(count));
    for (int f = 0; f < count; ++f) order[size_t(f)] = f;
    // Uses the monkey's own generator, so the order of lifting belongs to the seed like everything
    // else.
    std::shuffle(order.begin(), order.end(), rng_);
    for (int f : order) {
        touch(f, "up", at[size_t(f)].x, at[size_t(f)].y);
        if (chance(0.5f)) step(1 + pick(3));
    }
    step(2);
}

// A finger rests on an object until its menu opens; then one of the menu's entries, most of the time.
void Monkey::longPress() {
    const std::vector<uint64_t> bodies = bodiesInView();
    Camera* camera = Camera::main();
    if (bodies.empty() || !camera) return fingers();
    Object* o = engine_.scene().findById(bodies[size_t(pick(int(bodies.size())))]).get();
    if (!o) return;
    const glm::vec2 at = camera->worldToScreen(o->position2());
    // The name is read before any frame runs; o is not used after this point, since the object may
    // not outlive the steps below.
    begin("context menu", "on '" + o->name + "'");
    std::set<uint64_t> before;
    // Remembers what was on screen before the press, so that the menu's entries can be told apart
    // as the controls with new ids.
    for (const Value& c : controls()) before.insert(uint64_t(c.find("id")->asInt()));
    touch(0, "down", at.x, at.y);
    if (!step(25 + pick(20))) return;
    touch(0, "up", at.x, at.y);
    if (!step(3 + pick(10))) return;
    std::vector<Value> fresh;
    for (const Value& c : controls())
        if (!before.contains(uint64_t(c.find("id")->asInt()))) fresh.push_back(c);
    // One time in ten the menu is left open, and the next action plays on with it there.
    if (fresh.empty() || chance(0.1f)) return;
    const Value& entry = fresh[size_t(pick(int(fresh.size())))];
    const Value& r = *entry.find("rect");
    begin("menu entry", quoted(entry.find("name")->asString()));
    // A rect is x, y, width and height: [100,50,40,20] is tapped at 120, 60.
    tapAt(r[0].asFloat() + r[2].asFloat() / 2, r[1].asFloat() + r[3].asFloat() / 2);
}

// Any control a finger can reach: buttons, switches, tabs, sliders, the time bar, the joint menu, map cards.
void Monkey::tapControl() {
    const std::vector<Value> list = controls();
    if (list.empty()) return fingers();
    const Value& c = list[size_t(pick(int(list.size())))];
    const Value& r = *c.find("rect");
    begin("tap", quoted(c.find("name")->asString()) + " " + quoted(c.find("text")->asString()));
    // Stays off the outer fifth on each side but varies within, so a slider or bar is hit at
    // different places: for x = 100 and width 40, between 108 and 132.
    const float x = r[0].asFloat() + uniform(0.2f, 0.8f) * r[2].asFloat();
    const float y = r[1].asFloat() + uniform(0.2f, 0.8f) * r[3].asFloat();
    tapAt(x, y);
}

void Monkey::spawn() {
    if (engine_.sceneName() != "Playground") return tapControl();
    const Value answer = command(R"({"do":"catalogue"})");
    const Value* entries = answer.find("entries");
    Camera* camera = Camera::main();
    if (!entries || entries->size() == 0 || !camera) return fingers();
    const Value& entry = (*entries)[size_t(pick(int(entries->size())))];
    const glm::vec2 screen(engine_.screenSize());
    // The range is chosen in fractions of the screen and turned into world coordinates, so the
    // spawn point follows the camera.
    const glm::vec2 at = camera->screenToWorld({uniform(0.15f, 0.95f) * screen.x, uniform(0.2f, 0.9f) * screen.y});
    const std::string name = entry.find("name")->asString();
    begin("spawn", quoted(name) + " at " + point(at.x, at.y));
    command(R"({"do":"spawn","entry":)" + quoted(name) + R"(,"at":)" + point(at.x, at.y) + "}");
    step(1);
}

// A weld between two bodies, or a wire from a machine to anything. Like the joint tool's, a joint starts on a body
// that moves (never the world body, the map's machinery or a bound) and ends on any body, the world's too.
void Monkey::join() {
    const std::vector<uint64_t> bodies = bodiesInView();
    std::vector<uint64_t> starts;
    for (uint64_t id : bodies) {
        const Object* o = engine_.scene().findById(id).get();
        const Object* top = o;
        while (top && top->parentPtr()) top = top->parentPtr();
        // The body needs no null check, as bodiesInView() lists only objects that have one and no
        // frame has run since. The test of o comes first because top is null whenever o is.
        if (o && o->get<RigidBody>()->bodyType == BodyType::Dynamic && !top->hasTag("Bound")) starts.push_back(id);
    }
    if (starts.empty() || bodies.size() < 2) return spawn();
    const uint64_t a = starts[size_t(pick(int(starts.size())))];
    const uint64_t b = bodies[size_t(pick(int(bodies.size())))];
    const char* kind = chance(0.7f) ? "weld" : "wire";
    begin("join", std::string(kind) + " " + std::to_string(a) + " to " + std::to_string(b));
    command(std::string(R"({"do":")") + kind + R"(","id":)" + std::to_string(a) + R"(,"to":)" + std::to_string(b) +
            "}");
    step(1);
}

// Typing into whatever field has the focus (the save dialog's name), with and without the return key.
void Monkey::typeName() {
    // Covers blank, empty, long and path-like names, and "Tower" twice so that a name comes up
    // again more often.
    static const char* names[] = {"Tower", "a", "  ", "Car 2", "../up", "Tower", "verylongnameverylongnamevery", ""};
    const std::string name = names[pick(int(std::size(names)))];
    begin("type", quoted(name));
    command(R"({"do":"type","text":)" + quoted(name) + R"(,"submit":)" + (chance(0.5f) ? "true" : "false") + "}");
    step(2);
}

// Taps the middle of the first control with exactly this name; false means nothing was tapped.
bool Monkey::tapNamed(const std::string& name) {
    for (const Value& c : controls()) {
        if (c.find("name")->asString() != name) continue;
        const Value& r = *c.find("rect");
        tapAt(r[0].asFloat() + r[2].asFloat() / 2, r[1].asFloat() + r[3].asFloat() / 2);
        return true;
    }
    return false;
}

// An object's menu, its Save entry, a name typed into the dialog and its Save button.
void Monkey::save() {
    const std::vector<uint64_t> bodies = bodiesInView();
    Camera* camera = Camera::main();
    if (engine_.sceneName() != "Playground" || bodies.empty() || !camera) return spawn();
    Object* o = engine_.scene().findById(bodies[size_t(pick(int(bodies.size())))]).get();
    if (!o) return;
    // Half of the picks are "Tower", so a longer run tends to save under a name already used.
    static const char* names[] = {"Tower", "Car 2", "Tower", "x"};
    const std::string name = names[pick(int(std::size(names)))];
    begin("save", "'" + o->name + "' as " + quoted(name));
    const glm::vec2 at = camera->worldToScreen(o->position2());
    touch(0, "down", at.x, at.y);
    if (!step(30)) return;
    touch(0, "up", at.x, at.y);
    if (!step(10)) return;
    const Value menus = command(R"({"do":"find","component":"ContextMenu"})");
    const Value* ids = menus.find("ids");
    // No menu opened under the finger, so there is nothing to save from; the last id in the list
    // is used otherwise.
    if (!ids || ids->size() == 0) return;
    // The entry may lie below the rows the menu shows; a player scrolls to it, the monkey asks the menu itself.
    command(R"({"do":"call","id":)" + std::to_string((*ids)[ids->size() - 1].asInt()) +
            R"(,"component":"ContextMenu","method":"SaveContext"})");
    // The tap on the field has to come before the typing, which goes to whatever has the focus.
    if (!step(10) || !tapNamed("Name")) return;
    command(R"({"do":"type","text":)" + quoted(name) + "}");
    if (!step(2)) return;
    tapNamed("Save");
    step(10);
}

// A saved contraption, or the clipboard, out of the saves page.
void Monkey::load() {
    if (engine_.sceneName() != "Playground") return tapControl();
    const Value answer = command(R"({"do":"catalogue"})");
    std::vector<std::string> saved;
    if (const Value* entries = answer.find("entries"))
        for (const Value& e : entries->items())
            if (e.find("page")->asString() == "Saves") saved.push_back(e.find("name")->asString());
    Camera* camera = Camera::main();
    if (saved.empty() || !camera) return spawn();
    const std::string name = saved[size_t(pick(int(saved.size())))];
    const glm::vec2 screen(engine_.screenSize());
    const glm::vec2 at = camera->screenToWorld({uniform(0.2f, 0.9f) * screen.x, uniform(0.3f, 0.9f) * screen.y});
    begin("load", quoted(name) + " at " + point(at.x, at.y));
    command(R"({"do":"spawn","entry":)" + quoted(name) + R"(,"at":)" + point(at.x, at.y) + "}");
    step(1);
}

void Monkey::changeScene() {
    // One time in four it goes to the menu, where spawn() and load() fall back to tapping controls
    // until a playground is opened again.
    if (chance(0.25f)) {
        begin("scene", "Menu");
        command(R"({"do":"scene","name":"Menu"})");
    } else {
        const std::string map = maps[pick(int(std::size(maps)))];
        begin("scene", "Playground on " + map);
        command(R"({"do":"scene","name":"Playground","map":)" + quoted(map) + "}");
    }
    ++report_.frames;
}

// Too much in the world: the clearing menu's "Everything", or the playground loaded again on some map.
void Monkey::clearMap() {
    if (chance(0.7f)) {
        begin("clear", "everything");
        for (const char* label : {"Clear", "Everything", "Clear"}) {
            // Asks for the controls anew for each label, because the tap before may have changed
            // what is on screen. A label that is not found is skipped, and the frames below still
            // run.
            for (const Value& c : controls()) {
                if (c.find("name")->asString() != label) continue;
                const Value& r = *c.find("rect");
                tapAt(r[0].asFloat() + r[2].asFloat() / 2, r[1].asFloat() + r[3].asFloat() / 2);
                break;
            }
            if (!step(30)) return;
        }
        // If the menu did not bring the count down to the limit, it goes on to load the playground
        // again, which begins a second action.
        if (engine_.physics().bodyCount() <= size_t(options_.maxBodies)) return;
    }
    const std::string map = maps[pick(int(std::size(maps)))];
    begin("clear", "the playground, again on " + map);
    command(R"({"do":"scene","name":"Playground","map":)" + quoted(map) + "}");
    ++report_.frames;
}

}  // namespace ka
