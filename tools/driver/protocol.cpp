/*
 * Turns a line of JSON into a call on the running game and the outcome into a line of JSON. The
 * driver's constructor fills one table of named commands, and handle looks up the request's "do"
 * in it, runs the function and merges its result into the answer. Commands report failure by
 * throwing, so they need no error format of their own. They act directly on the engine and its
 * scene; game time moves only inside the commands that run frames, which are scene, step and
 * listen. Log lines are collected from construction on and handed out by the log command.
 */
#include "protocol.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "control/scenes_transition_variables.h"
#include "platform/audio/wav_file.h"
#include "platform/content/image_codec.h"
#include "platform/core/log.h"
#include "platform/host/engine.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/storage/files.h"

namespace ka {

namespace {

/// References in the driver are object ids.
class IdContext : public FieldContext {
public:
    explicit IdContext(Scene& s) : scene_(s) {}
    // A failure is recorded in the context and an empty reference returned, with no throw. The set
    // command later picks the first recorded error as its message.
    Ref<Object> resolveObject(const Value& v) override {
        if (!v.isNumber()) {
            fail("expected an object id");
            return {};
        }
        auto r = scene_.findById(uint64_t(v.asInt()));
        if (!r) fail("no object " + std::to_string(v.asInt()));
        return r;
    }

private:
    Scene& scene_;
};

// Throws rather than returning null, so callers can use the result at once. Optional keys go
// through find instead.
const Value& need(const Value& req, const char* key) {
    const Value* v = req.find(key);
    if (!v) throw CommandError(std::string("missing \"") + key + "\"");
    return *v;
}

glm::vec2 vec2Of(const Value& v) {
    if (!v.isArray() || v.size() < 2 || !v[0].isNumber() || !v[1].isNumber()) throw CommandError("expected [x, y]");
    return {v[0].asFloat(), v[1].asFloat()};
}

Value vec(glm::vec2 v) { return Value(Value::Array{Value(v.x), Value(v.y)}); }
Value vec(glm::vec3 v) { return Value(Value::Array{Value(v.x), Value(v.y), Value(v.z)}); }

Object& objectOf(Scene& scene, const Value& req) {
    const Value& id = need(req, "id");
    if (!id.isNumber()) throw CommandError("\"id\" must be a number");
    Object* o = scene.findById(uint64_t(id.asInt())).get();
    if (!o) throw CommandError("no object " + std::to_string(id.asInt()));
    return *o;
}

// The name must equal the component's own type name exactly. If several components share the type,
// the first in the object's list is taken, so the later ones cannot be reached this way.
Component& componentOf(Object& o, const std::string& type) {
    for (const auto& c : o.components())
        if (c->type().name == type) return *c;
    throw CommandError("'" + o.name + "' has no " + type);
}

}  // namespace

// The log is subscribed to before the commands are added, so nothing logged from here on is
// missed. The table holds one function per name: adding a name again replaces the earlier command,
// which gives the last of these four calls the final word.
Driver::Driver(Engine& engine, DriverOptions options) : engine_(engine), options_(std::move(options)) {
    logKey_ = logger().subscribe([this](const LogLine& l) { log_.push_back({logLevelName(l.level), l.text}); });
    addCommands();
    addInterfaceCommands(*this, engine_);
    addCatalogueCommands(*this, engine_);
    addMachineCommands(*this, engine_);
}

// The subscribed function holds this driver's address, so it must be gone before the driver is.
Driver::~Driver() { logger().unsubscribe(logKey_); }

std::string Driver::handle(const std::string& line) {
    Value req;
    std::string error;
    Value answer = Value::object();
    if (!parseJson(line, req, &error) || !req.isObject()) {
        answer.set("ok", false);
        answer.set("error", "not a JSON object: " + error);
        return toJson(answer);
    }
    // A request without "do" looks up the empty name, which no command uses, and so gets the
    // unknown command answer.
    const std::string what = req.find("do") ? req.find("do")->asString() : "";
    auto it = commands_.find(what);
    if (it == commands_.end()) {
        answer.set("ok", false);
        answer.set("error", "unknown command \"" + what + "\"");
        return toJson(answer);
    }
    // Any standard exception becomes an error answer, so one failed command does not end the
    // session. What the command did before it threw is not undone.
    try {
        Value result = it->second(req);
        answer.set("ok", true);
        // The result's members are placed beside "ok": a result of {"ids":[7]} is answered as
        // {"ok":true,"ids":[7]}. A command must not return a member called "ok", as it would
        // overwrite the flag.
        for (auto& [k, v] : result.members()) answer.set(k, v);
    } catch (const std::exception& e) {
        // Starts afresh, so that no part of a success answer is left beside the error.
        answer = Value::object();
        answer.set("ok", false);
        answer.set("error", e.what());
    }
    return toJson(answer);
}

void Driver::addCommands() {
    // Several functions below keep this reference for the driver's whole life, so they rely on the
    // engine keeping the same Scene object when another scene is loaded.
    Scene& scene = engine_.scene();

    add("scene", [this](const Value& req) {
        const std::string name = need(req, "name").asString();
        // The map the playground is to build, as a map button of the menu would choose it.
        if (const Value* map = req.find("map")) ScenesTransitionVariables::mapName = map->asString();
        // The map name has to be set before this load. A request without "map" leaves the previous
        // name in place.
        if (!engine_.loadScene(name)) throw CommandError("could not load scene \"" + name + "\"");
        // One undrawn frame is played before the answer, so the next command meets a scene that
        // has already run once.
        engine_.frame(1.0f / 60, false);
        return Value::object();
    });

    add("step", [this](const Value& req) {
        const int frames = int(need(req, "frames").asInt());
        const float dt = req.find("dt") ? req.find("dt")->asFloat() : 1.0f / 60;
        const bool draw = req.find("draw") && req.find("draw")->asBool();
        // Checked before the first frame, so a refused request does not advance the game. Zero
        // frames is allowed and answers with zero times.
        if (frames < 0 || frames > 1000000) throw CommandError("frames out of range");
        double total = 0, solver = 0, drawMs = 0, worst = 0;
        for (int i = 0; i < frames; ++i) {
            engine_.frame(dt, draw);
            // The times are sums over all frames, except the worst, which is the longest single
            // frame. Frames of 16, 30 and 14 ms give a total of 60 and a worst of 30.
            const FrameTimes& t = engine_.lastFrame();
            total += t.totalMs;
            solver += t.solverMs;
            drawMs += t.drawMs;
            worst = std::max(worst, double(t.totalMs));
        }
        Value out = Value::object();
        out.set("totalMs", total);
        out.set("solverMs", solver);
        out.set("drawMs", drawMs);
        out.set("worstMs", worst);
        return out;
    });

    add("find", [&scene](const Value& req) {
        const Value* name = req.find("name");
        const Value* tag = req.find("tag");
        const Value* comp = req.find("component");
        const Value* under = req.find("under");
        std::vector<Ref<Object>> list;
        // "under" chooses the starting list, and an unknown id there is an error. The other keys
        // then narrow the list together; an object must pass each one given, and no match gives an
        // empty list.
        if (under) {
            Object* top = scene.findById(uint64_t(under->asInt())).get();
            if (!top) throw CommandError("no object " + std::to_string(under->asInt()));
            for (auto& o : scene.allActive())
                if (o->isDescendantOf(*top)) list.push_back(o);
        } else {
            list = scene.allActive();
        }
        Value ids = Value::array();
        for (auto& r : list) {
            Object& o = *r;
            if (name && o.name != name->asString()) continue;
            if (tag && o.tag != tag->asString()) continue;
            if (comp) {
                bool has = false;
                for (const auto& c : o.components()) has = has || c->type().name == comp->asString();
                if (!has) continue;
            }
            ids.push(Value(o.id()));
        }
        Value out = Value::object();
        out.set("ids", ids);
        return out;
    });

    add("object", [&scene](const Value& req) {
        Object& o = objectOf(scene, req);
        Value out = Value::object();
        out.set("name", o.name);
        out.set("tag", o.tag);
        out.set("layer", o.layer());
        out.set("active", o.activeInHierarchy());
        // An object without a parent answers with an empty value here, so the key is always
        // present. "screen" below is different: it is left out when there is no main camera.
        out.set("parent", o.parent() ? Value(o.parent()->id()) : Value());
        Value children = Value::array();
        for (auto& c : o.children()) children.push(Value(c->id()));
        out.set("children", children);
        Value comps = Value::array();
        for (const auto& c : o.components()) comps.push(Value(c->type().name));
        out.set("components", comps);
        out.set("position", vec(o.position()));
        out.set("angle", o.angle());
        out.set("scale", vec(o.lossyScale()));
        if (Camera* cam = Camera::main()) out.set("screen", vec(cam->worldToScreen(o.position2())));
        return out;
    });

    // Each key is optional and applied in turn, position first, then angle, then scale. A
    // malformed scale is therefore reported after the position and angle have been set.
    add("place", [&scene](const Value& req) {
        Object& o = objectOf(scene, req);
        if (const Value* at = req.find("at")) o.setPosition(vec2Of(*at));
        if (const Value* a = req.find("angle")) o.setAngle(a->asFloat());
        if (const Value* s = req.find("scale")) {
            // A single number scales x and y alike and z stays 1: 2 gives (2, 2, 1), and [2, 3]
            // gives (2, 3, 1). This is the local scale, while the object command reports
            // lossyScale, so the two can differ under a scaled parent.
            if (s->isNumber())
                o.setLocalScale({s->asFloat(), s->asFloat(), 1});
            else
                o.setLocalScale(glm::vec3(vec2Of(*s), 1));
        }
        return Value::object();
    });

    // Captures nothing and is copied into get and set, because those run long after this method
    // has returned.
    auto fieldOf = [](Component& c, const std::string& name) -> const FieldInfo& {
        const FieldInfo* f = c.type().field(name);
        if (!f) throw CommandError(c.type().name + " has no field \"" + name + "\"");
        return *f;
    };

    add("get", [&scene, fieldOf](const Value& req) {
        Object& o = objectOf(scene, req);
        Component& c = componentOf(o, need(req, "component").asString());
        const FieldInfo& f = fieldOf(c, need(req, "field").asString());
        Value out = Value::object();
        // The names run opposite to the commands: write turns the field into a value for get, and
        // read stores a value into the field for set.
        out.set("value", f.write(c.type().self(&c), WriteStyle::Driver));
        return out;
    });

    add("set", [&scene, fieldOf](const Value& req) {
        Object& o = objectOf(scene, req);
        Component& c = componentOf(o, need(req, "component").asString());
        const FieldInfo& f = fieldOf(c, need(req, "field").asString());
        IdContext ctx(scene);
        if (!f.read(c.type().self(&c), need(req, "value"), ctx))
            throw CommandError(ctx.errors().empty() ? "bad value" : ctx.errors().front());
        return Value::object();
    });

    add("call", [&scene](const Value& req) {
        Object& o = objectOf(scene, req);
        const std::string method = need(req, "method").asString();
        std::vector<Value> args;
        if (const Value* a = req.find("args")) args = a->items();
        Value out = Value::object();
        // With "component" the method is called on that one component and its result returned.
        // Without it the call goes out as a message to the object, and "answered" carries what
        // sendMessage returned.
        if (const Value* comp = req.find("component")) {
            Component& c = componentOf(o, comp->asString());
            const MethodInfo* m = nullptr;
            // Name and argument count must both match, so with "args" [5] a method taking one
            // argument is chosen over a namesake taking none.
            for (const auto& mi : c.type().methods)
                if (mi.name == method && mi.arity == int(args.size())) m = &mi;
            if (!m)
                throw CommandError(c.type().name + " has no method \"" + method + "\" taking " +
                                   std::to_string(args.size()) + " arguments");
            IdContext ctx(scene);
            Value result;
            if (!scene.invokeMethod(c, *m, args, &result, &ctx)) throw CommandError("the call failed: see the log");
            out.set("value", result);
        } else {
            out.set("answered", o.sendMessage(method, args));
        }
        return out;
    });

    add("shot", [this](const Value& req) {
        const std::string path = need(req, "path").asString();
        Renderer* r = engine_.renderer();
        if (!r) throw CommandError("this driver draws nothing (no graphics context)");
        // Frames are often stepped without drawing, so the scene is drawn here first; otherwise
        // the picture could show an older state.
        engine_.drawNow();
        std::vector<uint8_t> png;
        if (!encodePng(r->screenshot(), png)) throw CommandError("could not encode the picture");
        std::string error;
        if (!writeFileAtomic(path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()), &error))
            throw CommandError("could not write " + path + ": " + error);
        return Value::object();
    });

