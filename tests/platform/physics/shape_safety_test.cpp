/*
 * Feeds outlines, sizes, masses and limits that Box2D would reject to the guarding functions, and
 * checks that what comes back is accepted and still close to what was asked. Outlines come from a
 * table of awkward cases and from a seeded generator; their pieces are measured against Clipper's
 * area, tested point by point, then put on a body in a real Box2D world. Box2D reports bad input
 * by an assertion that ends the program, so reaching the end of a simulation is itself a check.
 * The last test runs the raw inputs in child processes to show that they do abort.
 */
#include "platform/physics/shape_safety.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <limits>
#include <numbers>
#include <polyclipping/clipper.hpp>
#include <random>
#include <string>

namespace ka::shapes {
namespace {

using Outline = std::vector<glm::vec2>;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kPi = std::numbers::pi_v<float>;

// --- Outlines ---

Outline circle(int count, float radius, glm::vec2 centre = {0, 0}) {
    Outline points;
    // Runs counter-clockwise from (radius, 0). The first point is not repeated, since outlines are
    // closed from the last point back to the first.
    for (int i = 0; i < count; ++i) {
        const float a = 2 * kPi * float(i) / float(count);
        points.push_back(centre + radius * glm::vec2{std::cos(a), std::sin(a)});
    }
    return points;
}

Outline scaled(Outline points, float factor) {
    for (glm::vec2& p : points) p *= factor;
    return points;
}

Outline square(float side) { return {{0, 0}, {side, 0}, {side, side}, {0, side}}; }

/// A comb: a spine along the bottom with teeth pointing up, clockwise.
Outline comb(int teeth) {
    // The first tooth starts at (0, 1) as well, so that point stands twice in a row.
    Outline points = {{0, 0}, {0, 1}};
    for (int i = 0; i < teeth; ++i) {
        const float x = float(i) * 0.2f;
        points.insert(points.end(), {{x, 1}, {x + 0.1f, 1}, {x + 0.1f, 0.3f}, {x + 0.2f, 0.3f}});
    }
    // The last gap has no tooth after it. Its far corner is lifted from 0.3 to 1, so the outline
    // slants up to the right edge before it drops to the base.
    points.back() = {float(teeth) * 0.2f, 1};
    points.push_back({float(teeth) * 0.2f, 0});
    return points;
}

/// Two and a half turns of a widening spiral, closed straight back across its own turns.
Outline spiral() {
    Outline points;
    for (int i = 0; i < 100; ++i) {
        // The angle runs almost to 5 pi, two and a half turns, while the radius grows from 0.2 to
        // about 1.76.
        const float t = 5 * kPi * float(i) / 100;
        points.push_back((0.2f + 0.1f * t) * glm::vec2{std::cos(t), std::sin(t)});
    }
    return points;
}

/// A ring drawn as one stroke: round the outside, in along a slit, round the inside the other way, and back out.
Outline ringWithSlit() {
    Outline points = circle(40, 2);
    points.push_back({2, 0});
    Outline inner = circle(40, 1);
    points.push_back({1, 0});
    // Going round the inside backwards takes the winding there from 1 down to 0, so the non-zero
    // rule leaves the hole empty. The area is then about 3.13 * (4 - 1) = 9.4 and not the full
    // disc's 12.5.
    for (auto it = inner.rbegin(); it != inner.rend(); ++it) points.push_back(*it);
    points.push_back({1, 0});
    return points;
}

/// Every point doubled, or followed by a near twin closer than Box2D's weld distance.
Outline doubled(const Outline& outline, float offset) {
    Outline points;
    // The twin is shifted along both axes, so it lies 1.41 times the offset away: 0.0007 gives
    // 0.00099.
    for (const glm::vec2 p : outline) points.insert(points.end(), {p, p + glm::vec2{offset, -offset}});
    return points;
}

// --- Measures ---

/// The area an outline encloses under the non-zero rule, as Clipper measures it.
double clipperArea(const Outline& outline) {
    float extent = 0;
    for (const glm::vec2 p : outline) {
        if (finite(p)) extent = std::max({extent, std::abs(p.x), std::abs(p.y)});
    }
    // Without this the scale below would divide by zero. It covers an outline with no finite point
    // and one whose points are all at the origin, and neither has any area.
    if (extent == 0) return 0;
    // Clipper works in integers. The largest coordinate becomes 1e9, so tiny and huge outlines are
    // measured with the same relative precision.
    const double scale = 1e9 / extent;
    ClipperLib::Path path;
    for (const glm::vec2 p : outline) {
        if (finite(p))
            path.push_back({ClipperLib::cInt(std::llround(p.x * scale)), ClipperLib::cInt(std::llround(p.y * scale))});
    }
    ClipperLib::Paths solution;
    // Splits crossings into separate loops before measuring. The halves of the bow-tie wind
    // opposite ways and would cancel to 0 in a plain sum; as loops of their own they give 1 + 1 =
    // 2.
    ClipperLib::SimplifyPolygon(path, solution, ClipperLib::pftNonZero);
    double area = 0;
    // Clipper gives holes the opposite sign to outer loops, so adding the signed areas takes the
    // holes away.
    for (const ClipperLib::Path& p : solution) area += ClipperLib::Area(p);
    // An area grows with the square of the scale, so it is divided out twice.
    return std::abs(area) / (scale * scale);
}

/// The length of the outline's finite points, as drawn.
double perimeter(const Outline& outline) {
    Outline points;
    for (const glm::vec2 p : outline) {
        if (finite(p)) points.push_back(p);
    }
    double length = 0;
    // The remainder joins the last point to the first. With no points the loop does not run, so
    // there is no division by zero.
    for (size_t i = 0; i < points.size(); ++i) length += glm::distance(points[i], points[(i + 1) % points.size()]);
    return length;
}

// Signed area by the cross products of neighbouring points: positive for counter-clockwise,
// negative for clockwise, so callers can test the direction with it too. It works in doubles
// because for coordinates far from the origin large products nearly cancel.
double area(const Outline& piece) {
    double twice = 0;
    for (size_t i = 0; i < piece.size(); ++i) {
        const glm::dvec2 a = piece[i], b = piece[(i + 1) % piece.size()];
        twice += a.x * b.y - a.y * b.x;
    }
    return 0.5 * twice;
}

// The signs are kept, so a clockwise piece would lower the sum and show up in the comparisons,
// while overlapping pieces would raise it.
double totalArea(const std::vector<Outline>& pieces) {
    double sum = 0;
    for (const Outline& piece : pieces) sum += area(piece);
    return sum;
}

// --- Checks ---

/// What Box2D needs of a polygon, checked independently of isSafePiece: 3..8 points, counter-clockwise, no two
/// within its weld distance, and Set keeps every point (none welded away or dropped from the hull).
void expectBox2DTakes(const Outline& piece, const std::string& label) {
    // A failed ASSERT leaves only this function, and the calling test goes on with its next piece.
    ASSERT_GE(piece.size(), 3u) << label;
    // Also guards the copy below, whose array has room for exactly this many points.
    ASSERT_LE(int(piece.size()), b2_maxPolygonVertices) << label;
    EXPECT_GT(area(piece), 10 * b2_epsilon) << label;
    for (size_t i = 0; i < piece.size(); ++i) {
        // Compares every pair and not only neighbours, since Box2D welds any two points that are
        // close, wherever they stand in the outline.
        for (size_t j = i + 1; j < piece.size(); ++j) {
            EXPECT_GT(glm::distance(piece[i], piece[j]), 2 * kWeldDistance) << label;
        }
    }
    b2Vec2 vertices[b2_maxPolygonVertices];
    for (size_t i = 0; i < piece.size(); ++i) vertices[i] = {piece[i].x, piece[i].y};
    b2PolygonShape shape;
    shape.Set(vertices, int32(piece.size()));
    // Set drops welded points and points that are not corners of the hull, so an unchanged count
    // means that each one was kept.
    EXPECT_EQ(shape.m_count, int32(piece.size())) << label;
}

/// Puts every shape on one dynamic body over a static floor and steps. As the game does, fixtures carry no density
/// and the body's mass comes from the shapes' own mass (where Box2D checks a polygon's area) through safeMassData.
/// Any assertion on the way ends the test program.
void simulate(const std::vector<const b2Shape*>& shapes, glm::vec2 floorAt) {
    b2World world({0, -10});
    b2BodyDef floorDef;
    floorDef.position = {floorAt.x, floorAt.y};
    b2Body* floor = world.CreateBody(&floorDef);
    // makeBox takes half sizes, so the floor's top lies 1 above the position given by the caller.
    const b2PolygonShape floorShape = makeBox({1000, 1});
    floor->CreateFixture(&floorShape, 0);

    b2BodyDef bodyDef;
    bodyDef.type = b2_dynamicBody;
    b2Body* body = world.CreateBody(&bodyDef);
    double mass = 0, inertia = 0;
    glm::dvec2 moment{0, 0};
    for (const b2Shape* shape : shapes) {
        body->CreateFixture(shape, 0);
        b2MassData data;
        // With a density of 1 the mass equals the area. The inertia is taken about the body's
        // origin, not the shape's own centre, so the inertias can simply be added.
        shape->ComputeMass(&data, 1);
        mass += data.mass;
        moment += double(data.mass) * glm::dvec2(data.center.x, data.center.y);
        inertia += data.I;
    }
    // The moment divided by the mass is the common centre: masses 1 and 3 at x = 0 and 4 give 12 /
    // 3... weighted as (0 + 12) / 4 = 3. The mass must not be zero here.
    const b2MassData safe = safeMassData(float(mass), glm::vec2(moment / mass), float(inertia));
    body->SetMassData(&safe);
    for (int i = 0; i < 5; ++i) world.Step(0.02f, 10, 4);
    EXPECT_TRUE(finite(glm::vec2{body->GetPosition().x, body->GetPosition().y}));
}

void simulatePieces(const std::vector<Outline>& pieces) {
    std::vector<b2PolygonShape> shapes;
    glm::vec2 lowest{0, INFINITY};
    for (const Outline& piece : pieces) {
        shapes.push_back(makePolygon(piece));
        for (const glm::vec2 p : piece) lowest = {p.x, std::min(lowest.y, p.y)};
    }
    // Pointers are taken in a second pass, once the vector has its final size. Taken while it
    // grew, they could dangle after a reallocation.
    std::vector<const b2Shape*> pointers;
    for (const b2PolygonShape& shape : shapes) pointers.push_back(&shape);
    // With the floor's half height of 1, its top ends up 0.5 below the lowest point, so the body
    // starts clear of it.
    simulate(pointers, lowest - glm::vec2{0, 1.5f});
}

/// The fallback for an outline with nothing usable: one box, at least kMinSide on each side.
void expectFallbackBox(const std::vector<Outline>& pieces, const std::string& label) {
    ASSERT_EQ(pieces.size(), 1u) << label;
    ASSERT_EQ(pieces[0].size(), 4u) << label;
    glm::vec2 lo = pieces[0][0], hi = pieces[0][0];
    for (const glm::vec2 p : pieces[0]) lo = glm::min(lo, p), hi = glm::max(hi, p);
    // The factor 0.999 allows for rounding when the corners are computed far from the origin.
    EXPECT_GE(hi.x - lo.x, 0.999f * kMinSide) << label;
    EXPECT_GE(hi.y - lo.y, 0.999f * kMinSide) << label;
}

// --- Outline table ---

enum class Expect { sameArea, fallbackBox };

// One row of the table. The name labels failures, and the expected outcome chooses the check:
// equal area, or the single box given for an outline with nothing usable.
struct OutlineCase {
    std::string name;
    Outline outline;
    Expect expect;
};

std::vector<OutlineCase> nastyOutlines() {
    // A five-pointed star drawn in one stroke. Its middle is wound twice, so the non-zero rule
    // fills it, where an even-odd rule would leave it empty.
    const Outline star = {{0, 3}, {1.76f, -2.43f}, {-2.85f, 0.93f}, {2.85f, 0.93f}, {-1.76f, -2.43f}};
    Outline runs;  // a square with many points along each straight side
    for (int side = 0; side < 4; ++side) {
        for (int i = 0; i < 10; ++i) {
            // Stops at 0.9, since the corner at 1 is the first point of the next side. The corner
            // list repeats its first entry so that the fourth side has an end, and the result is
            // 40 points without doubles.
            const float t = float(i) / 10;
            const glm::vec2 corners[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
            runs.push_back(glm::mix(corners[side], corners[side + 1], t));
        }
    }
    Outline loopTwice = circle(50, 1);
    // Everything inside is wound twice, and the non-zero rule still counts it once, so the area to
    // match is that of a single circle.
    loopTwice.insert(loopTwice.end(), loopTwice.begin(), loopTwice.end());
    Outline sprinkled = square(1);
    // clipperArea skips points that are not finite, so the area to match is the plain square's,
    // which is 1.
    sprinkled.insert(sprinkled.begin() + 2, {kNaN, 0.5f});
    sprinkled.insert(sprinkled.begin(), {kInf, kNaN});
    return {
        {"collinear", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, Expect::fallbackBox},
        {"collinear runs", runs, Expect::sameArea},
        {"duplicates", doubled(square(1), 0), Expect::sameArea},
        {"near duplicates within 0.001", doubled(circle(30, 1), 0.0007f), Expect::sameArea},
        {"points within the weld distance", doubled(comb(5), 0.002f), Expect::sameArea},
        {"bow-tie", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, Expect::sameArea},
        {"star", star, Expect::sameArea},
        {"spiral", spiral(), Expect::sameArea},
        {"comb", comb(12), Expect::sameArea},
        {"ring drawn with a slit", ringWithSlit(), Expect::sameArea},
        {"loop drawn twice", loopTwice, Expect::sameArea},
        {"two points", {{0, 0}, {1, 1}}, Expect::fallbackBox},
        {"one point", {{5, 5}}, Expect::fallbackBox},
        {"100-point circle", circle(100, 1), Expect::sameArea},
        {"clockwise circle",
         [] {
             Outline c = circle(40, 1);
             std::reverse(c.begin(), c.end());
             return c;
         }(),
         Expect::sameArea},
        {"huge comb", scaled(comb(8), 1e4f), Expect::sameArea},
        {"huge star", scaled(star, 1e4f), Expect::sameArea},
        {"small comb", scaled(comb(4), 0.1f), Expect::sameArea},
        {"tiny square", square(1e-4f), Expect::fallbackBox},
        {"tiny circle", circle(20, 1e-3f), Expect::fallbackBox},
        {"sliver", {{0, 0}, {10, 0}, {5, 0.0005f}}, Expect::fallbackBox},
        {"NaNs among the points", sprinkled, Expect::sameArea},
    };
}

TEST(ConvexPieces, NastyOutlinesBecomePiecesBox2DTakes) {
    for (const OutlineCase& c : nastyOutlines()) {
        const std::vector<Outline> pieces = convexPieces(c.outline);
        ASSERT_FALSE(pieces.empty()) << c.name;
        for (const Outline& piece : pieces) {
            // Asks the module's own check as well as the independent one, so the two cannot drift
            // apart unnoticed.
            EXPECT_TRUE(isSafePiece(piece)) << c.name;
            expectBox2DTakes(piece, c.name);
        }
        if (c.expect == Expect::fallbackBox) {
            expectFallbackBox(pieces, c.name);
        } else {
            // The pieces fill the outline itself, not its hull: concave and crossed shapes keep their form.
            const double expected = clipperArea(c.outline);
            EXPECT_NEAR(totalArea(pieces), expected, 0.01 * expected) << c.name;
        }
        simulatePieces(pieces);
    }
}

TEST(ConvexPieces, ConcaveOutlineIsNotItsHull) {
    const std::vector<Outline> pieces = convexPieces(comb(12));
    // Each of the twelve teeth needs a piece of its own, and the spine below cannot be part of all
    // of them.
    EXPECT_GT(pieces.size(), 12u);
    const double hullArea = 2.4 * 1.0;
    // The spine has 2.4 * 0.3 = 0.72, the teeth 12 * 0.1 * 0.7 = 0.84 and the slanted end 0.035,
    // in all 1.595. The bound is 1.68, and a hull would have 2.4.
    EXPECT_LT(totalArea(pieces), 0.7 * hullArea);
}

TEST(ConvexPieces, FallbackBoxCoversTheBoundsAroundTheirCentre) {
    const std::vector<Outline> pieces = convexPieces(Outline{{1, 2}, {4, 2}});
    expectFallbackBox(pieces, "line");
    glm::vec2 lo = pieces[0][0], hi = pieces[0][0];
    for (const glm::vec2 p : pieces[0]) lo = glm::min(lo, p), hi = glm::max(hi, p);
    EXPECT_NEAR(lo.x, 1, 1e-6);
    EXPECT_NEAR(hi.x, 4, 1e-6);
    // The line is 3 wide, which is kept, but has no height. The missing side is raised to
    // kMinSide, half of it above and half below the line.
    EXPECT_NEAR(lo.y, 2 - 0.5f * kMinSide, 1e-6);
    EXPECT_NEAR(hi.y, 2 + 0.5f * kMinSide, 1e-6);
}

TEST(ConvexPieces, NothingFiniteGivesNothing) {
    // Without a finite point there is no place to put the fallback box, so the result is empty. A
    // single finite point is enough to get one.
    EXPECT_TRUE(convexPieces({}).empty());
    EXPECT_TRUE(convexPieces(Outline{{kNaN, 0}, {kInf, 1}, {0, -kInf}}).empty());
}

TEST(ConvexPieces, ExtremeCoordinatesAreClampedIntoRange) {
    // Each row gives an outline and the spot its pieces must surround. In the first, the corners
    // are clamped to the limit M, so their mean height is (-M - M + M) / 3 = -M / 3.
    const struct {
        Outline outline;
        glm::vec2 near;  // where the pieces end up
    } cases[] = {
        {{{-1e30f, -1e30f}, {1e30f, -1e30f}, {0, 1e30f}}, {0, -kMaxCoordinate / 3}},
        {{{1e6f, 1e6f}, {1e6f + 0.001f, 1e6f}, {1e6f, 1e6f + 0.001f}}, {1e6f, 1e6f}},
        {{{-3e38f, 0}, {3e38f, 0}, {0, 1e-30f}}, {0, 0}},
        {{{1e-38f, 0}, {0, 1e-38f}, {-1e-38f, 0}}, {0, 0}},
        {{{-7e5f, 3e5f}, {-7e5f + 0.002f, 3e5f}, {-7e5f, 3e5f + 0.002f}}, {-7e5f, 3e5f}},
    };
    for (const auto& c : cases) {
        const std::vector<Outline> pieces = convexPieces(c.outline);
        ASSERT_FALSE(pieces.empty());
        for (const Outline& piece : pieces) {
            expectBox2DTakes(piece, "extreme");
            glm::vec2 centre{0, 0};
            // Divides each point before adding, which keeps the running sum within the range of
            // the coordinates themselves.
            for (const glm::vec2 p : piece) centre += p / float(piece.size());
            // The allowance has a share for the whole coordinate range, a share for the distance
            // from the origin, where floats are coarser, and a fixed 0.001 for outlines near zero.
            EXPECT_LT(glm::distance(centre, c.near), 1e-6f * kMaxCoordinate + 1e-3f * glm::length(c.near) + 1e-3f)
                << c.near.x << " " << c.near.y;
        }
        simulatePieces(pieces);
    }
}

// --- Random outlines ---

/// Uniform in [lo, hi) from the generator's raw output, the same on every standard library.
float uniform(std::mt19937& random, float lo, float hi) {
    // Dropping 8 of 32 bits leaves 24, which a float holds exactly, so the fraction stays below 1.
    // From -1 to 1, a raw fraction of 0 gives -1 and one half gives 0.
    return lo + (hi - lo) * float(random() >> 8) / float(1u << 24);
}

Outline randomOutline(std::mt19937& random) {
    // At least one round is made, and count and kind are drawn before any point. Adding, removing
    // or reordering a draw changes every later outline of the run.
    const int count = 1 + int(random() % 40);
    const int kind = int(random() % 4);
    Outline points;
    for (int i = 0; i < count; ++i) {
        switch (kind) {
            case 0:  // scattered points: crossings everywhere
                // Braces fix the order of the two draws, left to right. As plain function
                // arguments they could be drawn in either order, and the outlines would differ
                // between compilers.
                points.push_back({uniform(random, -1, 1), uniform(random, -1, 1)});
                break;
            case 1: {  // a star with random spikes: simple but deeply concave
                const float a = 2 * kPi * float(i) / float(count);
                points.push_back(uniform(random, 0.05f, 1) * glm::vec2{std::cos(a), std::sin(a)});
                break;
            }
            case 2:  // a random walk, closed by a straight stroke back
                points.push_back((points.empty() ? glm::vec2{0, 0} : points.back()) +
                                 glm::vec2{uniform(random, -0.5f, 0.5f), uniform(random, -0.5f, 0.5f)});
                break;
            default: {  // a circle with near and doubled points
                const float a = 2 * kPi * float(i) / float(count);
                const glm::vec2 p{std::cos(a), std::sin(a)};
                points.push_back(p);
                if (random() % 3 == 0) points.push_back(p + glm::vec2{uniform(random, -1, 1), 0} * 0.003f);
            }
        }
        // Added after the round's own point, so the first point of an outline is always finite and
        // there is always something to make a piece from. In a random walk the next point builds
        // on this one, so x stays NaN from there to the end.
        if (random() % 50 == 0) points.push_back({kNaN, uniform(random, -1, 1)});
    }
    // The exponent is drawn evenly, so sizes from 0.0001 to 10000 are equally likely at each power
    // of ten.
    const float scale = std::pow(10.0f, uniform(random, -4, 4));
    const glm::vec2 offset{uniform(random, -2, 2), uniform(random, -2, 2)};
    // The offset is applied before the scale, so it is up to twice the unit size of the shape at
    // any scale.
    for (glm::vec2& p : points) p = (p + offset) * scale;
    return points;
}

TEST(ConvexPieces, RandomOutlinesBecomePiecesBox2DTakes) {
    // The fixed seed gives the same outlines in each run, so the number in a failure's label is
    // enough to find the outline again.
    std::mt19937 random(20240601);
    for (int n = 0; n < 3000; ++n) {
        const Outline outline = randomOutline(random);
        const std::string label = "outline " + std::to_string(n);
        const std::vector<Outline> pieces = convexPieces(outline);
        ASSERT_FALSE(pieces.empty()) << label;
        for (const Outline& piece : pieces) expectBox2DTakes(piece, label);
        // Detail finer than Box2D can hold is lost: at most a strip kMinSeparation wide along the outline.
        const double expected = clipperArea(outline);
        const double detail = perimeter(outline) * kMinSeparation;
        // A single piece for an outline smaller than the lost detail may be the fallback box. Its
        // area can be larger than the outline's, so the two are not compared.
        if (pieces.size() > 1 || expected > detail) {
            EXPECT_NEAR(totalArea(pieces), expected, 0.01 * expected + detail) << label;
        }
        simulatePieces(pieces);
        if (HasFailure()) return;  // one broken outline is enough to read
    }
}

// --- Shapes, masses and limits ---

double shapeArea(const b2Shape& shape) {
    // A density of 1 makes the mass equal to the area.
    b2MassData data;
    shape.ComputeMass(&data, 1);
    return data.mass;
}

TEST(ShapeMakers, BoxesOfAnySizeAreTaken) {
    struct Case {
        glm::vec2 halfExtents, centre;
        float angle;
    };
    // Half sizes of zero, below zero, not finite and far apart in scale, with centres and angles
    // that are just as bad. Each must still give four corners and at least the smallest area.
    const Case cases[] = {
        {{0, 0}, {0, 0}, 0},        {{-1, 2}, {0, 0}, 0.3f},    {{kNaN, 1}, {0, 0}, 0},
        {{kInf, -kInf}, {0, 0}, 0}, {{1e-9f, 1e9f}, {0, 0}, 0}, {{0, 0}, {1e6f, -1e6f}, 1},
        {{0, 0}, {3e38f, 0}, 0},    {{1, 1}, {kNaN, 2}, kNaN},  {{0.001f, 0.001f}, {5e4f, 5e4f}, 0.7f},
    };
    for (const Case& c : cases) {
        const b2PolygonShape box = makeBox(c.halfExtents, c.centre, c.angle);
        EXPECT_EQ(box.m_count, 4);
        EXPECT_GE(shapeArea(box), 0.99 * kMinSide * kMinSide);
        simulate({&box}, {0, -kMaxCoordinate});
    }
    const b2PolygonShape plain = makeBox({1, 2}, {3, 4});
    // Half sizes 1 and 2 make a box of 2 by 4, so good input passes through unchanged.
    EXPECT_NEAR(shapeArea(plain), 8, 1e-5);
    EXPECT_NEAR(plain.m_centroid.x, 3, 1e-6);
    EXPECT_NEAR(plain.m_centroid.y, 4, 1e-6);
}

TEST(ShapeMakers, CirclesHaveAFlooredRadius) {
    // A negative radius counts by its size, so -2 gives 2. Zero and NaN are raised to half of
    // kMinSide, and 1e30 is cut to the largest coordinate.
    const struct {
        float radius, expected;
    } cases[] = {{1.5f, 1.5f}, {0, 0.5f * kMinSide}, {-2, 2}, {kNaN, 0.5f * kMinSide}, {1e30f, kMaxCoordinate}};
    for (const auto& c : cases) {
        const b2CircleShape circle = makeCircle(c.radius, {kNaN, 1});
        EXPECT_EQ(circle.m_radius, c.expected) << c.radius;
        EXPECT_EQ(circle.m_p.x, 0);  // a centre with a NaN is no centre at all
        EXPECT_EQ(circle.m_p.y, 0);
    }
}

TEST(ShapeMakers, CapsuleIsABoxBetweenTwoRoundEnds) {
    const CapsuleShapes upright = makeCapsule({1, 3}, {0, 0}, CapsuleAxis::y);
    ASSERT_TRUE(upright.middle);
    // A size of 1 by 3 gives ends of radius 0.5, which take 0.5 off the length at each end. The
    // box between is 1 by 2, and the round ends are centred at -1 and 1.
    EXPECT_NEAR(shapeArea(*upright.middle), 1 * 2, 1e-5);
    ASSERT_EQ(upright.ends.size(), 2u);
    EXPECT_EQ(upright.ends[0].m_radius, 0.5f);
    EXPECT_EQ(upright.ends[0].m_p.y, -1);
    EXPECT_EQ(upright.ends[1].m_p.y, 1);

    // The long side now lies along x, and the centre of 10 shifts the ends from -1 and 1 to 9 and
    // 11.
    const CapsuleShapes lying = makeCapsule({3, 1}, {10, 0}, CapsuleAxis::x);
    ASSERT_TRUE(lying.middle);
    ASSERT_EQ(lying.ends.size(), 2u);
    EXPECT_EQ(lying.ends[0].m_p.x, 9);
    EXPECT_EQ(lying.ends[1].m_p.x, 11);

    // When the capsule is no longer than it is wide, no straight part is left, so there is no box
    // and both ends fall together into one circle. The size 2 by 1 gives radius 1.
    for (const glm::vec2 size : {glm::vec2{2, 1}, glm::vec2{0, 0}, glm::vec2{kNaN, -kInf}}) {
        const CapsuleShapes round = makeCapsule(size, {0, 0}, CapsuleAxis::y);
        EXPECT_FALSE(round.middle);
        ASSERT_EQ(round.ends.size(), 1u);
        EXPECT_EQ(round.ends[0].m_radius, std::max(0.5f * kMinSide, finiteOr(0.5f * size.x, 0)));
        simulate({&round.ends[0]}, {0, -2});
    }
    simulate({&*upright.middle, &upright.ends[0], &upright.ends[1]}, {0, -3});
}

TEST(SafeMassData, KeepsGoodDataAndMendsBadData) {
    // The inertia of 5 is above mass times offset squared, 2 * 1 = 2, so the data must come back
    // as it was.
    const b2MassData good = safeMassData(2, {1, 0}, 5);
    EXPECT_EQ(good.mass, 2);
    EXPECT_EQ(good.center.x, 1);
    EXPECT_EQ(good.I, 5);

    // The first two rows have inertias below and exactly at mass times offset squared, which is 1:
    // equality fails too. With 5 at (1e5, 3) the product is 5e10 + 45, and floats of that size are
    // 4096 apart, so the 45 is lost.
    const struct {
        float mass;
        glm::vec2 centre;
        float inertia;
    } cases[] = {
        {1, {1, 0}, 0.5f},   {1, {1, 0}, 1},        {0, {0, 0}, 0},         {-3, {2, 2}, 1},
        {kNaN, {0, 0}, 1},   {kInf, {1, 1}, kInf},  {1, {kNaN, 0}, kNaN},   {1e30f, {1e6f, 1e6f}, 0},
        {1e-20f, {0, 0}, 0}, {5, {1e5f, 3}, 5e10f}, {1, {3e38f, 3e38f}, 1}, {1, {0.1f, 0.2f}, -1},
    };
    for (const auto& c : cases) {
        const b2MassData data = safeMassData(c.mass, c.centre, c.inertia);
        EXPECT_GT(data.mass, 0);
        b2World world({0, 0});
        b2BodyDef def;
        def.type = b2_dynamicBody;
        b2Body* body = world.CreateBody(&def);
        body->SetMassData(&data);
        // GetInertia is taken about the body's origin. Subtracting mass times offset squared
        // leaves the inertia about the centre of mass, the value Box2D asserts to be above zero.
        EXPECT_GT(body->GetInertia() - data.mass * b2Dot(data.center, data.center), 0);
        world.Step(0.02f, 10, 4);
    }
}

TEST(OrderedLimits, ComeOutInOrderAndFinite) {
    // Values are mended first and put in order afterwards: (3, NaN) becomes (3, 0) and then (0,
    // 3), and two infinities both become 0. Finite values beyond the range are clamped.
    const struct {
        float lower, upper, expectedLower, expectedUpper;
    } cases[] = {
        {-1, 1, -1, 1},     {1, -1, -1, 1},      {kNaN, 2, 0, 2}, {3, kNaN, 0, 3},
        {kNaN, kNaN, 0, 0}, {kInf, -kInf, 0, 0}, {5, 5, 5, 5},    {1e30f, -1e30f, -kMaxCoordinate, kMaxCoordinate},
    };
    for (const auto& c : cases) {
        const auto [lower, upper] = orderedLimits(c.lower, c.upper);
        EXPECT_EQ(lower, c.expectedLower) << c.lower << " " << c.upper;
        EXPECT_EQ(upper, c.expectedUpper) << c.lower << " " << c.upper;
    }
}

TEST(Numbers, NonFiniteValuesGiveWayToFallbacks) {
    EXPECT_EQ(finiteOr(kNaN, 3), 3);
    EXPECT_EQ(finiteOr(-kInf, 3), 3);
    EXPECT_EQ(finiteOr(2.5f, 3), 2.5f);
    // One bad coordinate replaces the whole vector, so a good y of one point is not mixed with the
    // x of another.
    EXPECT_EQ(finiteOr(glm::vec2{1, kNaN}, {7, 8}), (glm::vec2{7, 8}));
    EXPECT_EQ(nonNegativeOr(-0.1f, 1), 1);
    // Zero is a valid value here and is kept; the fallback is for values below it.
    EXPECT_EQ(nonNegativeOr(0, 1), 0);
    EXPECT_EQ(worldPoint({kNaN, 0}, {1, 2}), (glm::vec2{1, 2}));
    EXPECT_EQ(worldPoint({1e30f, -5}), (glm::vec2{kMaxCoordinate, -5}));
}

// --- Why the guards exist ---

/// A world with one dynamic body, enough to feed Box2D something bad.
struct Scene {
    b2World world{{0, -10}};
    b2Body* body = nullptr;
    b2Body* other = nullptr;

    Scene() {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        body = world.CreateBody(&def);
        // A second body at the same place, since a valid joint needs two different ones.
        other = world.CreateBody(&def);
    }
    b2RevoluteJoint* hinge(b2Body* a, b2Body* b) {
        b2RevoluteJointDef def;
        def.bodyA = a;
        def.bodyB = b;
        // The cast matches the definition passed in: a revolute definition makes a revolute joint.
        // The world owns it and frees it with itself.
        return static_cast<b2RevoluteJoint*>(world.CreateJoint(&def));
    }
};

TEST(ShapeSafetyDeathTest, RawInputsAbortBox2DWhereGuardedOnesDoNot) {
    // This style starts the test program afresh for each expected death instead of only forking,
    // so the child is not affected by threads in the parent.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The same points are held twice, as Box2D's vectors for the raw calls and as outlines for the
    // guarded ones.
    const b2Vec2 collinear[] = {{0, 0}, {1, 0}, {2, 0}};
    const b2Vec2 welded[] = {{0, 0}, {0.001f, 0}, {0, 0.001f}};
    const Outline collinearOutline = {{0, 0}, {1, 0}, {2, 0}};
    const Outline weldedOutline = {{0, 0}, {0.001f, 0}, {0, 0.001f}};
    struct Case {
        const char* name;
        // Both get the same bad input. The first is expected to abort, the second to return.
        std::function<void()> raw, guarded;
    };
    const Case cases[] = {
        {"collinear polygon", [&] { b2PolygonShape().Set(collinear, 3); }, [&] { makePolygon(collinearOutline); }},
        {"points within the weld distance", [&] { b2PolygonShape().Set(welded, 3); },
         [&] { makePolygon(weldedOutline); }},
        {"box of zero area",
         [] {
             Scene scene;
             b2PolygonShape box;
             box.SetAsBox(0, 0);
             // SetAsBox itself takes the zero size. The density of 1 makes the body compute its
             // mass here, and that is where the polygon's area is checked.
             scene.body->CreateFixture(&box, 1);
         },
         [] {
             Scene scene;
             const b2PolygonShape box = makeBox({0, 0});
             scene.body->CreateFixture(&box, 1);
         }},
        {"NaN position",
         [] {
             Scene scene;
             b2BodyDef def;
             def.position = {kNaN, 0};
             scene.world.CreateBody(&def);
         },
         [] {
             Scene scene;
             b2BodyDef def;
             const glm::vec2 p = worldPoint({kNaN, 0});
             def.position = {p.x, p.y};
             scene.world.CreateBody(&def);
         }},
        {"joint with one body at both ends",
         [] {
             Scene scene;
             scene.hinge(scene.body, scene.body);
         },
         [] {
             Scene scene;
             // joinable says no for one body at both ends, so no joint is made. The line after
             // shows that it does not refuse two different bodies.
             if (joinable(scene.body, scene.body)) scene.hinge(scene.body, scene.body);
             EXPECT_TRUE(joinable(scene.body, scene.other));
         }},
        {"inertia not above mass times offset squared",
         [] {
             const b2MassData data{1, {1, 0}, 0.5f};
             Scene().body->SetMassData(&data);
         },
         [] {
             const b2MassData data = safeMassData(1, {1, 0}, 0.5f);
             Scene().body->SetMassData(&data);
         }},
        {"lower limit above the upper",
         [] {
             Scene scene;
             scene.hinge(scene.body, scene.other)->SetLimits(1, -1);
         },
         [] {
             Scene scene;
             const auto [lower, upper] = orderedLimits(1, -1);
             scene.hinge(scene.body, scene.other)->SetLimits(lower, upper);
         }},
    };
    for (const Case& c : cases) {
        // The raw call runs in a child process, which must die with this word in its error output.
        // That needs a build in which assertions are switched on.
        EXPECT_DEATH(c.raw(), "Assertion") << c.name;
        // Runs in the test's own process, so an assertion here would end the whole program and not
        // just fail this case.
        c.guarded();
    }
}

}  // namespace
}  // namespace ka::shapes
