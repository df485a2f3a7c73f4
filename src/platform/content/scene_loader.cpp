/*
 * Loads a scene in two stages: the YAML is first read into object descriptions, and only then is
 * the scene cleared and filled from them. A file that cannot be read or has the wrong overall
 * shape therefore leaves the old scene as it was. Mistakes inside single descriptions are
 * collected, and building goes on despite them.
 */
#include "platform/content/scene_loader.h"

#include "platform/content/object_builder.h"
#include "platform/content/yaml_document.h"
#include "platform/storage/data_folder.h"

namespace ka {

namespace {

/// Instances in a scene copy the templates already loaded.
class LoadedTemplates final : public TemplateSource {
public:
    explicit LoadedTemplates(Scene& scene) : scene_(scene) {}
    Ref<Object> instanceSource(const Authored& name, const std::string& path, ContentErrors& errors) override {
        if (auto t = scene_.findTemplate(name.value.asString())) return t;
        errors.add({name.file, name.value.line, path, "instance", "no template named '" + name.value.asString() + "'"});
        return {};
    }
    Ref<Object> findTemplate(std::string_view name) const override { return scene_.findTemplate(name); }

private:
    Scene& scene_;
};

}  // namespace

bool loadScene(Scene& scene, std::string_view name, ContentErrors& errors, const std::filesystem::path& folder) {
    // The list may already hold mistakes from earlier loads, so success means that none were added
    // here.
    const size_t before = errors.size();
    const std::filesystem::path file = folder / "scenes" / (std::string(name) + ".yaml");
    const std::string shown = contentFileName(folder, file);
    if (!isPlainName(name)) {
        errors.add(shown, 0, "'" + std::string(name) + "' is no scene name");
        return false;
    }
    auto doc = readYamlFile(file, shown, errors);
    if (!doc) return false;
    if (!doc->isObject()) {
        errors.add(shown, doc->line, "expected a map with a list of objects");
        return false;
    }
    checkKeys(*doc, {"objects"}, shown, {}, errors);
    const Value* objects = doc->find("objects");
    // An `objects:` key left empty passes like a missing one.
    if (objects && !objects->isArray() && !objects->isNull()) {
        errors.add(shown, objects->line, "expected a list of objects");
        return false;
    }

    std::vector<ObjectDescription> descriptions;
    if (objects)
        for (const auto& o : objects->items()) {
            const Value* n = o.find("name");
            const Value* i = o.find("instance");
            // The label used in messages: the name, else the instance's template name, else "?".
            const std::string path = n && n->isString() ? n->asString() : i && i->isString() ? i->asString() : "?";
            descriptions.push_back(readObjectDescription(o, DescriptionPlace::SceneRoot, path, shown, errors));
        }

    scene.clear();
    scene.beginCreation();
    LoadedTemplates templates(scene);
    ObjectBuilder builder(scene, templates, ObjectBuilder::Scope::Scene, {}, errors);
    for (const auto& desc : descriptions) builder.createRoot(desc, effectiveName(desc));
    // Fields are read after the loop, when the objects further down the list have been created
    // too.
    builder.readFields();
    scene.endCreation();
    return errors.size() == before;
}

}  // namespace ka
