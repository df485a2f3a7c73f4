/*
 * Reads the material list and fills the Material assets from it. Mistakes in an entry are
 * collected in the error list while loading goes on, so one run can report several. An entry
 * without a usable name is skipped, whereas one with a bad parameter is still registered.
 */
#include "platform/render/material_assets.h"

#include "platform/content/assets.h"
#include "platform/content/yaml_document.h"
#include "platform/render/material.h"

namespace ka {

bool loadRenderMaterials(const std::filesystem::path& folder, ContentErrors& errors) {
    const std::filesystem::path file = folder / "render" / "materials.yaml";
    const std::string shown = contentFileName(folder, file);
    // The list may already hold errors from elsewhere, so success is judged by whether it grew.
    const size_t before = errors.size();
    // This comes before reading, so a file that fails to load leaves no materials, not the earlier
    // ones.
    assets<Material>().clear();  // a reload replaces them
    auto doc = readYamlFile(file, shown, errors);
    if (!doc) return false;
    if (!doc->isArray()) {
        errors.add(shown, doc->line, "expected a list of materials");
        return false;
    }
    for (const Value& item : doc->items()) {
        if (!item.isObject() ||
            !checkKeys(item, {"name", "shader", "floats", "colors", "vectors", "vertexFloats"}, shown, "", errors))
            continue;
        const Value* name = item.find("name");
        if (!name || !name->isString() || name->asString().empty()) {
            errors.add(shown, item.line, "a material needs a name");
            continue;
        }
        // The first of two equal names wins.
        if (assets<Material>().find(name->asString())) {  // twice in the file
            errors.add(shown, item.line, "a second material named '" + name->asString() + "'");
            continue;
        }
        auto m = std::make_shared<Material>();
        if (const Value* shader = item.find("shader")) m->shader = shader->asString();
        if (const Value* floats = item.find("floats")) {
            for (const auto& [key, v] : floats->members()) {
                if (!v.isNumber()) {
                    errors.add(shown, v.line, "material parameter '" + key + "' must be a number");
                    // The parameter stays unset, so getFloat() returns its caller's fallback.
                    continue;
                }
                m->setFloat(key, v.asFloat());
            }
        }
        if (const Value* colors = item.find("colors")) {
            for (const auto& [key, v] : colors->members()) {
                // Starting from opaque white gives a list of three an alpha of 1: [1, 0.5, 0]
                // becomes (1, 0.5, 0, 1). A list of the wrong shape is reported and stored as
                // white.
                glm::vec4 c(1);
                const bool ok = v.isArray() && (v.items().size() == 3 || v.items().size() == 4);
                for (size_t i = 0; ok && i < v.items().size(); ++i) c[int(i)] = v.items()[i].asFloat();
                if (!ok) errors.add(shown, v.line, "material colour '" + key + "' must be a list of 3 or 4 numbers");
                m->setColor(key, c);
            }
        }
        if (const Value* vectors = item.find("vectors")) {
            for (const auto& [key, v] : vectors->members()) {
                // Components that are not listed stay 0: [2, 3] becomes (2, 3, 0, 0).
                glm::vec4 c(0);
                const bool ok = v.isArray() && !v.items().empty() && v.items().size() <= 4;
                for (size_t i = 0; ok && i < v.items().size(); ++i) c[int(i)] = v.items()[i].asFloat();
                if (!ok) errors.add(shown, v.line, "material vector '" + key + "' must be a list of 1 to 4 numbers");
                m->setVector(key, c);
            }
        }
        if (const Value* names = item.find("vertexFloats")) {
            if (!names->isArray() || names->items().size() > 4) {
                errors.add(shown, names->line, "vertexFloats must be a list of at most 4 parameter names");
            } else {
                // A valid list replaces all four default names, even when it is shorter. Without
                // the key, or with a list that is too long, the defaults stay.
                m->vertexFloats = {};
                for (size_t i = 0; i < names->items().size(); ++i) m->vertexFloats[i] = names->items()[i].asString();
            }
        }
        assets<Material>().add(name->asString(), m);
    }
    // False does not mean that nothing was loaded: the materials added above stay registered.
    return errors.size() == before;
}

}  // namespace ka
