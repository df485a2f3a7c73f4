#include "platform/physics/shape_safety.h"

#include <box2d/b2_body.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace ka::shapes {

namespace {

using Points = std::vector<glm::vec2>;

constexpr float kDefaultMass = 1;
constexpr float kMinMass = 1e-6f;  // kilograms
constexpr float kMaxMass = 1e9f;   // kilograms; keeps mass x offset squared finite
/// The smallest radius of gyration about the centre of mass: a body spins like at least a speck this wide.
constexpr float kMinGyration = 0.5f * kMinSide;
/// How far the inertia about the origin must exceed mass x offset squared, relative to the latter.
constexpr float kInertiaMargin = 1e-3f;
/// Growth steps for a box that single precision cannot yet hold; doubling 64 times outgrows any float.
constexpr int kMaxBoxGrowths = 64;
/// Prune steps for a hull; each drops one point, so a hull of a handful of points needs few.
constexpr int kMaxPruneSteps = 256;

double cross(glm::dvec2 a, glm::dvec2 b) { return a.x * b.y - a.y * b.x; }

double signedArea(std::span<const glm::vec2> points) {
    double twice = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const glm::dvec2 a = points[i], b = points[(i + 1) % points.size()];
        twice += cross(a, b);
    }
    return 0.5 * twice;
}

/// The sine of the turn at corner i, positive for a left turn.
double turnSine(const Points& p, size_t i) {
    const size_t n = p.size();
    const glm::dvec2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
    const double lengths = glm::length(b - a) * glm::length(c - b);
    return lengths > 0 ? cross(b - a, c - b) / lengths : 0;
}

/// The area lost by dropping corner i.
double cornerArea(const Points& p, size_t i) {
    const size_t n = p.size();
    const glm::dvec2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
    return std::abs(cross(b - a, c - a));
}

/// Counter-clockwise convex hull without straight corners, exact on the float inputs up to double rounding.
Points hullOf(Points points) {
    std::sort(points.begin(), points.end(),
              [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() < 3) return points;
    Points hull(2 * points.size());
    size_t k = 0;
    const auto turnsLeft = [&](glm::dvec2 o, glm::dvec2 a, glm::dvec2 b) { return cross(a - o, b - o) > 0; };
    for (const glm::vec2 p : points) {  // lower chain
        while (k >= 2 && !turnsLeft(hull[k - 2], hull[k - 1], p)) --k;
        hull[k++] = p;
    }
    const size_t lower = k + 1;
    for (size_t i = points.size() - 1; i-- > 0;) {  // upper chain
        while (k >= lower && !turnsLeft(hull[k - 2], hull[k - 1], points[i])) --k;
        hull[k++] = points[i];
    }
    hull.resize(k - 1);  // the last point repeats the first
    return hull;
}

/// Drops the one corner that most stands in the way of isSafePiece; false when none does.
bool pruneOnce(Points& p) {
    const size_t n = p.size();
    const auto cheaper = [&](size_t a, size_t b) { return cornerArea(p, a) <= cornerArea(p, b) ? a : b; };
    double closest = INFINITY;
    size_t closeA = 0, closeB = 0;
    for (size_t a = 0; a < n; ++a) {
        for (size_t b = a + 1; b < n; ++b) {
            const double d = glm::length(glm::dvec2(p[a]) - glm::dvec2(p[b]));
            if (d < closest) closest = d, closeA = a, closeB = b;
        }
    }
    if (closest < kMinSeparation) {
        p.erase(p.begin() + std::ptrdiff_t(cheaper(closeA, closeB)));
        return true;
    }
    size_t flattest = 0;
    for (size_t i = 1; i < n; ++i) {
        if (turnSine(p, i) < turnSine(p, flattest)) flattest = i;
    }
    if (turnSine(p, flattest) <= kMinTurnSine) {
        p.erase(p.begin() + std::ptrdiff_t(flattest));
        return true;
    }
    if (int(n) > kMaxVertices) {
        size_t least = 0;
        for (size_t i = 1; i < n; ++i) least = cheaper(least, i);
        p.erase(p.begin() + std::ptrdiff_t(least));
        return true;
    }
    return false;
}

Points boxCorners(glm::dvec2 centre, glm::dvec2 half, double angle) {
    const glm::dvec2 ax{std::cos(angle), std::sin(angle)}, ay{-ax.y, ax.x};
    return {glm::vec2(centre - ax * half.x - ay * half.y), glm::vec2(centre + ax * half.x - ay * half.y),
            glm::vec2(centre + ax * half.x + ay * half.y), glm::vec2(centre - ax * half.x + ay * half.y)};
}

/// A box that always passes isSafePiece: grown from the given half extents until single precision holds it, and
/// moved inward where it would reach past kMaxCoordinate.
Points safeBox(glm::dvec2 centre, glm::dvec2 half, double angle) {
    const double c = std::abs(std::cos(angle)), s = std::abs(std::sin(angle));
    half = glm::max(half, glm::dvec2(0.5 * kMinSide));
    for (int i = 0; i < kMaxBoxGrowths; ++i, half *= 2.0) {
        const glm::dvec2 reach{c * half.x + s * half.y, s * half.x + c * half.y};
        const double overreach = std::max(reach.x, reach.y) / kMaxCoordinate;
        if (overreach > 1) half /= overreach;
        const glm::dvec2 room = glm::max(glm::dvec2(kMaxCoordinate) - reach, glm::dvec2(0));
        Points corners = boxCorners(glm::clamp(centre, -room, room), half, angle);
        if (isSafePiece(corners)) return corners;
    }
    return boxCorners({0, 0}, glm::dvec2(0.5 * kMinSide), 0);
}

b2PolygonShape polygonOf(const Points& piece) {
    b2Vec2 vertices[kMaxVertices];
    for (size_t i = 0; i < piece.size(); ++i) vertices[i] = {piece[i].x, piece[i].y};
    b2PolygonShape shape;
    shape.Set(vertices, int32(piece.size()));
    return shape;
}

float sizeOr(float value, float minimum) {
    return std::clamp(std::abs(finiteOr(value, minimum)), minimum, kMaxCoordinate);
}

}  // namespace

