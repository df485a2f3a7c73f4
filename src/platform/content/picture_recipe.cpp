/*
 * Draws a picture by running a list of YAML steps on a Canvas, each step painting over what the
 * earlier ones left. drawRecipe passes each entry to runStep, which handles fill and outline
 * itself and finds the others by name in a table of functions taking a Step. Those functions read
 * their settings, then write pixels through the canvas, which clips or wraps coordinates outside
 * it. Noise, ridges and speckles draw their randomness from a hash of position and seed, so no
 * state is carried between steps and a recipe gives the same pattern each time. Mistakes are
 * thrown as AuthoringError.
 */
#include "platform/content/picture_recipe.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <glm/vec2.hpp>
#include <map>
#include <vector>

#include "platform/content/yaml_fields.h"

namespace ka {

namespace {

constexpr int maxCoordinate = 4096;  // pixels, either way from the picture's corner
constexpr int maxSeed = 1 << 30;
constexpr int noiseOctaves = 2;
// Names read from a palette file contain a dot, so this word cannot hide one of them.
constexpr const char* clearColourName = "clear";

/// The part of the canvas a step may touch.
struct Region {
    int x = 0, y = 0, width = 0, height = 0;
};

// Without settings the region is the whole canvas. `at` alone moves it without shrinking it, so it
// then reaches past the far edges, where a plain canvas ignores the pixels and a tiling one wraps
// them. A size of 0 is accepted and gives an empty region.
Region readRegion(YamlFields& fields, const Canvas& canvas) {
    Region region{0, 0, canvas.width(), canvas.height()};
    if (const YAML::Node at = fields.optional("at"); at.IsDefined()) {
        const glm::ivec2 corner = readIntPair(at, "at", -maxCoordinate, maxCoordinate);
        region.x = corner.x;
        region.y = corner.y;
    }
    if (const YAML::Node size = fields.optional("size"); size.IsDefined()) {
        const glm::ivec2 extent = readIntPair(size, "size", 0, maxCoordinate);
        region.width = extent.x;
        region.height = extent.y;
    }
    return region;
}

/// The colours a step is limited to by `on`, none meaning every pixel.
std::vector<Rgba8> readOn(YamlFields& fields, const Palette& palette) {
    std::vector<Rgba8> colours;
    const YAML::Node on = fields.optional("on");
    if (!on.IsDefined()) return colours;
    if (on.IsSequence()) {
        for (const auto& entry : on) colours.push_back(readPaletteColour(entry, palette, "on"));
    } else {
        colours.push_back(readPaletteColour(on, palette, "on"));
    }
    return colours;
}

// Compares with the pixel as it is now, so the order of steps decides what `on` matches. A shade
// must be equal; there is no tolerance.
bool allowed(const std::vector<Rgba8>& on, const Rgba8& current) {
    return on.empty() || std::find(on.begin(), on.end(), current) != on.end();
}

// A well-mixed 32-bit hash: the same seed draws the same picture on every machine.
uint32_t mix(uint32_t value) {
    value ^= value >> 16;
    value *= 0x7feb352du;
    value ^= value >> 15;
    value *= 0x846ca68bu;
    value ^= value >> 16;
    return value;
}

// Keeps the top 24 bits, which a float holds exactly, so the result lies in [0, 1) and never
// rounds up to 1. Mixing the seed, then y, then x in turn keeps (x, y) and (y, x) from sharing a
// value.
float hashUnit(int x, int y, uint32_t seed) {
    const uint32_t h = mix(uint32_t(x) * 0x9e3779b1u ^ mix(uint32_t(y) * 0x85ebca6bu ^ mix(seed)));
    return float(h >> 8) / float(1u << 24);
}

/// Value noise on a lattice of cells; on a tiling canvas the lattice wraps so that the noise tiles too.
class ValueNoise {
public:
    // `scale` is the cell size in pixels and must be above zero; the steps pass at least 1. To
    // tile, a whole number of cells has to fit: a width of 64 at scale 10 gives lround(6.4) = 6
    // cells, each stretched to about 10.67 pixels.
    ValueNoise(const Canvas& canvas, float scale, uint32_t seed) : seed_(seed) {
        if (canvas.tiles()) {
            cellsX_ = std::max(1, int(std::lround(canvas.width() / scale)));
            cellsY_ = std::max(1, int(std::lround(canvas.height() / scale)));
            cellWidth_ = float(canvas.width()) / float(cellsX_);
            cellHeight_ = float(canvas.height()) / float(cellsY_);
        } else {
            cellWidth_ = cellHeight_ = scale;
        }
    }

