/*
 * Reads object descriptions from YAML values and merges one over another. DescriptionReader walks
 * a value and its children recursively, checks keys, names and structure, and stores each authored
 * value with its file; whether a position or field value makes sense is left to the code that
 * applies it. Reading reports mistakes and still returns what it could make out, so callers have
 * to look at the error list. mergeDescription changes the base in place, pairing components by
 * type and order and children by name.
 */
#include "platform/content/object_description.h"

#include "platform/content/yaml_document.h"

namespace ka {

namespace {

class DescriptionReader {
public:
    DescriptionReader(const std::string& file, ContentErrors& errors) : file_(file), errors_(errors) {}

    ObjectDescription read(const Value& v, DescriptionPlace place, const std::string& path) {
        ObjectDescription desc;
        desc.file = file_;
        desc.line = v.line;
        // Null passes as a description with nothing in it. A template root may be that bare; a
        // child is then reported for want of a name.
        if (!v.isObject() && !v.isNull()) {
            fail(v, path, {}, "expected an object description (a map)");
            return desc;
        }
        checkKeys(v,
                  {"name", "tag", "layer", "active", "position", "angle", "scale", "components", "children", "extends",
                   "instance"},
                  file_, path, errors_);
        readText(v, "instance", path, desc.instance);
        readText(v, "extends", path, desc.extends);
        if (const Value* name = v.find("name")) {
            if (place == DescriptionPlace::TemplateRoot) {
                fail(*name, path, "name", "a template is named by its key");
            } else if (!name->isString() || name->asString().empty()) {
                fail(*name, path, "name", "expected a name");
            } else {
                desc.name = name->asString();
            }
        }
        if (desc.extends && place != DescriptionPlace::TemplateRoot)
            fail(desc.extends->value, path, "extends", "only a template can extend another; use instance");
        if (desc.instance && place == DescriptionPlace::TemplateRoot)
            fail(desc.instance->value, path, "instance", "a template builds on another with extends");
        // An instance may go without a name, since effectiveName() falls back on its template's.
        if (desc.name.empty() && !desc.instance && place != DescriptionPlace::TemplateRoot)
            fail(v, path, "name", "an object needs a name");
        const std::pair<const char*, std::optional<Authored>*> pose[] = {
            {"tag", &desc.tag},           {"layer", &desc.layer}, {"active", &desc.active},
            {"position", &desc.position}, {"angle", &desc.angle}, {"scale", &desc.scale}};
        // Slots are filled whatever kind of value they get; ObjectBuilder reports a wrong one when
        // it applies it. Each value carries its own file, because after a merge one description
        // can hold values from several.
        for (auto [key, slot] : pose)
            if (const Value* x = v.find(key)) *slot = Authored{*x, file_};
        if (const Value* list = v.find("components")) readComponents(*list, path, desc);
        if (const Value* list = v.find("children")) readChildren(*list, path, desc);
        return desc;
    }

private:
    void readText(const Value& v, const char* key, const std::string& path, std::optional<Authored>& out) {
        const Value* x = v.find(key);
        if (!x) return;
        if (!x->isString() || x->asString().empty()) return fail(*x, path, key, "expected a template's name");
        out = Authored{*x, file_};
    }

    void readComponents(const Value& list, const std::string& path, ObjectDescription& desc) {
        if (list.isNull()) return;
        if (!list.isArray()) return fail(list, path, "components", "expected a list of single-key maps");
        for (const auto& entry : list.items()) {
            // One key per entry keeps the components in a list, so their order is known and a type
            // may appear more than once.
            if (!entry.isObject() || entry.size() != 1) {
                fail(entry, path, "components", "expected a map of one component type to its fields");
                continue;
            }
            const auto& [typeName, fields] = entry.members().front();
            ComponentDescription c;
            c.type = componentTypes().find(typeName);
            c.file = file_;
            c.line = entry.line;
            if (!c.type) {
                fail(entry, path, typeName, "unknown component type");
                continue;
            }
            if (!fields.isObject() && !fields.isNull()) {
                fail(fields, path, typeName, "expected a map of field names to values");
                continue;
            }
            for (const auto& [fieldName, value] : fields.members()) {
                // An unknown field costs only itself: the component and its other fields are kept.
                // An unknown type, above, drops the whole entry.
                if (!c.type->field(fieldName)) {
                    fail(value, path, typeName + "." + fieldName, "unknown field");
                    continue;
                }
                c.fields.emplace_back(fieldName, Authored{value, file_});
            }
            desc.components.push_back(std::move(c));
        }
    }

