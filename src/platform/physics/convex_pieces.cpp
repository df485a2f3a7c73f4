// Outline to convex pieces: Clipper resolves crossings into simple rings (holes are cut open), the integer
// partition cuts those into convex pieces, and each piece is rounded back to floats and checked.
#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "platform/physics/polygon_partition.h"
#include "platform/physics/shape_safety.h"

namespace ka::shapes {

namespace {

namespace cl = ClipperLib;
using Points = std::vector<glm::vec2>;

/// The outline's half size maps to this many grid steps: fine beyond float precision, coarse enough for exact
/// products (see kGridLimit) after the cuts below reach one step past the bounds.
constexpr double kGridHalfRange = double(int64_t(1) << 28);
/// Longer outlines are thinned evenly; a finger gives far more points than a collider needs.
constexpr size_t kMaxOutlinePoints = 512;
/// Clipper's own default for merging near points, in grid steps (just over the diagonal of one).
constexpr double kMinCleanDistance = 1.415;
/// Cutting open holes nests; past this depth the remaining holes are filled instead.
constexpr int kMaxHoleCuts = 32;

/// Maps the outline's bounds onto the integer grid, centred, so that precision follows the outline's size.
struct Grid {
    glm::dvec2 origin;
    double scale;

    cl::IntPoint toGrid(glm::vec2 p) const {
        const glm::dvec2 g = (glm::dvec2(p) - origin) * scale;
        return {cl::cInt(std::llround(g.x)), cl::cInt(std::llround(g.y))};
    }
    glm::vec2 toWorld(GridPoint p) const { return glm::vec2(origin + glm::dvec2(double(p.x), double(p.y)) / scale); }
};

struct Region {
    cl::Path outer;
    cl::Paths holes;
};

/// Every region of a Clipper result: each outer ring with the holes directly inside it.
std::vector<Region> regionsOf(const cl::PolyTree& tree) {
    std::vector<Region> regions;
    for (const cl::PolyNode* node = tree.GetFirst(); node; node = node->GetNext()) {
        if (node->IsHole()) continue;
        Region& region = regions.emplace_back();
        region.outer = node->Contour;
        for (const cl::PolyNode* hole : node->Childs) region.holes.push_back(hole->Contour);
    }
    return regions;
}

cl::Path rectangle(cl::cInt x0, cl::cInt y0, cl::cInt x1, cl::cInt y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

/// Simple rings covering a region. A hole is cut open by a line through its middle, which splits the region in
/// two; each half has at least one hole fewer, so the recursion ends.
void cutHoles(const Region& region, int depth, std::vector<cl::Path>& rings) {
    if (region.holes.empty() || depth >= kMaxHoleCuts) {
        rings.push_back(region.outer);
        return;
    }
    cl::IntRect hole = {0, 0, 0, 0};
    const cl::Path& first = region.holes.front();
    hole.left = hole.right = first.front().X;
    hole.top = hole.bottom = first.front().Y;
    for (const cl::IntPoint& p : first) {
        hole.left = std::min(hole.left, p.X), hole.right = std::max(hole.right, p.X);
        hole.top = std::min(hole.top, p.Y), hole.bottom = std::max(hole.bottom, p.Y);
    }
    cl::IntRect outer = {hole.left, hole.top, hole.right, hole.bottom};
    for (const cl::IntPoint& p : region.outer) {
        outer.left = std::min(outer.left, p.X - 1), outer.right = std::max(outer.right, p.X + 1);
        outer.top = std::min(outer.top, p.Y - 1), outer.bottom = std::max(outer.bottom, p.Y + 1);
    }
    cl::Path halves[2];
    if (hole.right - hole.left >= 2) {
        const cl::cInt cut = hole.left + (hole.right - hole.left) / 2;
        halves[0] = rectangle(outer.left, outer.top, cut, outer.bottom);
        halves[1] = rectangle(cut, outer.top, outer.right, outer.bottom);
    } else if (hole.bottom - hole.top >= 2) {
        const cl::cInt cut = hole.top + (hole.bottom - hole.top) / 2;
        halves[0] = rectangle(outer.left, outer.top, outer.right, cut);
        halves[1] = rectangle(outer.left, cut, outer.right, outer.bottom);
    } else {  // a hole finer than the grid: fill it
        Region filled = region;
        filled.holes.erase(filled.holes.begin());
        cutHoles(filled, depth + 1, rings);
        return;
    }
    for (const cl::Path& half : halves) {
        cl::Clipper clipper;
        clipper.StrictlySimple(true);
        clipper.AddPath(region.outer, cl::ptSubject, true);
        clipper.AddPaths(region.holes, cl::ptSubject, true);
        clipper.AddPath(half, cl::ptClip, true);
        cl::PolyTree tree;
        clipper.Execute(cl::ctIntersection, tree, cl::pftNonZero, cl::pftNonZero);
        for (const Region& part : regionsOf(tree)) cutHoles(part, depth + 1, rings);
    }
}

/// The simple, counter-clockwise rings that make up the outline under the non-zero rule.
std::vector<GridRing> simpleRings(const cl::Path& outline) {
    cl::Clipper clipper;
    clipper.StrictlySimple(true);
    clipper.AddPath(outline, cl::ptSubject, true);
    cl::PolyTree tree;
    clipper.Execute(cl::ctUnion, tree, cl::pftNonZero, cl::pftNonZero);
    std::vector<cl::Path> paths;
    for (const Region& region : regionsOf(tree)) cutHoles(region, 0, paths);

    std::vector<GridRing> rings;
    for (cl::Path& path : paths) {
        if (path.size() < 3) continue;
        if (!cl::Orientation(path)) cl::ReversePath(path);
        GridRing& ring = rings.emplace_back();
        for (const cl::IntPoint& p : path) ring.push_back({p.X, p.Y});
    }
    return rings;
}

}  // namespace

std::vector<Points> convexPieces(std::span<const glm::vec2> outline) {
    Points points;
    for (const glm::vec2 p : outline) {
        if (finite(p)) points.push_back(worldPoint(p));
    }
    if (points.empty()) return {};
    glm::vec2 lo = points.front(), hi = points.front();
    for (const glm::vec2 p : points) lo = glm::min(lo, p), hi = glm::max(hi, p);
    const std::vector<Points> fallback = {boundsPiece(lo, hi)};

    const glm::dvec2 half = 0.5 * (glm::dvec2(hi) - glm::dvec2(lo));
    const double halfSize = std::max(half.x, half.y);
    if (2 * halfSize < kMinSeparation) return fallback;
    const Grid grid{0.5 * (glm::dvec2(lo) + glm::dvec2(hi)), kGridHalfRange / halfSize};

    cl::Path path;
    const size_t stride = (points.size() + kMaxOutlinePoints - 1) / kMaxOutlinePoints;
    for (size_t i = 0; i < points.size(); i += stride) path.push_back(grid.toGrid(points[i]));
    cl::CleanPolygon(path, std::max(kMinCleanDistance, kWeldDistance * grid.scale));
    if (path.size() < 3) return fallback;

    std::vector<Points> pieces;
    try {
        for (const GridRing& ring : simpleRings(path)) {
            for (const GridRing& cut : convexPartition(ring, kMaxVertices)) {
                Points piece;
                for (const GridPoint p : cut) piece.push_back(grid.toWorld(p));
                if (auto safe = safeHull(piece)) pieces.push_back(std::move(*safe));
            }
        }
    } catch (const cl::clipperException&) {
        return fallback;  // coordinates are in range by construction; this is a last line of defence
    }
    return pieces.empty() ? fallback : pieces;
}

}  // namespace ka::shapes
