/*
 * Holds the lookups in the component type registry and the conversions between Value and plain
 * field types. Readers return false after reporting through FieldContext::fail, and write to their
 * output only on success. Stored style writes vectors as keyed objects, other styles as plain
 * lists, and the vector readers accept both.
 */
#include "platform/scene/describe.h"

#include <cmath>

#include "platform/scene/scene.h"

namespace ka {

const char* entryName(Entry e) {
    // Indexed by the Entry value, so the order must follow the enum; the assertion below checks
    // only the count.
    static const char* names[] = {"awake",       "onEnable",   "onDisable",    "start",
                                  "update",      "lateUpdate", "step",         "contactBegin",
                                  "contactStay", "contactEnd", "triggerEnter", "triggerStay",
                                  "triggerExit", "jointBreak", "onDestroy",    "particleContact"};
    static_assert(sizeof(names) / sizeof(names[0]) == size_t(Entry::Count));
    return names[size_t(e)];
}

const FieldInfo* TypeInfo::field(std::string_view n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::method(std::string_view n) const {
    for (const auto& m : methods)
        if (m.name == n) return &m;
    return nullptr;
}

// Numbers start at 0 and are not reused, so a type that takes over a name still gets an id of its
// own.
int nextComponentTypeId() {
    static int next = 0;
    return next++;
}

const TypeInfo* ComponentTypes::find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second.get();
}

std::vector<const TypeInfo*> ComponentTypes::all() const {
    std::vector<const TypeInfo*> out;
    // Runs in name order, since types_ is a sorted map. Types whose name was taken over sit in
    // replaced_ and are not listed.
    for (const auto& [name, info] : types_) out.push_back(info.get());
    return out;
}

ComponentTypes& componentTypes() {
    // Built on first call, so registration doesn't depend on the initialisation order of globals.
    static ComponentTypes instance;
    return instance;
}

// ---- field context -------------------------------------------------------------------------------------------------

Ref<Object> FieldContext::resolveObject(const Value&) {
    // Reports an error besides returning an empty reference, so the caller can tell this from a
    // reference that is meant to be empty.
    fail("references cannot be resolved here");
    return {};
}

Ref<Object> FieldContext::resolveTemplate(const Value& v) {
    if (v.isString())
        if (Scene* s = Scene::current())
            if (auto t = s->findTemplate(v.asString())) return t;
    fail("no template named '" + v.asString() + "'");
    return {};
}

void FieldContext::fail(std::string message) {
    // Prefixes the path of the field being read: a bad x inside a record field named "area"
    // reports "area.x: expected a number".
    errors_.push_back(fieldPath.empty() ? std::move(message) : fieldPath + ": " + message);
}

// ---- scalar and vector traits ---------------------------------------------------------------------------------------

bool FieldTraits<float>::read(float& out, const Value& v, FieldContext& ctx) {
    if (!v.isNumber()) {
        ctx.fail("expected a number");
        return false;
    }
    const double d = v.asDouble();
    // Checked as a double, before narrowing: 1e39 is finite here but doesn't fit a float.
    if (!std::isfinite(d) || std::fabs(d) > 3.4e38) {
        ctx.fail("number is not finite");
        return false;
    }
    out = float(d);
    return true;
}

namespace {
// Reads n floats from a list or a keyed object. A failure midway leaves earlier elements of `out`
// already changed, so callers pass a scratch array and assign their result only on success.
bool readComponents(float* out, int n, const Value& v, FieldContext& ctx, const char* const* keys) {
    if (v.isArray()) {
        // Four components also accept three numbers: [0.2, 0.4, 0.6] becomes (0.2, 0.4, 0.6, 1),
        // an opaque colour.
        if (v.size() != size_t(n) && !(n == 4 && v.size() == 3)) {
            ctx.fail("expected " + std::to_string(n) + " numbers");
            return false;
        }
        for (size_t i = 0; i < v.size(); ++i)
            if (!FieldTraits<float>::read(out[i], v[i], ctx)) return false;
        if (n == 4 && v.size() == 3) out[3] = 1.0f;
        return true;
    }
    if (v.isObject()) {
        // Absent keys keep what `out` held: {"y": 3} read over (1, 2) gives (1, 3). Unknown keys
        // are ignored.
        for (int i = 0; i < n; ++i)
            if (const Value* c = v.find(keys[i]))
                if (!FieldTraits<float>::read(out[i], *c, ctx)) return false;
        return true;
    }
    ctx.fail("expected a list of numbers");
    return false;
}
const char* const kXyzw[] = {"x", "y", "z", "w"};
const char* const kRgba[] = {"r", "g", "b", "a"};
}  // namespace

Value FieldTraits<glm::vec2>::write(const glm::vec2& v, WriteStyle style) {
    if (style == WriteStyle::Stored) {
        Value o = Value::object();
        o.set("x", v.x);
        o.set("y", v.y);
        return o;
    }
    return Value(Value::Array{Value(v.x), Value(v.y)});
}
bool FieldTraits<glm::vec2>::read(glm::vec2& out, const Value& v, FieldContext& ctx) {
    // Starts from the current value so that a partial object changes only the components it names.
    float c[2] = {out.x, out.y};
    if (!readComponents(c, 2, v, ctx, kXyzw)) return false;
    out = {c[0], c[1]};
    return true;
}

Value FieldTraits<glm::vec3>::write(const glm::vec3& v, WriteStyle style) {
    if (style == WriteStyle::Stored) {
        Value o = Value::object();
        o.set("x", v.x);
        o.set("y", v.y);
        o.set("z", v.z);
        return o;
    }
    return Value(Value::Array{Value(v.x), Value(v.y), Value(v.z)});
}
bool FieldTraits<glm::vec3>::read(glm::vec3& out, const Value& v, FieldContext& ctx) {
    float c[3] = {out.x, out.y, out.z};
    // A two-number list sets x and y and keeps z, so [4, 5] over (1, 2, 3) gives (4, 5, 3).
    if (v.isArray() && v.size() == 2) {
        if (!readComponents(c, 2, v, ctx, kXyzw)) return false;
        out = {c[0], c[1], out.z};
        return true;
    }
    if (!readComponents(c, 3, v, ctx, kXyzw)) return false;
    out = {c[0], c[1], c[2]};
    return true;
}

Value FieldTraits<glm::vec4>::write(const glm::vec4& v, WriteStyle style) {
    if (style == WriteStyle::Stored) {
        Value o = Value::object();
        o.set("r", v.x);
        o.set("g", v.y);
        o.set("b", v.z);
        o.set("a", v.w);
        return o;
    }
    return Value(Value::Array{Value(v.x), Value(v.y), Value(v.z), Value(v.w)});
}
bool FieldTraits<glm::vec4>::read(glm::vec4& out, const Value& v, FieldContext& ctx) {
    float c[4] = {out.x, out.y, out.z, out.w};
    // One colour key is enough to choose r, g, b, a; any x, y, z or w beside it is then ignored.
    // Lists go by position and use neither set of names.
    const bool rgba = v.isObject() && (v.find("r") || v.find("g") || v.find("b") || v.find("a"));
    if (!readComponents(c, 4, v, ctx, rgba ? kRgba : kXyzw)) return false;
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

// Stored style writes instanceID 0 whatever the reference holds. Otherwise the object's id is
// written, or a default Value if it no longer resolves.
Value writeObjectRef(const Ref<Object>& r, WriteStyle style) {
    if (style == WriteStyle::Stored) {
        Value o = Value::object();
        o.set("instanceID", 0);
        return o;
    }
    if (Object* o = r.get()) return Value(o->id());
    return Value();
}

Value FieldTraits<Template>::write(const Template& t, WriteStyle style) {
    // The template's own reference isn't needed, because the stored form is the same for all
    // references.
    if (style == WriteStyle::Stored) return writeObjectRef({}, style);
    if (Object* o = t.object.get()) return Value(o->name);
    return Value();
}

bool FieldTraits<Template>::read(Template& out, const Value& v, FieldContext& ctx) {
    // Null is a valid value that clears the template, so it succeeds without a lookup.
    if (v.isNull()) return out = {}, true;
    auto r = ctx.resolveTemplate(v);
    // An unresolved name leaves the previous template in place.
    if (!r) return false;
    out.object = r;
    return true;
}

}  // namespace ka
