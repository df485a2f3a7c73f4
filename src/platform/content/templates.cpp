/*
 * Replaces the scene's templates with those parsed from a folder. Files are parsed in parallel,
 * then gathered in file order into one set, which creates an empty root for each template, merges
 * in what it extends and finally builds it. Building is recursive: the builder comes back to the
 * set for the source of an instance, and the set builds that template first if need be. A state on
 * each entry stops repeated work and exposes cycles.
 */
#include "platform/content/templates.h"

#include <map>

#include "platform/content/object_builder.h"
#include "platform/content/yaml_document.h"
#include "platform/core/parallel.h"
#include "platform/storage/files.h"

namespace ka {

namespace {

class TemplateSet final : public TemplateSource {
public:
    TemplateSet(Scene& scene, ContentErrors& errors) : scene_(scene), errors_(errors) {}

    void read(const std::optional<Value>& doc, const std::string& shownName) {
        if (!doc || doc->isNull()) return;
        if (!doc->isObject()) return errors_.add(shownName, doc->line, "expected a map of template names");
        for (const auto& [name, description] : doc->members()) {
            // The first definition of a name stays in force; later ones are reported and dropped.
            if (auto it = byName_.find(name); it != byName_.end()) {
                const Entry& first = entries_[it->second];
                errors_.add({shownName,
                             description.line,
                             name,
                             {},
                             "a template of this name is already defined at " + first.desc.file + ":" +
                                 std::to_string(first.desc.line)});
                continue;
            }
            byName_.emplace(name, entries_.size());
            entries_.push_back(
                {name, readObjectDescription(description, DescriptionPlace::TemplateRoot, name, shownName, errors_)});
        }
    }

    // Each pass needs the one before it finished for all entries. Roots come first so that
    // findTemplate can answer for a template not yet built, and flattening comes before construct,
    // which skips any entry that is not Flat.
    void build() {
        for (auto& e : entries_) e.root = scene_.createTemplate(e.name).ref();
        for (auto& e : entries_) flatten(e);
        for (auto& e : entries_) construct(e);
    }

    // Called by the builder while another template is being constructed. If A holds an instance of
    // B, A is Building when this constructs B and returns its finished root. If B in turn holds an
    // instance of A, A is found still Building and the cycle is reported instead of recursing
    // forever.
    Ref<Object> instanceSource(const Authored& name, const std::string& path, ContentErrors& errors) override {
        Entry* e = find(name.value.asString());
        if (!e) {
            errors.add(
                {name.file, name.value.line, path, "instance", "no template named '" + name.value.asString() + "'"});
            return {};
        }
        if (e->state == State::Building) {
            errors.add(
                {name.file, name.value.line, path, "instance", "template '" + e->name + "' would contain itself"});
            return {};
        }
        construct(*e);
        return e->root;
    }

    Ref<Object> findTemplate(std::string_view name) const override {
        auto it = byName_.find(name);
        return it == byName_.end() ? Ref<Object>() : entries_[it->second].root;
    }

private:
    // An entry only moves forward through these. Flattening and Building mark work in progress on
    // the call stack, so meeting one again means a cycle.
    enum class State { Read, Flattening, Flat, Building, Built };
    struct Entry {
        std::string name;
        ObjectDescription desc;  // as authored, then with what it extends merged in
        Ref<Object> root;
        State state = State::Read;
    };

    Entry* find(std::string_view name) {
        auto it = byName_.find(name);
        return it == byName_.end() ? nullptr : &entries_[it->second];
    }

    // Merges the base first, so chains resolve from the far end: with C extends B extends A, B has
    // taken in A before C copies B. After an unknown base or a cycle the entry keeps its own
    // description alone and still becomes Flat, so it is built anyway.
    void flatten(Entry& e) {
        if (e.state != State::Read) return;
        e.state = State::Flattening;
        if (const auto& extends = e.desc.extends) {
            Entry* base = find(extends->value.asString());
            if (!base) {
                errors_.add({extends->file, extends->value.line, e.name, "extends",
                             "no template named '" + extends->value.asString() + "'"});
            } else if (base->state == State::Flattening) {
                errors_.add({extends->file, extends->value.line, e.name, "extends",
                             "a cycle of extends through '" + base->name + "'"});
            } else {
                flatten(*base);
                ObjectDescription merged = base->desc;
                mergeDescription(merged, e.desc);
                // The base is already merged in, so the result must not name one any more.
                merged.extends.reset();
                e.desc = std::move(merged);
            }
        }
        e.state = State::Flat;
    }

    void construct(Entry& e) {
        if (e.state != State::Flat) return;  // built, being built, or never readable
        e.state = State::Building;
        if (Object* root = e.root.get()) {
            ObjectBuilder builder(scene_, *this, ObjectBuilder::Scope::Template, e.root, errors_);
            builder.build(*root, e.desc, e.name);
            builder.readFields();
        }
        e.state = State::Built;
    }

    Scene& scene_;
    ContentErrors& errors_;
    std::vector<Entry> entries_;  // in file order, so that builds are the same on every machine
    // Holds indices, since entries_ may move its elements while it grows. Pointers from find() are
    // used only once reading is over and the size is fixed.
    std::map<std::string, size_t, std::less<>> byName_;
};

}  // namespace

bool loadTemplates(Scene& scene, const std::filesystem::path& folder, const std::filesystem::path& contentRoot,
                   ContentErrors& errors) {
    const size_t before = errors.size();
    // Iterates over a copy of the list, so that destroying templates cannot disturb the loop.
    for (const auto& t : std::vector<Ref<Object>>(scene.templates()))
        if (Object* o = t.get()) o->destroy();
    scene.flushDestruction();

    // Parsing is most of the time and each file stands alone, so the files are parsed side by side; they are read into
    // the set in file order, with their mistakes, so that the result is the same however the work was shared out.
    struct Parsed {
        std::string shownName;
        ContentErrors errors;
        std::optional<Value> doc;
    };
    const std::vector<std::filesystem::path> files = listFiles(folder, {".yaml"}, true);
    std::vector<Parsed> parsed(files.size());
    // Each task writes only to its own element, so the tasks need no lock here.
    parallelFor(files.size(), [&](size_t i) {
        parsed[i].shownName = contentFileName(contentRoot, files[i]);
        parsed[i].doc = readYamlFile(files[i], parsed[i].shownName, parsed[i].errors);
    });
    TemplateSet set(scene, errors);
    for (const Parsed& p : parsed) {
        for (const ContentError& e : p.errors.list()) errors.add(e);
        set.read(p.doc, p.shownName);
    }
    set.build();
    return errors.size() == before;
}

}  // namespace ka