    // Blends the hashed values of the four lattice corners around the pixel's centre. floor,
    // unlike a cast, also rounds down for the negative coordinates that a region may have, so the
    // fractions stay between 0 and 1.
    float at(int x, int y) const {
        const float gx = (float(x) + 0.5f) / cellWidth_;
        const float gy = (float(y) + 0.5f) / cellHeight_;
        const int x0 = int(std::floor(gx));
        const int y0 = int(std::floor(gy));
        const float fx = smooth(gx - float(x0));
        const float fy = smooth(gy - float(y0));
        const float top = lerp(corner(x0, y0), corner(x0 + 1, y0), fx);
        const float bottom = lerp(corner(x0, y0 + 1), corner(x0 + 1, y0 + 1), fx);
        return lerp(top, bottom, fy);
    }

private:
    // Flat at t = 0 and t = 1, so that the lattice lines do not show as creases.
    static float smooth(float t) { return t * t * (3 - 2 * t); }
    static float lerp(float a, float b, float t) { return a + (b - a) * t; }
    // The second modulo brings negatives into range: with a period of 6, -1 becomes 5. At the last
    // cell, x0 + 1 wraps to corner 0, which joins the two edges.
    static int wrap(int value, int period) { return period > 0 ? ((value % period) + period) % period : value; }
    float corner(int x, int y) const { return hashUnit(wrap(x, cellsX_), wrap(y, cellsY_), seed_); }

    uint32_t seed_;
    int cellsX_ = 0, cellsY_ = 0;  // 0: no wrapping
    float cellWidth_ = 1, cellHeight_ = 1;
};

// A 4x4 Bayer threshold in [0, 1): band edges break into an even checker instead of a hard line.
float orderedDither(int x, int y) {
    static constexpr int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // The half step centres the thresholds, which run from 1/32 to 31/32 with a mean of 0.5.
    // Callers subtract 0.5, so dithering does not shift the overall level. The masks also work for
    // negative coordinates.
    return (float(bayer[y & 3][x & 3]) + 0.5f) / 16.0f;
}

// What a step function gets to work with. It holds references to objects owned by runStep and its
// callers, so it must not outlive the call.
struct Step {
    YamlFields& fields;
    const Palette& palette;
    Canvas& canvas;

