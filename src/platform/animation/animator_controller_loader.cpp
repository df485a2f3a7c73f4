/*
 * Turns YAML documents into AnimatorController assets, replacing the names in them by indices.
 * ControllerReader takes parameters, clips, states and transitions in that order, because states
 * look up clips and parameters, and transitions look up states and parameters. A mistake goes into
 * the shared ContentErrors with its line and reading continues where it can, so one pass can
 * report several. The partly filled controller this leaves is discarded by readAnimatorController,
 * which compares error counts, and loadAnimatorControllers does the whole for a content folder and
 * fills the asset list.
 */
#include "platform/animation/animator_controller_loader.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>

#include "platform/content/assets.h"
#include "platform/content/yaml_document.h"
#include "platform/scene/describe.h"
#include "platform/storage/files.h"

namespace ka {

namespace {

template <class E>
using Names = std::initializer_list<std::pair<const char*, E>>;

// An initializer_list does not own its items. These are initialised straight from braces at
// namespace scope, so their arrays live as long as the variables, and named() can take a list by
// value.
const Names<ParameterKind> parameterKinds = {{"float", ParameterKind::Float},
                                             {"int", ParameterKind::Int},
                                             {"bool", ParameterKind::Bool},
                                             {"trigger", ParameterKind::Trigger}};
const Names<Interpolation> interpolations = {
    {"linear", Interpolation::Linear}, {"stepped", Interpolation::Stepped}, {"smooth", Interpolation::Smooth}};

/// The value a word in the document names, if it names one.
template <class E>
std::optional<E> named(const Value* word, Names<E> names) {
    // A missing value, a value that is no text and an unknown word all give nullopt, and the
    // caller reports it. The match is exact: "Linear" does not name linear.
    if (!word || !word->isString()) return std::nullopt;
    for (const auto& [n, e] : names)
        if (word->asString() == n) return e;
    return std::nullopt;
}

/// Reads one controller document, adding each mistake with its line.
class ControllerReader {
public:
    ControllerReader(const std::string& shown, ContentErrors& errors) : shown_(shown), errors_(errors) {}

    void read(const Value& doc, AnimatorController& c) {
        if (!doc.isObject()) return fail(doc, "expected a map of parameters, clips, states and transitions");
        checkKeys(doc, {"parameters", "clips", "states", "defaultState", "transitions"}, shown_, c.name, errors_);
        if (const Value* v = doc.find("parameters")) parameters(*v, c);
        if (const Value* v = doc.find("clips")) clips(*v, c);
        if (const Value* v = doc.find("states")) states(*v, c);
        // Also reached when each entry under `states` was rejected. defaultState would have
        // nothing to point at, and no transition could name its states.
        if (c.states.empty()) return fail(doc, "a controller needs at least one state");
        if (const Value* v = doc.find("defaultState")) {
            c.defaultState = c.findState(v->isString() ? v->asString() : std::string());
            // The index returns to 0 so that it stays valid for the rest of the reading; the error
            // alone is enough to reject the controller.
            if (c.defaultState < 0) fail(*v, "no state named " + text(*v)), c.defaultState = 0;
        }
        if (const Value* v = doc.find("transitions")) transitions(*v, c);
    }

private:
    void fail(const Value& where, std::string message) { errors_.add(shown_, where.line, std::move(message)); }

    /// The items of an optional list; a value that is no list is a mistake.
    const Value::Array& itemsOf(const Value* v, const char* what) {
        // Static because a reference to it is returned. A missing or null key counts as an empty
        // list without an error; another kind of value is reported and then treated as empty too.
        static const Value::Array none;
        if (!v || v->isNull()) return none;
        if (!v->isArray()) return fail(*v, std::string(what) + ": expected a list"), none;
        return v->items();
    }

    // Quotes text and writes other values as JSON, so a message tells the text '3' from the number
    // 3.
    static std::string text(const Value& v) { return v.isString() ? "'" + v.asString() + "'" : toJson(v); }

    // Leaves `out` untouched on failure, so a caller that goes on keeps its default: a state with
    // an unreadable speed stays at 1. NaN and infinity are refused as well.
    bool number(const Value& v, float& out) {
        if (!v.isNumber() || !std::isfinite(v.asDouble())) return fail(v, "expected a number"), false;
        out = v.asFloat();
        return true;
    }

