#include "platform/render/shape_quads.h"

#include <algorithm>
#include <cmath>

#include "platform/core/math.h"
#include "platform/physics/shape_safety.h"

namespace ka {

namespace {

using Points = std::vector<glm::vec2>;

/// The most repeats one piece is cut into; a tiny picture over a huge shape is stretched instead.
constexpr int maxCellsPerPiece = 4096;

glm::vec4 boundsOf(std::span<const glm::vec2> points) {
    glm::vec2 lo(points[0]), hi(points[0]);
    for (glm::vec2 p : points) lo = glm::min(lo, p), hi = glm::max(hi, p);
    return {lo, hi};
}

glm::vec4 boundsOf(const std::vector<Quad>& quads) {
    glm::vec2 lo(quads[0].corners[0]), hi(lo);
    for (const Quad& q : quads)
        for (glm::vec2 c : q.corners) lo = glm::min(lo, c), hi = glm::max(hi, c);
    return {lo, hi};
}

// One side of a Sutherland-Hodgman clip: keeps the part where axis `a` of a point is on the kept side of `edge`.
Points clipSide(const Points& in, int axis, float edge, bool keepBelow) {
    Points out;
    if (in.empty()) return out;
    auto inside = [&](glm::vec2 p) { return keepBelow ? p[axis] <= edge : p[axis] >= edge; };
    for (size_t i = 0; i < in.size(); ++i) {
        const glm::vec2 a = in[i], b = in[(i + 1) % in.size()];
        const bool ain = inside(a), bin = inside(b);
        if (ain) out.push_back(a);
        if (ain != bin) {
            const float t = (edge - a[axis]) / (b[axis] - a[axis]);
            out.push_back(a + (b - a) * t);
        }
    }
    return out;
}

Points clipToCell(const Points& piece, glm::vec2 lo, glm::vec2 hi) {
    Points p = clipSide(piece, 0, lo.x, false);
    p = clipSide(p, 0, hi.x, true);
    p = clipSide(p, 1, lo.y, false);
    return clipSide(p, 1, hi.y, true);
}

// A convex polygon as a fan of quads from its first point; an odd remainder is a triangle.
void appendFan(const Points& polygon, glm::vec2 cellLo, glm::vec2 tile, std::vector<Quad>& out) {
    auto uvOf = [&](glm::vec2 p) { return glm::clamp((p - cellLo) / tile, glm::vec2(0), glm::vec2(1)); };
    for (size_t i = 1; i + 1 < polygon.size(); i += 2) {
        const size_t last = std::min(i + 2, polygon.size() - 1);
        Quad q;
        q.corners = {polygon[0], polygon[i], polygon[i + 1], polygon[last]};
        q.cornerUv =
            std::array<glm::vec2, 4>{uvOf(q.corners[0]), uvOf(q.corners[1]), uvOf(q.corners[2]), uvOf(q.corners[3])};
        out.push_back(q);
    }
}

float signedArea(std::span<const glm::vec2> outline) {
    float area = 0;
    for (size_t i = 0; i < outline.size(); ++i) {
        const glm::vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}

}  // namespace

std::vector<ShapeRun> shapeFillRuns(std::span<const glm::vec2> outline, glm::vec2 tile) {
    std::vector<ShapeRun> runs;
    if (!(tile.x > 0 && tile.y > 0) || outline.size() < 3) return runs;
    for (const Points& piece : shapes::convexPieces(outline)) {
        const glm::vec4 b = boundsOf(piece);
        glm::vec2 step = tile;
        auto cells = [&](float lo, float hi, float s) { return int(std::floor(hi / s)) - int(std::floor(lo / s)) + 1; };
        while (int64_t(cells(b.x, b.z, step.x)) * cells(b.y, b.w, step.y) > maxCellsPerPiece) step *= 2.0f;
        ShapeRun run;
        for (int cy = int(std::floor(b.y / step.y)); float(cy) * step.y < b.w; ++cy) {
            for (int cx = int(std::floor(b.x / step.x)); float(cx) * step.x < b.z; ++cx) {
                const glm::vec2 lo(float(cx) * step.x, float(cy) * step.y);
                const Points part = clipToCell(piece, lo, lo + step);
                if (part.size() >= 3) appendFan(part, lo, step, run.quads);
            }
        }
        if (run.quads.empty()) continue;
        run.bounds = boundsOf(run.quads);
        runs.push_back(std::move(run));
    }
    return runs;
}

std::vector<ShapeRun> shapeEdgeRuns(std::span<const glm::vec2> outline, const EdgeStrip& strip) {
    std::vector<ShapeRun> runs;
    if (!(strip.tile.x > 0 && strip.tile.y > 0) || outline.size() < 3) return runs;
    Points ring;
    for (glm::vec2 p : outline)
        if (shapes::finite(p) && (ring.empty() || p != ring.back())) ring.push_back(p);
    if (ring.size() < 3) return runs;
    // Counter-clockwise, the inside lies to the left of each edge and a top edge runs from right to left.
    if (signedArea(ring) < 0) std::reverse(ring.begin(), ring.end());
    const float minRise = std::cos(strip.steepest * kDegToRad);
    auto isTop = [&](size_t i) {
        const glm::vec2 d = ring[(i + 1) % ring.size()] - ring[i];
        const float length = glm::length(d);
        return d.x < 0 && length > 0 && -d.x / length >= minRise;
    };
    // Start the walk just after an edge that is not on top, so that no run wraps around the ring's start.
    size_t start = 0;
    while (start < ring.size() && isTop(start)) ++start;
    if (start == ring.size()) return runs;  // a closed ring of top edges cannot be: some edge comes back

    const float above = strip.tile.y - strip.below;
    ShapeRun run;
    auto finishRun = [&] {
        if (run.quads.empty()) return;
        run.bounds = boundsOf(run.quads);
        runs.push_back(std::move(run));
        run = {};
    };
    for (size_t k = 1; k <= ring.size(); ++k) {
        const size_t i = (start + k) % ring.size();
        if (!isTop(i)) {
            finishRun();
            continue;
        }
        // Walk the edge from its left end to its right end, cutting it where the picture repeats.
        const glm::vec2 left = ring[(i + 1) % ring.size()], right = ring[i];
        auto heightAt = [&](float x) { return left.y + (right.y - left.y) * (x - left.x) / (right.x - left.x); };
        const int firstCell = int(std::floor(left.x / strip.tile.x)), lastCell = int(std::ceil(right.x / strip.tile.x));
        for (int cell = firstCell; cell < lastCell; ++cell) {
            const float cellLeft = float(cell) * strip.tile.x;
            const float x0 = std::max(left.x, cellLeft), x1 = std::min(right.x, cellLeft + strip.tile.x);
            if (!(x1 > x0)) continue;
            const float u0 = (x0 - cellLeft) / strip.tile.x, u1 = (x1 - cellLeft) / strip.tile.x;
            const float y0 = heightAt(x0), y1 = heightAt(x1);
            Quad q;
            q.corners = {glm::vec2(x0, y0 - strip.below), glm::vec2(x1, y1 - strip.below), glm::vec2(x1, y1 + above),
                         glm::vec2(x0, y0 + above)};
            q.cornerUv =
                std::array<glm::vec2, 4>{glm::vec2(u0, 0), glm::vec2(u1, 0), glm::vec2(u1, 1), glm::vec2(u0, 1)};
            run.quads.push_back(q);
        }
    }
    finishRun();
    return runs;
}

}  // namespace ka