    Rgba8 colour(std::string_view key) { return readPaletteColour(fields.required(key), palette, key); }
    bool flag(std::string_view key, bool otherwise) {
        const YAML::Node node = fields.optional(key);
        return node.IsDefined() ? readBool(node, key) : otherwise;
    }
    // Steps without a seed all use 0, so two such steps with equal settings repeat the same
    // pattern.
    uint32_t seed() {
        const YAML::Node node = fields.optional("seed");
        return node.IsDefined() ? uint32_t(readInt(node, "seed", 0, maxSeed)) : 0;
    }
};

// A width or height of zero or less draws nothing, which ridgeStep relies on. Clipping is left to
// canvas.set.
void fillRect(Canvas& canvas, const Region& r, Rgba8 colour) {
    for (int y = r.y; y < r.y + r.height; ++y) {
        for (int x = r.x; x < r.x + r.width; ++x) canvas.set(x, y, colour);
    }
}

// Bresenham's line with both ends included, in integers only. `dy` is kept negative so that one
// error term serves both axes. From (0, 0) to (3, 1) the error starts at 2 and the pixels are (0,
// 0), (1, 0), (2, 1) and (3, 1).
void drawLine(Canvas& canvas, glm::ivec2 from, glm::ivec2 to, Rgba8 colour) {
    const int dx = std::abs(to.x - from.x), dy = -std::abs(to.y - from.y);
    const int sx = from.x < to.x ? 1 : -1, sy = from.y < to.y ? 1 : -1;
    int error = dx + dy;
    for (glm::ivec2 p = from;;) {
        canvas.set(p.x, p.y, colour);
        // Tested after drawing, so a line whose ends coincide still gives one pixel.
        if (p == to) break;
        // Taken once, because the first test changes `error` and the second has to judge the same
        // value.
        const int doubled = 2 * error;
        if (doubled >= dy) error += dy, p.x += sx;
        if (doubled <= dx) error += dx, p.y += sy;
    }
}

void rectStep(Step& s) {
    const Region r = readRegion(s.fields, s.canvas);
    const Rgba8 colour = s.colour("colour");
    if (s.flag("filled", true)) return fillRect(s.canvas, r, colour);
    // The edge strips below are one pixel thick whatever the region's size, so an empty region
    // would otherwise still leave a mark.
    if (r.width <= 0 || r.height <= 0) return;
    fillRect(s.canvas, {r.x, r.y, r.width, 1}, colour);
    fillRect(s.canvas, {r.x, r.y + r.height - 1, r.width, 1}, colour);
    fillRect(s.canvas, {r.x, r.y, 1, r.height}, colour);
    fillRect(s.canvas, {r.x + r.width - 1, r.y, 1, r.height}, colour);
}

void lineStep(Step& s) {
    const glm::ivec2 from = readIntPair(s.fields.required("from"), "from", -maxCoordinate, maxCoordinate);
    const glm::ivec2 to = readIntPair(s.fields.required("to"), "to", -maxCoordinate, maxCoordinate);
    drawLine(s.canvas, from, to, s.colour("colour"));
}

// Distances run from the centre of each pixel, so a whole-number centre lies on the corner between
// four pixels. With centre [2, 2] and radius 2, pixel (1, 0) is about 1.58 away and drawn, while
// (0, 0) is about 2.12 away and left out.
void circleStep(Step& s) {
    const glm::vec2 centre =
        readPoint(s.fields.required("centre"), "centre", -float(maxCoordinate), float(maxCoordinate));
    const float radius = readNumber(s.fields.required("radius"), "radius", 0, float(maxCoordinate));
    const Rgba8 colour = s.colour("colour");
    const bool filled = s.flag("filled", true);
    // A ring keeps distances in (radius - 1, radius], about one pixel thick. -1 lies below every
    // distance, so a filled circle includes its very centre.
    const float inner = filled ? -1 : radius - 1;
    for (int y = int(std::floor(centre.y - radius)); y <= int(std::ceil(centre.y + radius)); ++y) {
        for (int x = int(std::floor(centre.x - radius)); x <= int(std::ceil(centre.x + radius)); ++x) {
            const float distance = std::hypot(float(x) + 0.5f - centre.x, float(y) + 0.5f - centre.y);
            if (distance <= radius && distance > inner) s.canvas.set(x, y, colour);
        }
    }
}

/// Every hue around the centre (red to the right, turning counter-clockwise through yellow and green), white at the
/// centre and full colour at the rim; a colour picker reads the pixel under the finger.
void hueWheelStep(Step& s) {
    const glm::vec2 centre =
        readPoint(s.fields.required("centre"), "centre", -float(maxCoordinate), float(maxCoordinate));
    const float radius = readNumber(s.fields.required("radius"), "radius", 1, float(maxCoordinate));
    for (int y = int(std::floor(centre.y - radius)); y <= int(std::ceil(centre.y + radius)); ++y) {
        for (int x = int(std::floor(centre.x - radius)); x <= int(std::ceil(centre.x + radius)); ++x) {
            // dy is turned over because canvas rows run downwards, while the angle should grow
            // counter-clockwise.
            const float dx = float(x) + 0.5f - centre.x, dy = centre.y - (float(y) + 0.5f);
            const float distance = std::hypot(dx, dy);
            if (distance > radius + 0.5f) continue;
            // Coverage falls from 1 to 0 over the one pixel around the radius; exactly on it, 0.5
            // gives alpha 128. It is stored as the pixel's alpha and replaces what was there,
            // without blending.
            const float cover = std::clamp(radius + 0.5f - distance, 0.0f, 1.0f);  // a smooth rim
            float hue = std::atan2(dy, dx) / (2 * 3.14159265f);
            if (hue < 0) hue += 1;
            const float saturation = std::min(1.0f, distance / radius);
            // HSV to RGB at full brightness, with offsets 5, 3 and 1 for red, green and blue. At
            // hue 0 and full saturation, k is 5, 3 and 1, the ramps are 0, 1 and 1, and the result
            // is (255, 0, 0). At saturation 0 all three channels are 255.
            auto channel = [&](float offset) {
                const float k = std::fmod(offset + hue * 6, 6.0f);
                const float ramp = std::clamp(std::min(k, 4 - k), 0.0f, 1.0f);
                return uint8_t(std::lround(255 * (1 - saturation * ramp)));
            };
            s.canvas.set(x, y, Rgba8{channel(5), channel(3), channel(1), uint8_t(std::lround(255 * cover))});
        }
    }
}

// The light strips are drawn last, so they own the top right and bottom left corners where they
// cross the dark ones; swapping the order would darken both.
void bevelStep(Step& s) {
    const Region r = readRegion(s.fields, s.canvas);
    const Rgba8 light = s.colour("light");
    const Rgba8 dark = s.colour("dark");
    const YAML::Node widthNode = s.fields.optional("width");
    const int width = widthNode.IsDefined() ? readInt(widthNode, "width", 1, maxCoordinate) : 1;
    fillRect(s.canvas, {r.x, r.y + r.height - width, r.width, width}, dark);
    fillRect(s.canvas, {r.x + r.width - width, r.y, width, r.height}, dark);
    fillRect(s.canvas, {r.x, r.y, r.width, width}, light);
    fillRect(s.canvas, {r.x, r.y, width, r.height}, light);
}

// Sums octaves of noise at each pixel and cuts the result into as many equal bands as there are
// colours, the first colour for the lowest values.
void noiseStep(Step& s) {
    const YAML::Node list = s.fields.required("colours");
    if (!list.IsSequence() || list.size() == 0)
        throw AuthoringError(lineOf(list), "colours should be a list of colours");
    std::vector<Rgba8> bands;
    for (const auto& entry : list) bands.push_back(readPaletteColour(entry, s.palette, "colours"));
    const float scale = readNumber(s.fields.required("scale"), "scale", 1, float(maxCoordinate));
    const uint32_t seed = s.seed();
    const Region r = readRegion(s.fields, s.canvas);
    const std::vector<Rgba8> on = readOn(s.fields, s.palette);
    const bool dither = s.flag("dither", false);

    std::vector<ValueNoise> octaves;
    for (int octave = 0; octave < noiseOctaves; ++octave) {
        // Each octave halves the cell size, but not below one pixel. The multiplier keeps
        // neighbouring seeds from sharing octaves: seed 0 uses 0 and 1, seed 1 uses 31 and 32.
        octaves.emplace_back(s.canvas, std::max(1.0f, scale / float(1 << octave)), seed * 31u + uint32_t(octave));
    }
    for (int y = r.y; y < r.y + r.height; ++y) {
        for (int x = r.x; x < r.x + r.width; ++x) {
            Rgba8* pixel = s.canvas.pixel(x, y);
            if (!pixel || !allowed(on, *pixel)) continue;
            float value = 0, weight = 1, total = 0;
            for (const ValueNoise& noise : octaves) {
                value += noise.at(x, y) * weight;
                total += weight;
                weight *= 0.5f;
            }
            // Dividing by the total weight, 1.5 for two octaves, brings the sum back to 0..1. With
            // three colours a value of 0.65 gives level 1.95, band 1; dithering moves it between
            // about 1.48 and 2.42, so bands 1 and 2 mix.
            float level = value / total * float(bands.size());
            if (dither) level += orderedDither(x, y) - 0.5f;
            // Dithering can push the level below 0 or past the last band, so the index has to be
            // clamped.
            const int band = std::clamp(int(level), 0, int(bands.size()) - 1);
            *pixel = bands[size_t(band)];
        }
    }
}

// Bands of colour from the region's top row to its bottom row, each the same height; dithered edges blend them.
void gradientStep(Step& s) {
    const YAML::Node list = s.fields.required("colours");
    if (!list.IsSequence() || list.size() == 0)
        throw AuthoringError(lineOf(list), "colours should be a list of colours, top first");
    std::vector<Rgba8> bands;
    for (const auto& entry : list) bands.push_back(readPaletteColour(entry, s.palette, "colours"));
    const Region r = readRegion(s.fields, s.canvas);
    const bool dither = s.flag("dither", false);
    for (int y = r.y; y < r.y + r.height; ++y) {
        for (int x = r.x; x < r.x + r.width; ++x) {
            // Sampled at the middle of the row: over 4 rows with 2 colours the levels are 0.25,
            // 0.75, 1.25 and 1.75, giving two rows of each.
            float level = (float(y - r.y) + 0.5f) / float(std::max(1, r.height)) * float(bands.size());
            if (dither) level += orderedDither(x, y) - 0.5f;
            s.canvas.set(x, y, bands[size_t(std::clamp(int(level), 0, int(bands.size()) - 1))]);
        }
    }
}

// A skyline: every column of the region is filled from a wandering height down to the region's bottom. On a tiling
// canvas the line wraps, so hills repeat without a seam.
void ridgeStep(Step& s) {
    const Rgba8 colour = s.colour("colour");
    const float scale = readNumber(s.fields.required("scale"), "scale", 1, float(maxCoordinate));
    const float height = readNumber(s.fields.required("height"), "height", 0, float(maxCoordinate));
    const YAML::Node octavesNode = s.fields.optional("octaves");
    const int octaves = octavesNode.IsDefined() ? readInt(octavesNode, "octaves", 1, 6) : 3;
    const uint32_t seed = s.seed();
    const Region r = readRegion(s.fields, s.canvas);
    std::vector<ValueNoise> layers;
    for (int octave = 0; octave < octaves; ++octave)
        layers.emplace_back(s.canvas, std::max(1.0f, scale / float(1 << octave)), seed * 37u + uint32_t(octave));
    for (int x = r.x; x < r.x + r.width; ++x) {
        float value = 0, weight = 1, total = 0;
        for (const ValueNoise& noise : layers) {
            // Only row 0 of the noise is used, which makes it a curve along x.
            value += noise.at(x, 0) * weight;
            total += weight;
            weight *= 0.5f;
        }
        // High noise means a high hill: with r.y = 10 and height 8, a value of 0.75 gives row 12.
        // `height` may exceed the region's own; a top below the bottom then gives fillRect a
        // negative height and the column stays empty.
        const int top = r.y + int(std::lround((1 - value / total) * height));
        fillRect(s.canvas, {x, top, 1, r.y + r.height - top}, colour);
    }
}

void speckleStep(Step& s) {
    const Rgba8 colour = s.colour("colour");
    const float density = readNumber(s.fields.required("density"), "density", 0, 1);
    const uint32_t seed = s.seed();
    const Region r = readRegion(s.fields, s.canvas);
    const std::vector<Rgba8> on = readOn(s.fields, s.palette);
    for (int y = r.y; y < r.y + r.height; ++y) {
        for (int x = r.x; x < r.x + r.width; ++x) {
            Rgba8* pixel = s.canvas.pixel(x, y);
            // The hash is below 1, so density 1 takes every allowed pixel and density 0 none.
            // Raising the density under one seed keeps the existing specks and adds more.
            if (pixel && allowed(on, *pixel) && hashUnit(x, y, seed) < density) *pixel = colour;
        }
    }
}

// Recolours the shape's own border pixels, so the shape does not grow. Only the four direct
// neighbours count, not diagonals. Beyond a plain canvas counts as transparent, so a shape
// touching the edge is outlined there; a tiling canvas looks at the opposite side instead.
void outlineStep(const YAML::Node& value, const Palette& palette, Canvas& canvas) {
    const Rgba8 colour = readPaletteColour(value, palette, "outline");
    auto transparent = [&canvas](int x, int y) {
        const Rgba8* p = canvas.pixel(x, y);
        return !p || p->a == 0;
    };
    // Collected first and painted afterwards, because painting with a fully transparent colour
    // during the scan would turn further pixels into border.
    std::vector<glm::ivec2> edge;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            if (transparent(x, y)) continue;
            if (transparent(x - 1, y) || transparent(x + 1, y) || transparent(x, y - 1) || transparent(x, y + 1)) {
                edge.push_back({x, y});
            }
        }
    }
    for (const glm::ivec2& p : edge) canvas.set(p.x, p.y, colour);
}