    void parameters(const Value& list, AnimatorController& c) {
        if (!list.isObject()) return fail(list, "parameters: expected a map of names to types");
        for (const auto& [name, entry] : list.members()) {
            AnimatorParameter p;
            p.name = name;
            // Two spellings are accepted: the bare type, as in `open: bool`, or a map, as in
            // `pace: {type: float, initial: 0.5}`.
            const Value* type = entry.isObject() ? entry.find("type") : &entry;
            if (entry.isObject()) checkKeys(entry, {"type", "initial"}, shown_, name, errors_);
            const auto kind = named(type, parameterKinds);
            if (!kind) {
                fail(entry, "parameter '" + name + "': the type is float, int, bool or trigger");
                // The parameter is left out, so conditions and speeds that name it will add errors
                // of their own.
                continue;
            }
            p.kind = *kind;
            if (const Value* initial = entry.isObject() ? entry.find("initial") : nullptr) {
                if (initial->isBool())
                    p.initial = initial->asBool() ? 1.0f : 0.0f;
                else if (!number(*initial, p.initial))
                    continue;
                // Ints are kept whole because conditions may test them with == and !=. An initial
                // value of 2.6 becomes 3.
                if (p.kind == ParameterKind::Int) p.initial = std::round(p.initial);
            }
            c.parameters.push_back(std::move(p));
        }
    }

