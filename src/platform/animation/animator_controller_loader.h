#pragma once
// Reading animator controllers from content/animation/<name>.yaml. Every name is checked as it is read: parameters
// in conditions, states in transitions, component types and their fields in tracks. Only the paths to objects wait
// for run time, since the subtree is only known there.
//
//     parameters: {open: bool, pace: {type: float, initial: 1}, slam: trigger}
//     clips:
//       Swing:
//         length: 0.5
//         loop: true
//         tracks:
//           - {path: Leaf, field: angle, interpolation: smooth, keys: [[0, 0], [0.5, 90]]}
//           - {path: Leaf, component: SpriteRenderer, field: color.a, keys: [[0, 1], [0.5, 0.5]]}
//         events: [{time: 0.25, method: Creak}, {time: 0.5, method: Knock, argument: 2}]
//     states: [{name: Shut}, {name: Swinging, clip: Swing, speedParameter: pace}]
//     transitions:
//       - {from: Shut, to: Swinging, when: [open], duration: 0.2}
//       - {from: any, to: Shut, when: [slam]}
//       - {from: Swinging, to: Shut, when: ["!open", "pace < 0.5"], exitTime: 1}
#include <filesystem>
#include <memory>
#include <string>

#include "platform/animation/animator_controller.h"
#include "platform/content/content_errors.h"

namespace ka {

/// A controller from its parsed document; nullptr (with the mistakes added) when it has any.
std::shared_ptr<AnimatorController> readAnimatorController(const Value& document, const std::string& name,
                                                           const std::string& shownFile, ContentErrors& errors);

/// Every controller in the content folder's animation/ folder, named by file, into the asset library.
bool loadAnimatorControllers(const std::filesystem::path& contentFolder, ContentErrors& errors);

}  // namespace ka