using StepFunction = void (*)(Step&);

// Built on first use. A new step needs an entry here and its name in runStep's error text.
const std::map<std::string, StepFunction, std::less<>>& stepsWithFields() {
    static const std::map<std::string, StepFunction, std::less<>> steps = {
        {"rect", rectStep},         {"line", lineStep},   {"circle", circleStep},
        {"bevel", bevelStep},       {"noise", noiseStep}, {"speckle", speckleStep},
        {"gradient", gradientStep}, {"ridge", ridgeStep}, {"hueWheel", hueWheelStep},
    };
    return steps;
}

void runStep(const YAML::Node& step, const Palette& palette, Canvas& canvas) {
    if (!step.IsMap() || step.size() != 1) {
        throw AuthoringError(lineOf(step), "a step should be one name with its settings, such as 'fill: wood.base'");
    }
    const auto entry = step.begin();
    const std::string name = entry->first.Scalar();
    const YAML::Node value = entry->second;
    // fill and outline take a bare colour instead of a map of settings, so they are handled before
    // YamlFields is made.
    if (name == "fill") {
        const Rgba8 colour = readPaletteColour(value, palette, "fill");
        return fillRect(canvas, {0, 0, canvas.width(), canvas.height()}, colour);
    }
    if (name == "outline") return outlineStep(value, palette, canvas);
    const auto found = stepsWithFields().find(name);
    if (found == stepsWithFields().end()) {
        throw AuthoringError(lineOf(entry->first), "unknown step '" + name +
                                                       "' (steps are fill, rect, line, circle, bevel, noise, speckle, "
                                                       "gradient, ridge, hueWheel, outline)");
    }
    YamlFields fields(value, "step '" + name + "'");
    Step s{fields, palette, canvas};
    found->second(s);
    // Must follow the step function, which is what asks for the fields.
    fields.finish();
}

}  // namespace

// A missing name is reported with the shades its family does hold, at the line where it was used.
Rgba8 readPaletteColour(const YAML::Node& node, const Palette& palette, std::string_view what) {
    const std::string name = readString(node, what);
    if (name == clearColourName) return {};
    if (const Rgba8* colour = palette.find(name)) return *colour;
    throw AuthoringError(lineOf(node), palette.explainMissing(name));
}

// List order is drawing order. An empty list leaves the canvas as it was created.
void drawRecipe(const YAML::Node& steps, const Palette& palette, Canvas& canvas) {
    if (!steps.IsSequence()) throw AuthoringError(lineOf(steps), "steps should be a list");
    for (const auto& step : steps) runStep(step, palette, canvas);
}

}  // namespace ka
