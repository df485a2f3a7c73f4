#pragma once
// Templates: every content/templates/**/*.yaml maps template names to object descriptions. Each becomes a dormant
// template object of the scene, which never runs code, survives scene loads and is only ever copied.
//
// Every template root exists before any is built, so Template fields may name any template in any file. A template
// that extends another starts from its description; one that holds an instance of another is built after it. Two
// templates of one name, an unknown template and a cycle of either kind are mistakes.
#include <filesystem>

#include "platform/content/content_errors.h"
#include "platform/scene/scene.h"

namespace ka {

/// Replaces the scene's templates with those under `folder` (the templates folder itself); false on any mistake.
bool loadTemplates(Scene& scene, const std::filesystem::path& folder, const std::filesystem::path& contentRoot,
                   ContentErrors& errors);

}  // namespace ka
