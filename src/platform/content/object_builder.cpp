/*
 * Turns object descriptions into live objects, for a scene or a template. build() applies pose,
 * components and children in turn and recurses through createChild, while component fields are
 * only queued in pending_. readFields() then works through that queue, so it has to run after
 * every object that a field may refer to has been made. The queue points into the descriptions
 * instead of copying them, so they must not move or change until it is emptied.
 */
#include "platform/content/object_builder.h"

#include "platform/content/content_references.h"
#include "platform/content/layers.h"

namespace ka {

namespace {

/// Collects the messages of one value read through FieldTraits.
struct QuietContext : FieldContext {};

/// "BoxCollider.size: expected 2 numbers" into its field and its message.
std::pair<std::string, std::string> splitFieldError(const std::string& text) {
    // Splits at the first ": ", so the message itself may hold more of them; text without one
    // becomes a message with no field.
    const size_t colon = text.find(": ");
    if (colon == std::string::npos) return {{}, text};
    return {text.substr(0, colon), text.substr(colon + 2)};
}

}  // namespace

ObjectBuilder::ObjectBuilder(Scene& scene, TemplateSource& templates, Scope scope, Ref<Object> root,
                             ContentErrors& errors)
    : scene_(scene), templates_(templates), scope_(scope), root_(root), errors_(errors) {}

void ObjectBuilder::build(Object& target, const ObjectDescription& desc, const std::string& path) {
    applyPose(target, desc, path);
    applyComponents(target, desc, path);
    applyChildren(target, desc, path);
}

Object* ObjectBuilder::createRoot(const ObjectDescription& desc, const std::string& path) {
    return createChild(nullptr, desc, path);
}

// A null parent makes a scene root. An instance is first copied from its template and then goes
// through build() like a plain object, so the description's entries override the copy. Without a
// source nothing is made, and the description's components and children are passed over too.
Object* ObjectBuilder::createChild(Object* parent, const ObjectDescription& desc, const std::string& path) {
    const Ref<Object> parentRef = parent ? parent->ref() : Ref<Object>();
    Object* made = nullptr;
    if (desc.instance) {
        const Ref<Object> source = templates_.instanceSource(*desc.instance, path, errors_);
        if (!source) return nullptr;
        made = &scene_.instantiate(*source, parentRef);
        made->name = effectiveName(desc);  // not "(Clone)": authored objects are named as written
    } else {
        made = &scene_.create(desc.name, parentRef);
    }
    build(*made, desc, path);
    return made;
}

void ObjectBuilder::applyPose(Object& target, const ObjectDescription& desc, const std::string& path) {
    auto report = [&](const Authored& a, const char* field, const std::string& message) {
        errors_.add({a.file, a.value.line, path, field, message});
    };
    auto read = [&](const Authored& a, const char* field, auto& out) {
        QuietContext ctx;
        const bool ok = FieldTraits<std::decay_t<decltype(out)>>::read(out, a.value, ctx);
        if (!ok) report(a, field, ctx.errors().empty() ? "bad value" : ctx.errors().front());
        return ok;
    };
    if (desc.tag) {
        std::string tag;
        if (read(*desc.tag, "tag", tag)) target.tag = tag;
    }
    if (desc.layer) {
        std::string error;
        if (auto layer = layerTable().read(desc.layer->value, &error)) {
            target.setLayer(*layer);
        } else {
            report(*desc.layer, "layer", error);
        }
    }
    if (desc.active) {
        bool active = true;
        if (read(*desc.active, "active", active)) target.setActive(active);
    }
    // Starts from the present pose, so parts the description leaves out keep the values the object
    // already has. A single number scales x and y only: 2 on (1, 1, 3) gives (2, 2, 3).
    Pose pose = target.localPose();
    if (desc.position) read(*desc.position, "position", pose.position);
    if (desc.angle) read(*desc.angle, "angle", pose.angle);
    if (desc.scale) {
        if (desc.scale->value.isNumber()) {
            float s = 1;
            if (read(*desc.scale, "scale", s)) pose.scale = glm::vec3(s, s, pose.scale.z);
        } else {
            read(*desc.scale, "scale", pose.scale);
        }
    }
    if (desc.position || desc.angle || desc.scale) target.setLocalPose(pose);
}

void ObjectBuilder::applyComponents(Object& target, const ObjectDescription& desc, const std::string& path) {
    // The k-th description of a type meets the k-th component of that type the object already has (an instance's).
    std::vector<Component*> existing;
    // Listed before anything is added, so later descriptions match only components the object came
    // with. If it has one BoxCollider and two are described, the first description reuses it and
    // the second adds another.
    for (const auto& c : target.components()) existing.push_back(c.get());
    std::vector<bool> used(existing.size(), false);
    for (const auto& c : desc.components) {
        Component* match = nullptr;
        for (size_t i = 0; i < existing.size() && !match; ++i)
            if (!used[i] && &existing[i]->type() == c.type) used[i] = true, match = existing[i];
        if (!match) match = &target.add(*c.type);
        pending_.push_back({match->ref(), &c, path});
    }
}

void ObjectBuilder::applyChildren(Object& target, const ObjectDescription& desc, const std::string& path) {
    // Children an instance brought along are overridden by name; the rest are new.
    const std::vector<Object*> existing = target.childPtrs();
    // Keeps two described children of one name from landing on the same object. A child that is
    // itself an instance skips the search and is always created.
    std::vector<bool> used(existing.size(), false);
    for (const auto& child : desc.children) {
        const std::string childPath = path + "/" + effectiveName(child);
        Object* match = nullptr;
        for (size_t i = 0; i < existing.size() && !match && !child.instance; ++i)
            if (!used[i] && existing[i]->name == child.name) used[i] = true, match = existing[i];
        if (match) {
            build(*match, child, childPath);
        } else {
            createChild(&target, child, childPath);
        }
    }
}

void ObjectBuilder::readFields() {
    ContentFieldContext ctx([this](std::string_view name) { return templates_.findTemplate(name); },
                            scope_ == Scope::Scene ? &scene_ : nullptr);
    for (const auto& p : pending_) {
        Component* c = p.component.get();
        if (!c) continue;
        // In a scene, text references resolve under the root of the component's own object, which
        // can change from one entry to the next; a template has one root throughout.
        ctx.setScope(scope_ == Scope::Scene ? c->object().root() : root_);
        void* self = c->type().self(c);
        for (const auto& [name, authored] : p.desc->fields) {
            const FieldInfo* field = c->type().field(name);
            if (!field) continue;  // reported when the description was read
            // ctx gathers errors across all fields, so the count before the read picks out those
            // this field adds.
            const size_t before = ctx.errors().size();
            ctx.fieldPath = c->type().name;
            field->read(self, authored.value, ctx);
            for (size_t i = before; i < ctx.errors().size(); ++i) {
                auto [fieldName, message] = splitFieldError(ctx.errors()[i]);
                errors_.add({authored.file, authored.value.line ? authored.value.line : p.desc->line, p.path, fieldName,
                             message});
            }
        }
    }
    pending_.clear();
}

}  // namespace ka
