#pragma once
// The guard between the game's numbers and Box2D. The Box2D we ship keeps its assertions, and a failed one ends the
// process, so every shape, mass, limit and vector goes through here on its way in: whatever a finger, a save file or
// a bug produces comes out as something Box2D accepts, as close to what was meant as it can be.
//
// Masses: fixtures should carry no density and bodies get their mass from safeMassData. Box2D's own mass sum takes
// the inertia about the body's origin and subtracts mass x offset squared in single precision, which cancels to
// nothing (and asserts) for shapes tiny against their distance from that origin.
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_shape.h>

#include <glm/vec2.hpp>
#include <optional>
#include <span>
#include <utility>
#include <vector>

class b2Body;

namespace ka::shapes {

/// Box2D merges polygon points closer than this.
inline constexpr float kWeldDistance = 0.5f * b2_linearSlop;
/// Every two points of a piece are at least this far apart: twice the weld distance.
inline constexpr float kMinSeparation = b2_linearSlop;
/// The thinnest box, and twice the smallest radius, a collider may have.
inline constexpr float kMinSide = 0.01f;
/// The smallest area a piece may have, far above the b2_epsilon Box2D requires of it.
inline constexpr float kMinArea = 1e-5f;
/// Each corner of a piece turns by at least this much (the sine of the angle between its edges), so that Box2D's
/// hull, computed in single precision, keeps every corner.
inline constexpr float kMinTurnSine = 1e-3f;
/// Coordinates are clamped to this magnitude. Beyond it single precision has no room for a collider's detail.
inline constexpr float kMaxCoordinate = 1e6f;
/// The most points Box2D takes in one polygon.
inline constexpr int kMaxVertices = b2_maxPolygonVertices;

// --- Numbers ---

bool finite(float value);
bool finite(glm::vec2 value);
/// value if it is finite, else fallback.
float finiteOr(float value, float fallback);
/// value if both its components are finite, else fallback.
glm::vec2 finiteOr(glm::vec2 value, glm::vec2 fallback);
/// value if it is finite and not negative, else fallback: dampings, stiffnesses, maximum forces.
float nonNegativeOr(float value, float fallback);
/// A position Box2D can hold: fallback if not finite, then clamped to kMaxCoordinate on each axis.
glm::vec2 worldPoint(glm::vec2 value, glm::vec2 fallback = {0, 0});

// --- Polygons ---

/// Whether Box2D takes these points as they are: 3 to kMaxVertices finite points, counter-clockwise and strictly
/// convex, every pair kMinSeparation apart, every corner turning by kMinTurnSine, area at least kMinArea.
bool isSafePiece(std::span<const glm::vec2> points);

/// The convex hull of the finite points, pruned (closest points, flattest corners, then the least area first) until it
/// passes isSafePiece; nothing when too little remains.
std::optional<std::vector<glm::vec2>> safeHull(std::span<const glm::vec2> points);

/// A box over the bounds lo..hi, at least kMinSide on each side around their centre and grown further where single
/// precision needs it (far from the origin), so that it always passes isSafePiece.
std::vector<glm::vec2> boundsPiece(glm::vec2 lo, glm::vec2 hi);

/// Any outline a finger can draw (concave, self-crossing, clockwise or not, with doubled or near points, straight
/// runs or NaNs) as convex pieces, each one passing isSafePiece. Where the outline crosses itself, every region it
/// winds around is solid (the non-zero rule): a loop drawn twice or a five-pointed star stays filled, where the
/// even-odd rule would punch holes the player never meant. When nothing usable remains (a line, a dot, a sliver),
/// the result is one box over the outline's bounds, at least kMinSide thick, so that the collider still collides.
/// Empty only when no point is finite.
std::vector<std::vector<glm::vec2>> convexPieces(std::span<const glm::vec2> outline);

/// A convex polygon over the hull of the points, pruned to pass isSafePiece; the box over them when too thin.
b2PolygonShape makePolygon(std::span<const glm::vec2> points);
/// A box of the given half extents (their size, floored at half of kMinSide), centre and angle in radians.
b2PolygonShape makeBox(glm::vec2 halfExtents, glm::vec2 centre = {0, 0}, float angle = 0);
/// A circle, its radius floored at half of kMinSide.
b2CircleShape makeCircle(float radius, glm::vec2 centre = {0, 0});

enum class CapsuleAxis { x, y };

/// A capsule as Box2D can build it: a box between two round ends. A capsule no longer than it is wide is a circle.
struct CapsuleShapes {
    std::optional<b2PolygonShape> middle;
    std::vector<b2CircleShape> ends;  // two, or one when the capsule is a circle
};

/// A capsule of full width and height size, lying along the given axis.
CapsuleShapes makeCapsule(glm::vec2 size, glm::vec2 centre = {0, 0}, CapsuleAxis axis = CapsuleAxis::y);

// --- Bodies and joints ---

/// Mass data Box2D accepts: mass finite and positive (1 when not finite), centre finite and in range, and inertia
/// (about the body's origin, as Box2D counts it) above mass x |centre|^2 by a margin that survives its rounding.
b2MassData safeMassData(float mass, glm::vec2 centre, float inertia);

/// Joint limits in order: a non-finite limit counts as 0, both are clamped to kMaxCoordinate, then swapped if
/// lower > upper.
std::pair<float, float> orderedLimits(float lower, float upper);

/// Whether a joint may join these bodies: both present and not the same one.
bool joinable(const b2Body* a, const b2Body* b);

}  // namespace ka::shapes
