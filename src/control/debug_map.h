#pragma once
// The maps by number, as the playground's fallback choice is authored.
#include <optional>
#include <string>
#include <string_view>

#include "platform/scene/field_traits.h"

namespace ka {

/// The maps the playground knows by name; the numbers are part of the authored data.
enum class DebugMap { Blade = 0, Default = 1, Flatgrass = 2, Mountain = 3, Stairs = 4, Tiny = 5, Water = 6 };

/// "Blade", "Default", ... ; "" for a number outside the list.
std::string_view debugMapName(DebugMap map);
std::optional<DebugMap> debugMapNamed(std::string_view name);

/// Authored by name ("Flatgrass") or by number; written as the number.
template <>
struct FieldTraits<DebugMap> {
    static Value write(const DebugMap& v, WriteStyle) { return Value(int64_t(v)); }
    static bool read(DebugMap& out, const Value& v, FieldContext& ctx);
};

}  // namespace ka
