#pragma once
// Cutting a simple polygon on an integer grid into convex pieces: ear clipping into triangles, then merging
// neighbouring pieces for as long as their union stays convex and small enough (Hertel-Mehlhorn). Integer
// coordinates keep every orientation test exact, so no cut ever depends on rounding.
#include <array>
#include <cstdint>
#include <vector>

namespace ka::shapes {

struct GridPoint {
    int64_t x = 0;
    int64_t y = 0;
    friend bool operator==(const GridPoint&, const GridPoint&) = default;
};

/// A closed ring of grid points; the last point joins the first.
using GridRing = std::vector<GridPoint>;

/// Coordinates must stay within this magnitude so that every cross product is exact in 64 bits.
inline constexpr int64_t kGridLimit = int64_t(1) << 29;

/// Twice the signed area (positive for counter-clockwise) of the triangle o, a, b; exact.
int64_t cross(GridPoint o, GridPoint a, GridPoint b);

/// Triangles of a simple counter-clockwise ring, as index triples into it, each counter-clockwise and of non-zero
/// area. Collinear vertices and spikes yield no triangle.
std::vector<std::array<int, 3>> triangulate(const GridRing& ring);

/// Convex pieces of a simple counter-clockwise ring, each counter-clockwise, free of collinear vertices and of at
/// most maxVertices points. Together they cover the ring.
std::vector<GridRing> convexPartition(const GridRing& ring, int maxVertices);

}  // namespace ka::shapes
