/*
 * Bakes a picture's YAML text into pixels, a pivot and a scale, and lets a PNG of the same stem
 * replace the pixels. loadPicture looks for both files, sends the recipe text through parsePicture
 * to bake, and then applies the PNG with replacePixels. bake draws on a Canvas, either from a
 * character grid or through drawRecipe, and takes the image out when done. Mistakes in the YAML
 * travel as exceptions up to parsePicture, which turns them into an error text and an empty
 * result.
 */
#include "platform/content/picture.h"

#include <algorithm>
#include <map>
#include <set>

#include "platform/content/image_codec.h"
#include "platform/content/picture_canvas.h"
#include "platform/content/picture_recipe.h"
#include "platform/content/read_file.h"
#include "platform/content/yaml_fields.h"

namespace ka {

namespace {

constexpr float maxPixelsPerUnit = 1000;
// 64 MiB, the limit handed to readBinaryFile for a replacement picture.
constexpr size_t maxPictureFileBytes = 64u << 20;
constexpr char transparentCell = '.';
constexpr const char* recipeExtension = ".yaml";
constexpr const char* replacementExtension = ".png";

using ColourKeys = std::map<char, Rgba8>;

// A key has to be a single byte, so a character that UTF-8 stores in several bytes is refused. '.'
// is refused because drawGrid skips it before looking at the keys.
ColourKeys readColourKeys(const YAML::Node& node, const Palette& palette) {
    if (!node.IsMap()) throw AuthoringError(lineOf(node), "colours should map grid characters to palette colours");
    ColourKeys keys;
    for (const auto& entry : node) {
        const std::string key = entry.first.Scalar();
        if (key.size() != 1 || key[0] == transparentCell || key[0] == ' ') {
            throw AuthoringError(lineOf(entry.first),
                                 "'" + key + "' should be one character other than '.' or a space");
        }
        keys[key[0]] = readPaletteColour(entry.second, palette, "colours");
    }
    return keys;
}

// Accepts both line endings and drops blank rows at the end only: "ab\r\ncd\n\n" gives "ab" and
// "cd". A blank row in the middle stays, so that later rows keep their line numbers and drawGrid
// can report it.
std::vector<std::string> splitRows(const std::string& text) {
    std::vector<std::string> rows;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string row = text.substr(start, end - start);
        if (!row.empty() && row.back() == '\r') row.pop_back();
        rows.push_back(std::move(row));
        start = end + 1;
    }
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    return rows;
}

// The grid must match the size exactly, in rows and in each row's width; nothing is padded or cut.
// Transparent cells are not written, so they keep what the new canvas held.
void drawGrid(const YAML::Node& grid, const ColourKeys& keys, Canvas& canvas) {
    if (!grid.IsScalar())
        throw AuthoringError(lineOf(grid), "grid should be a block of text rows, written after 'grid: |'");
    const std::vector<std::string> rows = splitRows(grid.Scalar());
    const int firstRowLine = lineOf(grid) + 1;  // the rows begin below the '|'
    if (int(rows.size()) != canvas.height()) {
        throw AuthoringError(lineOf(grid), "the grid has " + std::to_string(rows.size()) + " rows but the size says " +
                                               std::to_string(canvas.height()));
    }
    for (int y = 0; y < canvas.height(); ++y) {
        const std::string& row = rows[size_t(y)];
        const int line = firstRowLine + y;
        if (int(row.size()) != canvas.width()) {
            throw AuthoringError(line, "this row is " + std::to_string(row.size()) + " pixels wide but the size says " +
                                           std::to_string(canvas.width()));
        }
        for (int x = 0; x < canvas.width(); ++x) {
            const char cell = row[size_t(x)];
            if (cell == transparentCell) continue;
            const auto found = keys.find(cell);
            if (found == keys.end()) {
                throw AuthoringError(line, "'" + std::string(1, cell) + "' in column " + std::to_string(x + 1) +
                                               " is not one of the picture's colours");
            }
            canvas.set(x, y, found->second);
        }
    }
}

// Reads the settings common to both kinds of picture, then draws one kind. The pivot may lie
// outside the picture, up to maxPictureSide either way.
Picture bake(const YAML::Node& root, const Palette& palette) {
    YamlFields fields(root, "a picture");
    const glm::ivec2 size = readIntPair(fields.required("size"), "size", 1, maxPictureSide);
    Picture picture;
    glm::vec2 pivotFromTop = glm::vec2(size) * 0.5f;
    if (const YAML::Node pivot = fields.optional("pivot"); pivot.IsDefined()) {
        pivotFromTop = readPoint(pivot, "pivot", -float(maxPictureSide), float(maxPictureSide));
    }
    if (const YAML::Node ppu = fields.optional("pixelsPerUnit"); ppu.IsDefined()) {
        picture.pixelsPerUnit = readNumber(ppu, "pixelsPerUnit", 1, maxPixelsPerUnit);
    }

    const bool hasGrid = fields.has("grid");
    // Equal answers mean that both are present or both are missing, and either is an error.
    if (hasGrid == fields.has("steps")) {
        throw AuthoringError(fields.line(), "a picture needs either a 'grid' or a list of 'steps', not both");
    }
    if (hasGrid) {
        Canvas canvas(size.x, size.y, false);
        drawGrid(fields.required("grid"), readColourKeys(fields.required("colours"), palette), canvas);
        picture.image = canvas.take();
    } else {
        const YAML::Node tile = fields.optional("tile");
        Canvas canvas(size.x, size.y, tile.IsDefined() && readBool(tile, "tile"));
        drawRecipe(fields.required("steps"), palette, canvas);
        picture.image = canvas.take();
    }
    fields.finish();
    // Authors measure the pivot from the top, Picture from the bottom: in a picture 20 high, a
    // pivot 4 from the top is stored as 16.
    picture.pivot = {pivotFromTop.x, float(size.y) - pivotFromTop.y};
    return picture;
}

std::optional<Image> decodePictureFile(const std::filesystem::path& file, std::string* error) {
    // This text stands when the file yields no bytes; otherwise decodePicture is given the string
    // for its own reason.
    std::string why = "cannot be read";
    const std::optional<std::vector<uint8_t>> bytes = readBinaryFile(file, maxPictureFileBytes);
    std::optional<Image> image;
    if (bytes) image = decodePicture(*bytes, maxPictureSide, maxPictureSide, &why);
    if (!image && error) *error = file.generic_string() + ": " + why;
    return image;
}

// A replacement of another size stands for the same thing in the world: pivot and pixels per unit scale with it.
bool replacePixels(Picture& picture, const std::filesystem::path& file, std::string* error) {
    std::optional<Image> image = decodePictureFile(file, error);
    if (!image) return false;
    // The scale must be taken before the old image is replaced. A 20x20 picture at 50 pixels per
    // unit with pivot (10, 10), given a 40x40 PNG, gets pivot (20, 20) and 100 pixels per unit, so
    // it stays 0.4 units wide. The pixels per unit follow the width alone.
    const glm::vec2 scale =
        glm::vec2(float(image->width) / float(picture.image.width), float(image->height) / float(picture.image.height));
    picture.pivot *= scale;
    picture.pixelsPerUnit *= scale.x;
    picture.image = std::move(*image);
    return true;
}

std::filesystem::path withExtension(std::filesystem::path file, const char* extension) {
    return file.replace_extension(extension);
}

}  // namespace

