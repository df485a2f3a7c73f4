#pragma once
// The drawing materials of content/render/materials.yaml: a name, the program that draws it and its named float
// parameters. Objects take instances of them.
#include <filesystem>

#include "platform/content/content_errors.h"

namespace ka {

bool loadRenderMaterials(const std::filesystem::path& contentFolder, ContentErrors& errors);

}  // namespace ka
