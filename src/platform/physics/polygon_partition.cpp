#include "platform/physics/polygon_partition.h"

#include <cstddef>
#include <unordered_map>

namespace ka::shapes {

int64_t cross(GridPoint o, GridPoint a, GridPoint b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

namespace {

using Triangle = std::array<int, 3>;
using Piece = std::vector<int>;  // indices into the ring, counter-clockwise

/// True when p lies inside the counter-clockwise triangle a, b, c or on its border.
bool insideOrOn(GridPoint p, GridPoint a, GridPoint b, GridPoint c) {
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

/// An ear p, i, q may be cut off when no other remaining vertex touches it; touching vertices would leave the
/// rest of the ring pinched or crossed.
bool isEar(const GridRing& ring, const std::vector<int>& next, int p, int i, int q) {
    const GridPoint a = ring[p], b = ring[i], c = ring[q];
    for (int r = next[q]; r != p; r = next[r]) {
        const GridPoint v = ring[r];
        if (v == a || v == b || v == c) continue;
        if (insideOrOn(v, a, b, c)) return false;
    }
    return true;
}

uint64_t edgeKey(int a, int b) { return (uint64_t(uint32_t(a)) << 32) | uint32_t(b); }

int wrap(int i, int n) { return ((i % n) + n) % n; }

/// The position of directed edge a->b in a piece, or -1.
int findEdge(const Piece& piece, int a, int b) {
    const int n = int(piece.size());
    for (int k = 0; k < n; ++k) {
        if (piece[k] == a && piece[wrap(k + 1, n)] == b) return k;
    }
    return -1;
}

/// Joins q onto p across p's edge k (which q holds reversed at j), if the union is convex and small enough.
/// Only the two ends of the shared edge change their angle; one that becomes straight is dropped.
bool tryMerge(const GridRing& ring, Piece& p, const Piece& q, int k, int j, int maxVertices) {
    const int np = int(p.size()), nq = int(q.size());
    Piece merged;
    merged.reserve(size_t(np + nq - 2));
    for (int t = 0; t < np; ++t) merged.push_back(p[wrap(k + 1 + t, np)]);  // b ... a
    for (int t = 0; t < nq - 2; ++t) merged.push_back(q[wrap(j + 2 + t, nq)]);

    const int n = int(merged.size());
    const int seams[2] = {np - 1, 0};  // a, then b
    bool straight[2] = {false, false};
    for (int s = 0; s < 2; ++s) {
        const int v = seams[s];
        const int64_t turn = cross(ring[merged[wrap(v - 1, n)]], ring[merged[v]], ring[merged[wrap(v + 1, n)]]);
        if (turn < 0) return false;
        straight[s] = turn == 0;
    }
    if (straight[0]) merged.erase(merged.begin() + seams[0]);
    if (straight[1]) merged.erase(merged.begin() + seams[1]);
    if (int(merged.size()) > maxVertices || merged.size() < 3) return false;
    for (size_t a = 0; a < merged.size(); ++a) {
        for (size_t b = a + 1; b < merged.size(); ++b) {
            if (merged[a] == merged[b]) return false;
        }
    }
    p = std::move(merged);
    return true;
}

/// One sweep over all pieces, merging every pair that may be merged. Returns whether anything changed.
bool mergePass(const GridRing& ring, std::vector<Piece>& pieces, int maxVertices) {
    std::unordered_map<uint64_t, int> owner;
    for (int i = 0; i < int(pieces.size()); ++i) {
        const Piece& piece = pieces[i];
        for (int k = 0; k < int(piece.size()); ++k) owner[edgeKey(piece[k], piece[wrap(k + 1, int(piece.size()))])] = i;
    }
    bool changed = false;
    for (int i = 0; i < int(pieces.size()); ++i) {
        for (int k = 0; k < int(pieces[i].size()); ++k) {
            Piece& p = pieces[i];
            const int a = p[k], b = p[wrap(k + 1, int(p.size()))];
            const auto found = owner.find(edgeKey(b, a));
            if (found == owner.end() || found->second == i) continue;
            Piece& q = pieces[found->second];
            const int j = findEdge(q, b, a);
            if (j < 0 || !tryMerge(ring, p, q, k, j, maxVertices)) continue;
            q.clear();
            for (int e = 0; e < int(p.size()); ++e) owner[edgeKey(p[e], p[wrap(e + 1, int(p.size()))])] = i;
            changed = true;
            k = -1;  // the piece changed: look at all of its edges again
        }
    }
    return changed;
}

}  // namespace

std::vector<Triangle> triangulate(const GridRing& ring) {
    std::vector<Triangle> triangles;
    const int n = int(ring.size());
    if (n < 3) return triangles;
    std::vector<int> prev(static_cast<size_t>(n)), next(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        prev[i] = wrap(i - 1, n);
        next[i] = wrap(i + 1, n);
    }
    int remaining = n;
    int i = 0;
    int misses = 0;  // vertices looked at since the last cut; a full round without one means the ring is broken
    while (remaining > 3 && misses < remaining) {
        const int p = prev[i], q = next[i];
        const int64_t turn = cross(ring[p], ring[i], ring[q]);
        if (turn == 0 || (turn > 0 && isEar(ring, next, p, i, q))) {
            if (turn > 0) triangles.push_back({p, i, q});
            next[p] = q;
            prev[q] = p;
            --remaining;
            misses = 0;
            i = p;  // p's angle has changed
            continue;
        }
        i = q;
        ++misses;
    }
    if (remaining == 3 && cross(ring[prev[i]], ring[i], ring[next[i]]) > 0) triangles.push_back({prev[i], i, next[i]});
    return triangles;
}

std::vector<GridRing> convexPartition(const GridRing& ring, int maxVertices) {
    std::vector<Piece> pieces;
    for (const Triangle& t : triangulate(ring)) pieces.push_back({t[0], t[1], t[2]});
    while (mergePass(ring, pieces, maxVertices)) {
    }
    std::vector<GridRing> result;
    for (const Piece& piece : pieces) {
        if (piece.empty()) continue;
        GridRing& out = result.emplace_back();
        for (int index : piece) out.push_back(ring[index]);
    }
    return result;
}

}  // namespace ka::shapes
