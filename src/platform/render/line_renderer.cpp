/*
 * Turns a path of points into a strip of quads. worldPoints() brings the points to world space and
 * closes a loop; appendQuads() measures the path, gives each point a left and a right edge, then
 * cuts each segment where a repeat of the picture ends. Enabling and disabling enter the line in
 * DrawRegistry and take it out.
 */
#include "platform/render/line_renderer.h"

#include <cmath>

#include "platform/core/math.h"
#include "platform/render/draw_registry.h"
#include "platform/scene/object.h"

namespace ka {

namespace {

constexpr float longestMitre = 4;  // times the half width: a sharp turn is cut off there
constexpr int mostTilesPerLine = 4096;

// Adding 0.5 rounds to nearest instead of down: 0.5 becomes 128.
uint8_t channel(float v) { return uint8_t(clamp01(v) * 255.0f + 0.5f); }
Rgba8 rgba(glm::vec4 c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

glm::vec2 leftOf(glm::vec2 v) { return {-v.y, v.x}; }

// One point of the strip: where it is, how far along (0..1), and its two edges.
struct Station {
    glm::vec2 at;
    float along = 0;
    glm::vec2 left, right;
    glm::vec4 color;
};

}  // namespace

void LineRenderer::describe(Describe<LineRenderer>& d) {
    d.field("points", &LineRenderer::points)
        .field("useWorldSpace", &LineRenderer::useWorldSpace)
        .field("loop", &LineRenderer::loop)
        .field("widthMultiplier", &LineRenderer::widthMultiplier)
        .field("widthCurve", &LineRenderer::widthCurve)
        .field("colorGradient", &LineRenderer::colorGradient)
        .field("textureMode", &LineRenderer::textureMode)
        .field("sprite", &LineRenderer::sprite)
        .field("sortingOrder", &LineRenderer::sortingOrder);
}

void LineRenderer::onEnable() {
    // Zero means no age yet. It is taken on the first enable only, so switching the line off and
    // on keeps its age.
    if (age_ == 0) age_ = DrawRegistry::nextAge();
    DrawRegistry::add(*this);
}

void LineRenderer::onDisable() { DrawRegistry::remove(*this); }

std::vector<glm::vec2> LineRenderer::worldPoints() const {
    std::vector<glm::vec2> out;
    out.reserve(points.size() + 1);
    for (glm::vec2 p : points) out.push_back(useWorldSpace ? p : object().transformPoint(p));
    // Two points are left open, since closing them would run back over the same segment.
    if (loop && out.size() > 2) out.push_back(out.front());
    return out;
}

void LineRenderer::appendQuads(const UvRect& picture, std::vector<Quad>& out) const {
    const std::vector<glm::vec2> path = worldPoints();
    if (path.size() < 2) return;
    std::vector<float> distance(path.size(), 0);
    for (size_t i = 1; i < path.size(); ++i) distance[i] = distance[i - 1] + glm::length(path[i] - path[i - 1]);
    const float total = distance.back();
    // Stops when all points coincide, which would divide by zero below; written as a negation so
    // that a NaN length stops here too.
    if (!(total > 0)) return;

    // More than 3 because the closing point is already in the path: a triangle has 4 entries.
    const bool closed = loop && path.size() > 3;
    auto direction = [&](size_t from, size_t to) { return normalizedOrZero(path[to] - path[from]); };
    std::vector<Station> stations(path.size());
    for (size_t i = 0; i < path.size(); ++i) {
        Station& s = stations[i];
        s.at = path[i];
        s.along = distance[i] / total;
        const float half = 0.5f * widthMultiplier * widthCurve.evaluate(s.along);
        // In a closed path the last entry repeats the first, so the segment arriving at the start
        // begins at the last but one. Both ends of the loop then get the same pair of directions
        // and the same mitre.
        glm::vec2 before = i > 0 ? direction(i - 1, i) : (closed ? direction(path.size() - 2, 0) : direction(0, 1));
        glm::vec2 after = i + 1 < path.size() ? direction(i, i + 1) : (closed ? direction(0, 1) : before);
        if (i == 0 && !closed) before = after;
        const glm::vec2 normal = leftOf(before), mitre = normalizedOrZero(leftOf(before + after));
        const float cosine = glm::dot(mitre, normal);
        // Dividing by the cosine keeps the strip's width constant through a turn: at 90 degrees
        // the cosine is 0.707 and the edge lies 1.41 half widths out. Below a cosine of 0.25 the
        // limit of 4 takes over.
        const float reach = std::min(cosine > 0 ? half / cosine : half * longestMitre, half * longestMitre);
        const glm::vec2 offset = (glm::length(mitre) > 0 ? mitre : normal) * reach;
        s.left = s.at + offset;
        s.right = s.at - offset;
        s.color = colorGradient.evaluate(s.along);
    }

    // Tiles as long as the picture is wide at the line's width; stretched, one picture over the whole length.
    float tile = total;
    if (textureMode == LineTextureMode::Tile && sprite && sprite->rect.w > 0 && widthMultiplier > 0)
        tile = std::max(widthMultiplier * float(sprite->rect.z) / float(sprite->rect.w), total / mostTilesPerLine);

    // Fills only the edges and the colour, which is all that piece() reads.
    auto lerp = [](const Station& a, const Station& b, float f) {
        Station s;
        s.left = glm::mix(a.left, b.left, f);
        s.right = glm::mix(a.right, b.right, f);
        s.color = glm::mix(a.color, b.color, f);
        return s;
    };
    auto piece = [&](const Station& a, const Station& b, float u0, float u1) {
        Quad q;
        // For a line running to the right: bottom left, bottom right, top right, top left. The
        // tints follow the same order.
        q.corners = {a.right, b.right, b.left, a.left};
        q.uv = picture.part({u0, 0}, {u1, 1});
        q.blendTints = true;
        q.cornerTints = {rgba(a.color), rgba(b.color), rgba(b.color), rgba(a.color)};
        out.push_back(q);
    };
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        const float from = distance[i], to = distance[i + 1];
        // Repeated points give a segment of no length, which would divide by zero below.
        if (to <= from) continue;
        float cut = from;
        while (cut < to) {
            // Tiles are counted from the start of the line, so the picture runs on across joints.
            // With tiles of 0.4, a segment from 0.3 to 1.0 is cut at 0.4 and 0.8, and u runs 0.75
            // to 1, 0 to 1 and 0 to 0.5. The small addition keeps a cut that rounding put just
            // under a boundary from falling back into the finished tile.
            const float tileStart = std::floor(cut / tile + 1e-4f) * tile;
            const float next = std::min(to, tileStart + tile);
            const Station a = lerp(stations[i], stations[i + 1], (cut - from) / (to - from));
            const Station b = lerp(stations[i], stations[i + 1], (next - from) / (to - from));
            piece(a, b, (cut - tileStart) / tile, (next - tileStart) / tile);
            // Without progress, through rounding, the loop would not end.
            if (next <= cut) break;
            cut = next;
        }
    }
}

}  // namespace ka