// Both kinds of exception end here, so callers only need to test the result; `error` may be null.
std::optional<Picture> parsePicture(std::string_view text, const std::filesystem::path& file, const Palette& palette,
                                    std::string* error) {
    try {
        return bake(YAML::Load(std::string(text)), palette);
    } catch (const AuthoringError& e) {
        if (error) *error = e.describe(file);
    } catch (const YAML::Exception& e) {
        if (error) *error = AuthoringError(e.mark.line + 1, e.msg).describe(file);
    }
    return std::nullopt;
}

// Either name of a pair loads the same picture, since both siblings are derived from `file`. The
// error_code overloads make a failed lookup count as a missing file instead of throwing.
std::optional<Picture> loadPicture(const std::filesystem::path& file, const Palette& palette, std::string* error) {
    const std::filesystem::path recipe = withExtension(file, recipeExtension);
    const std::filesystem::path replacement = withExtension(file, replacementExtension);
    std::error_code ignored;
    const bool hasRecipe = std::filesystem::is_regular_file(recipe, ignored);
    const bool hasReplacement = std::filesystem::is_regular_file(replacement, ignored);

    if (file.extension() != recipeExtension && file.extension() != replacementExtension) {
        if (error) *error = file.generic_string() + ": a picture is a .yaml or a .png file";
        return std::nullopt;
    }
    // A PNG alone has no recipe to give a pivot or scale, so it gets its centre and the default
    // pixels per unit.
    if (!hasRecipe) {
        std::optional<Image> image = hasReplacement ? decodePictureFile(replacement, error) : std::nullopt;
        if (!hasReplacement && error) *error = file.generic_string() + ": cannot be read";
        if (!image) return std::nullopt;
        Picture picture;
        picture.pivot = glm::vec2(float(image->width), float(image->height)) * 0.5f;
        picture.image = std::move(*image);
        return picture;
    }

    const std::optional<std::string> text = readTextFile(recipe);
    if (!text) {
        if (error) *error = recipe.generic_string() + ": cannot be read";
        return std::nullopt;
    }
    // The recipe is baked even when a PNG will cover it, because the size, pivot and scale come
    // from there. A mistake in either file therefore fails the load; a bad PNG does not fall back
    // to the drawing.
    std::optional<Picture> picture = parsePicture(*text, recipe, palette, error);
    if (picture && hasReplacement && !replacePixels(*picture, replacement, error)) return std::nullopt;
    return picture;
}

// A folder that cannot be opened gives an empty list, and an error while advancing ends the walk
// with what was found so far.
std::vector<std::filesystem::path> listPictures(const std::filesystem::path& folder) {
    std::set<std::filesystem::path> recipes, replacements;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        const std::filesystem::path& path = it->path();
        // The palette shares the .yaml extension but is not a picture.
        if (path.filename() == paletteFileName) continue;
        if (path.extension() == recipeExtension) recipes.insert(path);
        if (path.extension() == replacementExtension) replacements.insert(path);
    }
    std::vector<std::filesystem::path> pictures(recipes.begin(), recipes.end());
    for (const auto& png : replacements) {
        // A PNG counts only without a recipe beside it: a.yaml, b.yaml, b.png and c.png give
        // a.yaml, b.yaml and c.png. These are appended after the recipes, hence the sort below.
        if (!recipes.contains(withExtension(png, recipeExtension))) pictures.push_back(png);
    }
    std::sort(pictures.begin(), pictures.end());
    return pictures;
}

}  // namespace ka