bool finite(float value) { return std::isfinite(value); }
bool finite(glm::vec2 value) { return std::isfinite(value.x) && std::isfinite(value.y); }
float finiteOr(float value, float fallback) { return finite(value) ? value : fallback; }
glm::vec2 finiteOr(glm::vec2 value, glm::vec2 fallback) { return finite(value) ? value : fallback; }
float nonNegativeOr(float value, float fallback) { return finite(value) && value >= 0 ? value : fallback; }

glm::vec2 worldPoint(glm::vec2 value, glm::vec2 fallback) {
    return glm::clamp(finiteOr(value, fallback), glm::vec2(-kMaxCoordinate), glm::vec2(kMaxCoordinate));
}

bool isSafePiece(std::span<const glm::vec2> points) {
    const size_t n = points.size();
    if (n < 3 || int(n) > kMaxVertices) return false;
    for (const glm::vec2 p : points) {
        if (!finite(p) || std::abs(p.x) > kMaxCoordinate || std::abs(p.y) > kMaxCoordinate) return false;
    }
    if (signedArea(points) < kMinArea) return false;
    const Points p(points.begin(), points.end());
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = i + 1; j < n; ++j) {
            if (glm::length(glm::dvec2(p[i]) - glm::dvec2(p[j])) < kMinSeparation) return false;
        }
        if (turnSine(p, i) <= kMinTurnSine) return false;
        // Strictly convex: every other point lies left of each edge (a star turns left at every corner too).
        const glm::dvec2 a = p[i], b = p[(i + 1) % n];
        for (size_t k = 0; k < n; ++k) {
            if (k != i && k != (i + 1) % n && cross(b - a, glm::dvec2(p[k]) - a) <= 0) return false;
        }
    }
    return true;
}

std::optional<Points> safeHull(std::span<const glm::vec2> points) {
    Points finitePoints;
    for (const glm::vec2 p : points) {
        if (finite(p)) finitePoints.push_back(worldPoint(p));
    }
    Points hull = hullOf(std::move(finitePoints));
    for (int step = 0; step < kMaxPruneSteps && hull.size() >= 3 && pruneOnce(hull); ++step) {
    }
    if (!isSafePiece(hull)) return std::nullopt;
    return hull;
}