    void readChildren(const Value& list, const std::string& path, ObjectDescription& desc) {
        if (list.isNull()) return;
        if (!list.isArray()) return fail(list, path, "children", "expected a list of object descriptions");
        for (const auto& entry : list.items()) {
            // Used only in the path that messages show, so a child with neither name nor instance
            // appears as "Crate/?".
            std::string childName = "?";
            if (const Value* n = entry.find("name"); n && n->isString()) {
                childName = n->asString();
            } else if (const Value* i = entry.find("instance"); i && i->isString()) {
                childName = i->asString();
            }
            desc.children.push_back(read(entry, DescriptionPlace::Child, path + "/" + childName));
        }
    }

    void fail(const Value& at, const std::string& path, std::string field, std::string message) {
        errors_.add({file_, at.line, path, std::move(field), std::move(message)});
    }

    const std::string& file_;
    ContentErrors& errors_;
};

// A field of the same name is replaced whole and keeps its place in the base; new fields go to the
// end. readFields() later applies them in this order.
void mergeFields(ComponentDescription& base, const ComponentDescription& over) {
    for (const auto& [name, value] : over.fields) {
        bool replaced = false;
        for (auto& [baseName, baseValue] : base.fields)
            if (baseName == name) baseValue = value, replaced = true;
        if (!replaced) base.fields.emplace_back(name, value);
    }
}

void mergeComponents(std::vector<ComponentDescription>& base, const std::vector<ComponentDescription>& over) {
    const size_t baseCount = base.size();
    for (size_t i = 0; i < over.size(); ++i) {
        // This is the k-th component of its type in the override; it meets the k-th of that type in the base.
        size_t k = 0;
        for (size_t j = 0; j < i; ++j) k += over[j].type == over[i].type;
        ComponentDescription* target = nullptr;
        // The type test comes first so that k drops only on components of that type. Take the
        // second A of an override, k = 1, over a base of A, B, A: the first A lowers k to 0, B is
        // passed over and the last A is taken. An override with no counterpart left finds no
        // target and is appended.
        for (size_t j = 0; j < baseCount && !target; ++j)
            if (base[j].type == over[i].type && k-- == 0) target = &base[j];
        if (target) {
            mergeFields(*target, over[i]);
        } else {
            base.push_back(over[i]);
        }
    }
}

/// Two numbers (or one, for a scale) over three keep the base's depth, as they would on a built object.
Authored keepDepth(const Authored& base, const Authored& over) {
    const Value& b = base.value;
    const Value& o = over.value;
    // [1, 2] over [5, 6, 7] gives [1, 2, 7], and a scale of 2 over [1, 1, 3] gives [2, 2, 3]. If
    // the base has no depth, or the override brings its own, the override stands as written.
    if (!b.isArray() || b.size() != 3) return over;
    Value xy;
    if (o.isArray() && o.size() == 2) {
        xy = Value(Value::Array{o[0], o[1], b[2]});
    } else if (o.isNumber()) {
        xy = Value(Value::Array{o, o, b[2]});
    } else {
        return over;
    }
    // The combined value takes the override's line and file, so a later error points at the text
    // that was written there.
    xy.line = o.line;
    return {std::move(xy), over.file};
}

}  // namespace

std::string effectiveName(const ObjectDescription& desc) {
    if (desc.name.empty() && desc.instance) return desc.instance->value.asString();
    return desc.name;
}

ObjectDescription readObjectDescription(const Value& v, DescriptionPlace place, const std::string& path,
                                        const std::string& file, ContentErrors& errors) {
    return DescriptionReader(file, errors).read(v, place, path);
}

// The override wins wherever it says something, and what it leaves out stays as the base has it.
// The base's extends is not touched.
void mergeDescription(ObjectDescription& base, const ObjectDescription& over) {
    if (!over.name.empty()) base.name = over.name;
    if (over.instance) base.instance = over.instance;
    using Slot = std::optional<Authored>;
    const std::pair<Slot*, const Slot*> pose[] = {{&base.tag, &over.tag},       {&base.layer, &over.layer},
                                                  {&base.active, &over.active}, {&base.position, &over.position},
                                                  {&base.angle, &over.angle},   {&base.scale, &over.scale}};
    for (auto [slot, from] : pose)
        if (*from) *slot = *slot && (slot == &base.position || slot == &base.scale) ? keepDepth(**slot, **from) : *from;
    mergeComponents(base.components, over.components);
    const size_t baseChildren = base.children.size();
    std::vector<bool> matched(baseChildren, false);
    for (const auto& child : over.children) {
        bool merged = false;
        // Only children the base had at the start are candidates, and each takes one override at
        // most, so two overrides of one name meet two base children of that name in turn. A
        // nameless override is always appended.
        for (size_t j = 0; j < baseChildren && !merged && !child.name.empty(); ++j) {
            if (matched[j] || effectiveName(base.children[j]) != child.name) continue;
            matched[j] = merged = true;
            mergeDescription(base.children[j], child);
        }
        if (!merged) base.children.push_back(child);
    }
    // Only the description's own place moves to the override; values kept from the base still name
    // the file they were written in.
    base.file = over.file;
    base.line = over.line;
}

}  // namespace ka
