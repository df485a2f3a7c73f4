#pragma once
// Loading content/ in its fixed order: layers.yaml, physics/materials.yaml, the asset stages (pictures, sounds, ... as
// each kind of asset is added), then templates/. Every stage reports its mistakes instead of stopping, so one load
// lists them all.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/content/content_errors.h"
#include "platform/content/content_folder.h"
#include "platform/scene/scene.h"

namespace ka {

/// Loads one kind of named asset from the content folder; false when it met a mistake (which it adds to the errors).
using AssetStage = std::function<bool(const std::filesystem::path& contentFolder, ContentErrors& errors)>;

/// Adds a stage that runs after materials and before templates, in the order added; a stage of the same name is
/// replaced, so adding is safe to repeat.
void addAssetStage(std::string name, AssetStage stage);
void removeAssetStage(std::string_view name);

/// Loads every kind of content and the scene's templates; false on any mistake.
bool loadContent(Scene& scene, ContentErrors& errors, const std::filesystem::path& folder = contentFolder());

}  // namespace ka