    void clips(const Value& map, AnimatorController& c) {
        if (!map.isObject()) return fail(map, "clips: expected a map of names to clips");
        for (const auto& [name, entry] : map.members()) {
            if (!entry.isObject()) {
                fail(entry, "clip '" + name + "': expected a map");
                continue;
            }
            checkKeys(entry, {"length", "loop", "tracks", "events"}, shown_, name, errors_);
            AnimationClip clip;
            clip.name = name;
            // Must come before tracks and events, which check their times against the length.
            // Without a length it stays 0, and only a time of exactly 0 fits.
            if (const Value* v = entry.find("length"); v && number(*v, clip.length) && clip.length < 0)
                fail(*v, "a clip's length cannot be negative"), clip.length = 0;
            if (const Value* v = entry.find("loop")) clip.loop = v->asBool();
            for (const Value& t : itemsOf(entry.find("tracks"), "tracks")) track(t, clip);
            for (const Value& e : itemsOf(entry.find("events"), "events")) event(e, clip);
            // Events may be written in any order, but the clip promises them in time order. The
            // sort is stable, so two events at the same time stay in the order they were written.
            std::stable_sort(clip.events.begin(), clip.events.end(),
                             [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
            c.clips.push_back(std::move(clip));
        }
    }

    void track(const Value& entry, AnimationClip& clip) {
        if (!entry.isObject()) return fail(entry, "a track is a map of path, component, field and keys");
        checkKeys(entry, {"path", "component", "field", "interpolation", "keys"}, shown_, clip.name, errors_);
        AnimationTrack t;
        if (const Value* v = entry.find("path")) t.path = v->isString() ? v->asString() : std::string();
        if (const Value* v = entry.find("component")) t.component = v->isString() ? v->asString() : std::string();
        const Value* field = entry.find("field");
        if (!field || !field->isString()) return fail(entry, "a track needs a field");
        t.field = field->asString();
        // target() has already reported the reason; it fills in either the pose or the field name
        // and channel.
        if (!target(*field, t)) return;
        // Marks a track whose values are on or off. The object's active flag always counts as one;
        // for other fields a single bool key is enough.
        bool boolKeys = t.pose == PoseChannel::Active;
        if (const Value* keys = entry.find("keys"); keys && keys->isArray()) {
            for (const Value& k : keys->items()) {
                Keyframe key;
                // Here and below, one bad key drops the whole track, not just that key.
                if (!k.isArray() || k.size() != 2) return fail(k, "a key is [time, value]");
                if (!number(k[0], key.time)) return;
                if (k[1].isBool())
                    key.value = k[1].asBool() ? 1.0f : 0.0f, boolKeys = true;
                else if (!number(k[1], key.value))
                    return;
                // Both ends count as inside: a clip of length 2 may have a key at 2.
                if (key.time < 0 || key.time > clip.length) return fail(k, "a key's time lies outside the clip");
                // AnimationCurve::evaluate does a binary search and relies on this order. Equal
                // times are allowed and make a jump: with keys [0, 0], [1, 0], [1, 5] and [2, 5]
                // the value is 0 just before time 1 and 5 from then on.
                if (!t.curve.keys.empty() && key.time < t.curve.keys.back().time)
                    return fail(k, "keys go in time order");
                t.curve.keys.push_back(key);
            }
        }
        // Also catches `keys` that is missing or is no list.
        if (t.curve.keys.empty()) return fail(entry, "a track needs keys");
        // Keeps flags from passing through fractions. With keys [0, false] and [1, true], a linear
        // curve gives 0.5 at time 0.5, while a stepped one stays at 0 until time 1. An authored
        // interpolation still overrides this.
        t.curve.interpolation = boolKeys ? Interpolation::Stepped : Interpolation::Linear;
        if (const Value* v = entry.find("interpolation")) {
            const auto i = named(v, interpolations);
            if (!i) return fail(*v, "interpolation is linear, stepped or smooth");
            t.curve.interpolation = *i;
        }
        clip.tracks.push_back(std::move(t));
    }

    /// Splits "color.a" into the field and its channel, and checks that the field can be animated.
    bool target(const Value& where, AnimationTrack& t) {
        static const std::pair<const char*, PoseChannel> poseFields[] = {
            {"position.x", PoseChannel::PositionX}, {"position.y", PoseChannel::PositionY},
            {"position.z", PoseChannel::PositionZ}, {"angle", PoseChannel::Angle},
            {"scale.x", PoseChannel::ScaleX},       {"scale.y", PoseChannel::ScaleY},
            {"active", PoseChannel::Active}};
        // Without a component only `pose` is set; fieldName stays empty and channel stays 0. The
        // comma in the return below stores the channel and then yields true.
        if (t.component.empty()) {
            for (const auto& [n, channel] : poseFields)
                if (t.field == n) return t.pose = channel, true;
            fail(where,
                 "the object's own fields are position.x, position.y, position.z, angle, scale.x, scale.y "
                 "and active; name a component for '" +
                     t.field + "'");
            return false;
        }
        // "color.a" gives the field "color"; without a dot, npos makes substr take the whole text.
        const size_t dot = t.field.find('.');
        t.fieldName = t.field.substr(0, dot);
        // Component types have to be registered before controllers are loaded, or every track that
        // names a component fails here.
        const TypeInfo* type = componentTypes().find(t.component);
        if (!type) return fail(where, "no component type named '" + t.component + "'"), false;
        const FieldInfo* f = type->field(t.fieldName);
        if (!f) return fail(where, t.component + " has no field '" + t.fieldName + "'"), false;
        if (f->channels == 0) return fail(where, t.component + "." + t.fieldName + " cannot be animated"), false;
        // A bare field name is enough only when there is a single channel, which is channel 0.
        if (dot == std::string::npos) {
            if (f->channels == 1) return true;
            fail(where, "name one channel of " + t.field + ", as in " + t.field + ".x");
            return false;
        }
        const std::string suffix = t.field.substr(dot + 1);
        // Both spellings lead to the same index: "z" and "b" are channel 2. The loop ends at the
        // field's own channel count, so "w" and "a" are refused for three channels. That count
        // must not exceed 4, the length of these strings.
        for (const char* names : {"xyzw", "rgba"})
            for (int i = 0; i < f->channels; ++i)
                if (suffix.size() == 1 && suffix[0] == names[i]) return t.channel = i, true;
        fail(where, t.component + "." + t.fieldName + " has no channel '" + suffix + "'");
        return false;
    }

    void event(const Value& entry, AnimationClip& clip) {
        if (!entry.isObject()) return fail(entry, "an event is a map of time, method and argument");
        checkKeys(entry, {"time", "method", "argument"}, shown_, clip.name, errors_);
        AnimationEvent e;
        const Value* time = entry.find("time");
        const Value* method = entry.find("method");
        if (!time || !number(*time, e.time)) return fail(entry, "an event needs a time");
        if (e.time < 0 || e.time > clip.length) return fail(*time, "an event's time lies outside the clip");
        if (!method || !method->isString() || method->asString().empty()) return fail(entry, "an event needs a method");
        e.method = method->asString();
        // Copied into the event, so it does not depend on the document, which is gone once loading
        // ends.
        if (const Value* a = entry.find("argument")) e.argument = *a;
        clip.events.push_back(std::move(e));
    }

    void states(const Value& list, AnimatorController& c) {
        if (!list.isArray()) return fail(list, "states: expected a list");
        for (const Value& entry : list.items()) {
            if (!entry.isObject()) {
                fail(entry, "a state is a map of name, clip, speed and speedParameter");
                continue;
            }
            checkKeys(entry, {"name", "clip", "speed", "speedParameter"}, shown_, c.name, errors_);
            AnimatorState s;
            const Value* name = entry.find("name");
            if (!name || !name->isString() || name->asString().empty()) {
                fail(entry, "a state needs a name");
                continue;
            }
            s.name = name->asString();
            // The second state is still added, so its own fields are checked too. Lookups by this
            // name find the first.
            if (c.findState(s.name) >= 0) fail(*name, "a second state named '" + s.name + "'");
            if (const Value* v = entry.find("clip")) {
                // A state without a `clip` key keeps -1 and is valid; only a name that matches
                // nothing is a mistake.
                s.clip = c.findClip(v->isString() ? v->asString() : std::string());
                if (s.clip < 0) fail(*v, "no clip named " + text(*v));
            }
            if (const Value* v = entry.find("speed")) number(*v, s.speed);
            if (const Value* v = entry.find("speedParameter")) {
                s.speedParameter = c.findParameter(v->isString() ? v->asString() : std::string());
                // The test for a negative index must come first, since -1 cast to size_t would
                // index far outside the list. A parameter of another kind is reported like a
                // missing one.
                if (s.speedParameter < 0 || c.parameters[size_t(s.speedParameter)].kind != ParameterKind::Float)
                    fail(*v, "no float parameter named " + text(*v)), s.speedParameter = -1;
            }
            c.states.push_back(std::move(s));
        }
    }

    void transitions(const Value& list, AnimatorController& c) {
        if (!list.isArray()) return fail(list, "transitions: expected a list");
        for (const Value& entry : list.items()) {
            if (!entry.isObject()) {
                fail(entry, "a transition is a map of from, to, when, exitTime and duration");
                continue;
            }
            checkKeys(entry, {"from", "to", "when", "exitTime", "duration"}, shown_, c.name, errors_);
            AnimatorTransition t;
            const Value* from = entry.find("from");
            const Value* to = entry.find("to");
            if (!from || !to) {
                fail(entry, "a transition needs from (a state or any) and to");
                continue;
            }
            const std::string fromName = from->isString() ? from->asString() : std::string();
            // For "any" the lookup is skipped and `from` keeps fromAnyState. That is -1, the same
            // number a failed lookup gives, so the two are told apart by the word and not by the
            // index. A state that is itself called "any" cannot be named here.
            if (fromName != "any" && (t.from = c.findState(fromName)) < 0) fail(*from, "no state named " + text(*from));
            if ((t.to = c.findState(to->isString() ? to->asString() : std::string())) < 0)
                fail(*to, "no state named " + text(*to));
            // `when` is a list even for a single condition.
            for (const Value& w : itemsOf(entry.find("when"), "when")) condition(w, c, t);
            if (const Value* v = entry.find("exitTime")) {
                // Read into a local first, so that exitTime stays empty when the value is no
                // number.
                float x = 0;
                if (number(*v, x)) t.exitTime = x;
            }
            if (const Value* v = entry.find("duration"); v && number(*v, t.duration) && t.duration < 0)
                fail(*v, "a cross-fade cannot last a negative time"), t.duration = 0;
            // With neither, nothing would hold the transition back. Conditions that failed to
            // parse are not in the list, so this error can follow theirs.
            if (t.conditions.empty() && !t.exitTime) fail(entry, "a transition needs a condition or an exit time");
            c.transitions.push_back(std::move(t));
        }
    }

    /// "open", "!open", "pace > 0.5", "pace < 0.5", "count == 2", "count != 2".
    void condition(const Value& v, const AnimatorController& c, AnimatorTransition& t) {
        if (!v.isString()) return fail(v, "a condition is text, such as \"open\", \"!open\" or \"pace > 0.5\"");
        const std::string s = v.asString();
        // Tried in this order over the whole text, wherever the operator stands; the first one
        // found decides. For "count != 2", "==" is not found, "!=" is found at position 6, the
        // name is "count" and the threshold is read from "2".
        static const std::pair<const char*, ConditionTest> comparisons[] = {{"==", ConditionTest::Equals},
                                                                            {"!=", ConditionTest::NotEquals},
                                                                            {">", ConditionTest::Greater},
                                                                            {"<", ConditionTest::Less}};
        AnimatorCondition cond;
        std::string name = s;
        for (const auto& [op, test] : comparisons) {
            const size_t at = s.find(op);
            if (at == std::string::npos) continue;
            name = trim(s.substr(0, at));
            cond.test = test;
            if (!parseFloat(trim(s.substr(at + std::string(op).size())), cond.threshold))
                return fail(v, "'" + s + "': expected a number after " + op);
            break;
        }
        // The table has no entry for If, so a test still at its default means that no operator was
        // found.
        const bool compares = cond.test != ConditionTest::If;
        if (!compares) {
            name = trim(s);
            // The second trim lets "! open" mean the same as "!open".
            if (!name.empty() && name[0] == '!') cond.test = ConditionTest::IfNot, name = trim(name.substr(1));
        }
        cond.parameter = c.findParameter(name);
        if (cond.parameter < 0) return fail(v, "no parameter named '" + name + "'");
        const ParameterKind kind = c.parameters[size_t(cond.parameter)].kind;
        const bool numeric = kind == ParameterKind::Float || kind == ParameterKind::Int;
        // The form must suit the kind: "pace" alone is refused for a float, and so is "open > 1"
        // for a bool.
        if (compares != numeric)
            return fail(v, "'" + s + "': " +
                               (numeric ? "compare a number with >, <, == or !="
                                        : "a bool or trigger is tested by name, or by !name"));
        // A float that changes in small steps can pass a written number without ever being exactly
        // equal to it.
        if (kind == ParameterKind::Float &&
            (cond.test == ConditionTest::Equals || cond.test == ConditionTest::NotEquals))
            return fail(v, "'" + s + "': floats are compared with > or <");
        t.conditions.push_back(cond);
    }

    // Strips spaces and tabs only: for " 0.5" a is 1 and b is 3, so three characters remain. Blank
    // text needs the npos case, because substr would throw on that position.
    static std::string trim(const std::string& s) {
        const size_t a = s.find_first_not_of(" \t");
        const size_t b = s.find_last_not_of(" \t");
        return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
    }

    // Both refer to the caller's objects, so a reader must not outlive them.
    const std::string& shown_;
    ContentErrors& errors_;
};

}  // namespace

std::shared_ptr<AnimatorController> readAnimatorController(const Value& document, const std::string& name,
                                                           const std::string& shownFile, ContentErrors& errors) {
    const size_t before = errors.size();
    auto c = std::make_shared<AnimatorController>();
    c->name = name;
    ControllerReader(shownFile, errors).read(document, *c);
    // Compared with the count on entry because the list is shared between files: mistakes in an
    // earlier file do not reject this controller, but a single new one does.
    return errors.size() == before ? c : nullptr;
}

bool loadAnimatorControllers(const std::filesystem::path& folder, ContentErrors& errors) {
    // Animators hold their controller by shared_ptr, so they keep the old one alive and go on with
    // it until another is assigned.
    assets<AnimatorController>().clear();  // a reload replaces them
    const size_t before = errors.size();
    for (const auto& file : listFiles(folder / "animation", {".yaml"})) {
        const std::string shown = contentFileName(folder, file);
        auto doc = readYamlFile(file, shown, errors);
        if (!doc) continue;
        // The asset's name is the file name without its extension: "door.yaml" becomes "door". A
        // file with mistakes is not added, and after a reload its earlier version is not put back.
        if (auto c = readAnimatorController(*doc, file.stem().string(), shown, errors))
            assets<AnimatorController>().add(file.stem().string(), std::move(c));
    }
    // False if reading added any error, yet the controllers from the other files stay loaded.
    return errors.size() == before;
}

}  // namespace ka
