/*
 * Turns YAML colour families into one map from "family.shade" to an Rgba8 and looks names up in
 * it. load reads the file and passes its text to parse, which has readFamilies fill a new Palette
 * entry by entry. The first mistake is thrown, and parse turns it into a message and an empty
 * result, so a half-filled palette is not returned.
 */
#include "platform/content/palette.h"

#include <cctype>

#include "platform/content/read_file.h"
#include "platform/content/yaml_fields.h"

namespace ka {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Each pair of digits fills one channel: in "#a0522d80" the pair at index 1 goes to channel 0 and
// the pair at index 7 to channel 3. With six digits the alpha keeps its preset 255.
Rgba8 readColour(const YAML::Node& node, const std::string& name) {
    const std::string text = readString(node, name);
    if ((text.size() == 7 || text.size() == 9) && text[0] == '#') {
        uint8_t channels[4] = {0, 0, 0, 255};
        bool digits = true;
        for (size_t i = 1; digits && i + 1 < text.size(); i += 2) {
            const int high = hexDigit(text[i]);
            const int low = hexDigit(text[i + 1]);
            digits = high >= 0 && low >= 0;
            channels[i / 2] = uint8_t(high * 16 + low);
        }
        if (digits) return {channels[0], channels[1], channels[2], channels[3]};
    }
    throw AuthoringError(lineOf(node),
                         name + " should be a colour such as \"#a0522d\" or \"#a0522d80\", not '" + text + "'");
}

// A dot is refused, so a joined "family.shade" splits in one way only. The cast matters because
// isalnum is undefined for negative char values.
bool isName(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')) return false;
    }
    return true;
}

void readFamilies(const YAML::Node& root, Palette& palette) {
    if (!root.IsMap()) throw AuthoringError(lineOf(root), "a palette should be a map of colour families");
    for (const auto& family : root) {
        const std::string familyName = family.first.Scalar();
        if (!isName(familyName))
            throw AuthoringError(lineOf(family.first), "'" + familyName + "' is not a family name");
        if (!family.second.IsMap()) {
            throw AuthoringError(lineOf(family.second),
                                 "family '" + familyName + "' should map shade names to colours");
        }
        for (const auto& shade : family.second) {
            const std::string shadeName = shade.first.Scalar();
            if (!isName(shadeName))
                throw AuthoringError(lineOf(shade.first), "'" + shadeName + "' is not a shade name");
            const std::string name = familyName + "." + shadeName;
            // add would overwrite an earlier entry, so a repeated name has to be caught before it.
            if (palette.find(name)) throw AuthoringError(lineOf(shade.first), "'" + name + "' is given twice");
            palette.add(name, readColour(shade.second, name));
        }
    }
}

}  // namespace

const Rgba8* Palette::find(std::string_view name) const {
    const auto found = colours_.find(name);
    return found == colours_.end() ? nullptr : &found->second;
}

std::string Palette::explainMissing(std::string_view name) const {
    const size_t dot = name.find('.');
    if (dot == std::string_view::npos) return "'" + std::string(name) + "' should be a family.shade colour name";
    // The dot stays in the prefix so that "wood." does not match a family called "woodland". Keys
    // are sorted, so one family's shades lie side by side from lower_bound on.
    const std::string family(name.substr(0, dot + 1));
    std::string shades;
    for (auto it = colours_.lower_bound(family); it != colours_.end() && it->first.starts_with(family); ++it) {
        shades += (shades.empty() ? "" : ", ") + it->first.substr(family.size());
    }
    if (shades.empty()) return "the palette has no colour family '" + family.substr(0, dot) + "'";
    return "the palette has no colour '" + std::string(name) + "' (" + family.substr(0, dot) + " has " + shades + ")";
}

std::optional<Palette> Palette::parse(std::string_view text, const std::filesystem::path& file, std::string* error) {
    try {
        Palette palette;
        readFamilies(YAML::Load(std::string(text)), palette);
        // An empty map passes readFamilies without a complaint and is refused here.
        if (palette.empty()) throw AuthoringError(0, "the palette holds no colours");
        return palette;
    } catch (const AuthoringError& e) {
        if (error) *error = e.describe(file);
    } catch (const YAML::Exception& e) {
        // yaml-cpp counts lines from zero, people from one.
        if (error) *error = AuthoringError(e.mark.line + 1, e.msg).describe(file);
    }
    return std::nullopt;
}

std::optional<Palette> Palette::load(const std::filesystem::path& file, std::string* error) {
    const std::optional<std::string> text = readTextFile(file);
    if (!text) {
        if (error) *error = file.generic_string() + ": cannot be read";
        return std::nullopt;
    }
    return parse(*text, file, error);
}

}  // namespace ka
