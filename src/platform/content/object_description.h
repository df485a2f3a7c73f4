#pragma once
// An object description as authored in a template or a scene, checked for shape and names but not yet built:
//
//     Crate:
//       tag: Wood
//       layer: Floating            # a number or a layer's name
//       position: [0, 1]           # or [x, y, z]; angle in degrees; scale a number, [x, y] or [x, y, z]
//       components:                # a list, because an object may carry two of one type
//         - BoxCollider: {size: [0.6, 0.6], material: "DL Wood"}
//       children:
//         - name: Lid
//         - instance: Nail         # a copy of another template, with optional name, pose and overrides
//
// A template root may `extends: Other`: it starts from the other and overrides it (see mergeDescription).
#include <optional>
#include <string>
#include <vector>

#include "platform/content/content_errors.h"
#include "platform/core/value.h"
#include "platform/scene/describe.h"

namespace ka {

/// A value together with the file it was written in (after extending, one object gathers values from several files).
struct Authored {
    Value value;
    std::string file;
};

struct ComponentDescription {
    const TypeInfo* type = nullptr;
    std::vector<std::pair<std::string, Authored>> fields;  // in authored order
    std::string file;
    int line = 0;
};

struct ObjectDescription {
    std::string name;  // empty for an instance that keeps its template's name
    std::optional<Authored> instance, extends;
    std::optional<Authored> tag, layer, active, position, angle, scale;
    std::vector<ComponentDescription> components;
    std::vector<ObjectDescription> children;
    std::string file;
    int line = 0;
};

enum class DescriptionPlace {
    TemplateRoot,  // named by its key; may extend another template
    Child,         // needs a name unless it is an instance
    SceneRoot,     // like a child
};

/// Checks and reads a description; mistakes are reported with the object's path, and what can be read is kept.
ObjectDescription readObjectDescription(const Value& v, DescriptionPlace place, const std::string& path,
                                        const std::string& file, ContentErrors& errors);

/// The name the built object will have: its own, or for an unnamed instance its template's.
std::string effectiveName(const ObjectDescription& desc);

/// Applies `over` onto `base`: values it gives replace the base's; the k-th component of a type overrides the fields
/// of the k-th of that type in the base (extra ones are appended); children matched by name are merged the same way,
/// the others appended. A child of `over` must be named to meet one of the base's.
void mergeDescription(ObjectDescription& base, const ObjectDescription& over);

}  // namespace ka
