/*
 * Converts between map numbers and names through one table, and reads an authored map given as
 * either.
 */
#include "control/debug_map.h"

#include <array>

namespace ka {

namespace {

// Indexed by the enum's number, so the order must match DebugMap.
constexpr std::array<std::string_view, 7> names = {"Blade",  "Default", "Flatgrass", "Mountain",
                                                   "Stairs", "Tiny",    "Water"};

}  // namespace

std::string_view debugMapName(DebugMap map) {
    // A negative number becomes a huge index here and fails the range check too.
    const auto index = size_t(map);
    return index < names.size() ? names[index] : std::string_view();
}

std::optional<DebugMap> debugMapNamed(std::string_view name) {
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return DebugMap(i);
    return std::nullopt;
}

// On failure `out` keeps its value: 2 gives Flatgrass, while 7 or 2.5 is reported as an error.
bool FieldTraits<DebugMap>::read(DebugMap& out, const Value& v, FieldContext& ctx) {
    if (v.isString()) {
        if (auto map = debugMapNamed(v.asString())) return out = *map, true;
        ctx.fail("no map named '" + v.asString() + "'");
        return false;
    }
    if (v.isInt() && v.asInt() >= 0 && v.asInt() < int64_t(names.size())) return out = DebugMap(v.asInt()), true;
    ctx.fail("expected a map name (Blade, Default, Flatgrass, Mountain, Stairs, Tiny, Water)");
    return false;
}

}  // namespace ka
