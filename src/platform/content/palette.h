#pragma once
// The shared colours that every picture is drawn with.
//
// Colours come in families, one per material, each a few shades from its tinted outline to its highlight, and are
// named "family.shade" (wood.light, metal.outline). Pictures name the colours they use, so that retinting a material
// here retints everything made of it, and a name that is not here is an error rather than a guess.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/render/image.h"

namespace ka {

class Palette {
public:
    /// Reads a palette file: a map of families, each a map of shade names to "#rrggbb" or "#rrggbbaa".
    static std::optional<Palette> load(const std::filesystem::path& file, std::string* error);
    static std::optional<Palette> parse(std::string_view text, const std::filesystem::path& file, std::string* error);

    void add(const std::string& name, Rgba8 colour) { colours_[name] = colour; }
    const Rgba8* find(std::string_view name) const;
    bool empty() const { return colours_.empty(); }

    /// Why `name` is not found, as a sentence naming what the family does hold.
    std::string explainMissing(std::string_view name) const;

private:
    std::map<std::string, Rgba8, std::less<>> colours_;
};

}  // namespace ka