    add("listen", [this](const Value& req) {
        const int frames = int(need(req, "frames").asInt());
        const std::string path = need(req, "path").asString();
        const float dt = req.find("dt") ? req.find("dt")->asFloat() : 1.0f / 60;
        if (frames < 0 || frames > 1000000) throw CommandError("frames out of range");
        AudioSystem& audio = engine_.audio();
        // A sample rate of 0 marks a missing sound device. Testing it here also keeps the division
        // for "seconds" below from dividing by zero.
        if (audio.sampleRate() == 0) throw CommandError("this driver hears nothing (no loopback sound device)");
        // The capture encloses exactly the frames played by this command, so sound from earlier
        // steps is not part of the file.
        audio.beginCapture();
        for (int i = 0; i < frames; ++i) engine_.frame(dt, false);
        const std::vector<float> heard = audio.endCapture();
        std::string error;
        if (!writeFileAtomic(path, encodeWav16(heard, 2, audio.sampleRate()), &error))
            throw CommandError("could not write " + path + ": " + error);
        float peak = 0;
        for (float s : heard) peak = std::max(peak, std::abs(s));
        Value out = Value::object();
        // The samples of two channels are interleaved, so half their number is the length: 96000
        // samples at a rate of 48000 give 1 second. The peak is the largest absolute sample of
        // either channel, and 0 when nothing was captured.
        out.set("seconds", double(heard.size() / 2) / audio.sampleRate());
        out.set("peak", peak);
        return out;
    });

    add("log", [this](const Value&) {
        Value lines = Value::array();
        // Starts where the last log command stopped, so each line is handed out once. After 5
        // lines were read and 2 more arrived, only those 2 are returned.
        for (size_t i = logRead_; i < log_.size(); ++i) {
            Value l = Value::object();
            l.set("level", log_[i].first);
            l.set("text", log_[i].second);
            lines.push(l);
        }
        logRead_ = log_.size();
        Value out = Value::object();
        out.set("lines", lines);
        return out;
    });

    // Reads the current counters without running a frame; the draw calls are those of the last
    // frame played.
    add("stats", [this, &scene](const Value&) {
        Value out = Value::object();
        out.set("scene", engine_.sceneName());
        out.set("time", scene.clock().time);
        out.set("timeScale", scene.timeScale());
        out.set("objects", int64_t(scene.objectCount()));
        out.set("bodies", int64_t(engine_.physics().bodyCount()));
        out.set("joints", int64_t(engine_.physics().jointCount()));
        out.set("particles", 0);
        out.set("textures", int64_t(assets<Texture>().size()));
        out.set("voices", engine_.audio().voicesInUse());
        out.set("drawCalls", engine_.lastFrame().drawCalls);
        return out;
    });
}

}  // namespace ka
