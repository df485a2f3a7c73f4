#pragma once
// Physics materials from content/physics/materials.yaml, a list in their stored order:
//
//     - {name: "DL Wood", friction: 0.5, bounciness: 0.1}
//
// The first two characters of a name are the material code and the sound letter; game code reads them.
#include <filesystem>
#include <string>

#include "platform/content/content_errors.h"

namespace ka {

/// Replaces assets<PhysicsMaterial>() with the file's materials; false when it held a mistake.
bool loadMaterials(const std::filesystem::path& file, const std::string& shownName, ContentErrors& errors);

}  // namespace ka