Points boundsPiece(glm::vec2 lo, glm::vec2 hi) {
    lo = worldPoint(lo);
    hi = worldPoint(hi, lo);
    const glm::dvec2 a = glm::min(lo, hi), b = glm::max(lo, hi);
    return safeBox(0.5 * (a + b), 0.5 * (b - a), 0);
}

b2PolygonShape makePolygon(std::span<const glm::vec2> points) {
    if (const auto hull = safeHull(points)) return polygonOf(*hull);
    glm::vec2 lo{INFINITY}, hi{-INFINITY};
    for (const glm::vec2 p : points) {
        if (!finite(p)) continue;
        lo = glm::min(lo, worldPoint(p));
        hi = glm::max(hi, worldPoint(p));
    }
    return polygonOf(boundsPiece(finiteOr(lo, {0, 0}), finiteOr(hi, {0, 0})));
}

b2PolygonShape makeBox(glm::vec2 halfExtents, glm::vec2 centre, float angle) {
    const glm::dvec2 half{sizeOr(halfExtents.x, 0.5f * kMinSide), sizeOr(halfExtents.y, 0.5f * kMinSide)};
    return polygonOf(safeBox(worldPoint(centre), half, finiteOr(angle, 0)));
}

b2CircleShape makeCircle(float radius, glm::vec2 centre) {
    b2CircleShape shape;
    const glm::vec2 p = worldPoint(centre);
    shape.m_p = {p.x, p.y};
    shape.m_radius = sizeOr(radius, 0.5f * kMinSide);
    return shape;
}

CapsuleShapes makeCapsule(glm::vec2 size, glm::vec2 centre, CapsuleAxis axis) {
    const bool alongY = axis == CapsuleAxis::y;
    const float across = sizeOr(alongY ? size.x : size.y, kMinSide);
    const float along = sizeOr(alongY ? size.y : size.x, kMinSide);
    const float radius = 0.5f * across;
    const float halfStraight = 0.5f * (along - across);
    const glm::vec2 c = worldPoint(centre);
    CapsuleShapes capsule;
    if (halfStraight < 0.5f * kMinSide) {
        capsule.ends.push_back(makeCircle(radius, c));
        return capsule;
    }
    const glm::vec2 direction = alongY ? glm::vec2{0, 1} : glm::vec2{1, 0};
    capsule.middle = makeBox(alongY ? glm::vec2{radius, halfStraight} : glm::vec2{halfStraight, radius}, c);
    capsule.ends.push_back(makeCircle(radius, c - direction * halfStraight));
    capsule.ends.push_back(makeCircle(radius, c + direction * halfStraight));
    return capsule;
}

b2MassData safeMassData(float mass, glm::vec2 centre, float inertia) {
    b2MassData data;
    data.mass = finite(mass) ? std::clamp(mass, kMinMass, kMaxMass) : kDefaultMass;
    const glm::vec2 c = worldPoint(centre);
    data.center = {c.x, c.y};
    // Box2D takes the inertia about the origin and subtracts this, in single precision.
    const float offsetInertia = data.mass * (c.x * c.x + c.y * c.y);
    const float floor = offsetInertia * (1 + kInertiaMargin) + data.mass * kMinGyration * kMinGyration;
    data.I = std::max(finiteOr(inertia, 0), floor);
    while (!(data.I - offsetInertia > 0)) data.I = 2 * data.I + kMinArea;
    return data;
}

std::pair<float, float> orderedLimits(float lower, float upper) {
    lower = std::clamp(finiteOr(lower, 0), -kMaxCoordinate, kMaxCoordinate);
    upper = std::clamp(finiteOr(upper, 0), -kMaxCoordinate, kMaxCoordinate);
    return lower <= upper ? std::pair{lower, upper} : std::pair{upper, lower};
}

bool joinable(const b2Body* a, const b2Body* b) { return a != nullptr && b != nullptr && a != b; }

}  // namespace ka::shapes
