/*
 * Runs the content loaders in a fixed sequence over one shared error list, with a process-wide
 * list of named stages in the middle that other code can extend.
 */
#include "platform/content/content_loader.h"

#include <vector>

#include "platform/content/layers.h"
#include "platform/content/materials.h"
#include "platform/content/templates.h"

namespace ka {

namespace {

std::vector<std::pair<std::string, AssetStage>>& stages() {
    static std::vector<std::pair<std::string, AssetStage>> list;
    return list;
}

}  // namespace

void addAssetStage(std::string name, AssetStage stage) {
    // Replacing in place keeps the stage's original position in the running order.
    for (auto& [existing, fn] : stages())
        if (existing == name) return void(fn = std::move(stage));
    stages().emplace_back(std::move(name), std::move(stage));
}

void removeAssetStage(std::string_view name) {
    std::erase_if(stages(), [&](const auto& s) { return s.first == name; });
}

bool loadContent(Scene& scene, ContentErrors& errors, const std::filesystem::path& folder) {
    // The list may already hold earlier mistakes, so success means that this load added none.
    const size_t before = errors.size();
    const auto layers = folder / "layers.yaml";
    loadLayers(layers, contentFileName(folder, layers), layerTable(), layerMatrix(), errors);
    const auto materials = folder / "physics" / "materials.yaml";
    loadMaterials(materials, contentFileName(folder, materials), errors);
    // The stage's own result is ignored: a failure counts when it is added to errors. A stage must
    // not add or remove stages, since that would disturb this loop.
    for (const auto& [name, stage] : stages()) stage(folder, errors);
    loadTemplates(scene, folder / "templates", folder, errors);
    return errors.size() == before;
}

}  // namespace ka
