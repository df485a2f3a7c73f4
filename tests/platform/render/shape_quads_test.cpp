// Ground outlines into quads: the fill covers the outline exactly, cut where its picture repeats; the edge strip
// runs along top edges only, unbroken over peaks.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "platform/render/shape_quads.h"

namespace ka {
namespace {

// The area of a quad (a triangle when its last corner repeats the third), by the shoelace formula.
float areaOf(const Quad& q) {
    float twice = 0;
    for (size_t i = 0; i < 4; ++i) {
        const glm::vec2 a = q.corners[i], b = q.corners[(i + 1) % 4];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice * 0.5f;
}

TEST(ShapeQuads, TheFillCoversTheOutlineOnceWithEachPartInsideOneRepeat) {
    const struct {
        const char* what;
        std::vector<glm::vec2> outline;
        float area;
    } cases[] = {
        {"a ramp", {{10, 0}, {22, 0}, {22, 2.5f}, {18, 2.5f}}, 20},
        {"a concave notch, clockwise", {{0, 0}, {0, 3}, {1, 3}, {1, 1}, {2, 1}, {2, 3}, {3, 3}, {3, 0}}, 7},
        {"a slope off the origin", {{-3.3f, -1.1f}, {4.9f, -1.1f}, {4.9f, 5.2f}}, 0.5f * 8.2f * 6.3f},
    };
    const glm::vec2 tile(1.28f, 1.28f);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        float total = 0;
        for (const ShapeRun& run : shapeFillRuns(c.outline, tile)) {
            for (const Quad& q : run.quads) {
                EXPECT_GE(areaOf(q), -1e-4f) << "counter-clockwise";
                total += areaOf(q);
                ASSERT_TRUE(q.cornerUv);
                // Picture coordinates follow the world position within one repeat.
                const glm::vec2 cell = glm::floor((q.corners[0] + q.corners[1] + q.corners[2]) / 3.0f / tile);
                for (size_t i = 0; i < 4; ++i)
                    EXPECT_NEAR(glm::length((*q.cornerUv)[i] - (q.corners[i] / tile - cell)), 0, 1e-3f);
                for (glm::vec2 corner : q.corners) {
                    EXPECT_GE(corner.x, run.bounds.x - 1e-5f);
                    EXPECT_LE(corner.y, run.bounds.w + 1e-5f);
                }
            }
        }
        EXPECT_NEAR(total, c.area, 1e-3f * c.area);
    }
}

TEST(ShapeQuads, TheEdgeStripFollowsTopEdgesOnlyAndHangsFromThem) {
    const EdgeStrip strip{{1.28f, 0.48f}, 0.18f, 50};
    const struct {
        const char* what;
        std::vector<glm::vec2> outline;
        size_t runs;
        float length;  // along x
    } cases[] = {
        {"a box: its top only", {{0, 0}, {4, 0}, {4, 1}, {0, 1}}, 1, 4},
        {"a peak: both slopes in one run", {{0, 0}, {10, 0}, {5, 4}}, 1, 10},
        {"a cliff steeper than the limit breaks the run", {{0, 0}, {6, 0}, {6, 1}, {3, 1}, {2.9f, 3}, {0, 3}}, 2, 5.9f},
        {"clockwise, the same", {{0, 3}, {2.9f, 3}, {3, 1}, {6, 1}, {6, 0}, {0, 0}}, 2, 5.9f},
        {"an overhang's underside gets none", {{0, 0}, {1, 0}, {1, 2}, {3, 1}, {3, 3}, {0, 3}}, 1, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<ShapeRun> runs = shapeEdgeRuns(c.outline, strip);
        EXPECT_EQ(runs.size(), c.runs);
        float length = 0;
        for (const ShapeRun& run : runs) {
            for (const Quad& q : run.quads) {
                length += q.corners[1].x - q.corners[0].x;
                // Upright columns, the strip's pivot row on the outline.
                EXPECT_FLOAT_EQ(q.corners[3].x, q.corners[0].x);
                EXPECT_FLOAT_EQ(q.corners[2].x, q.corners[1].x);
                EXPECT_NEAR(q.corners[3].y - q.corners[0].y, 0.48f, 1e-5f);
                EXPECT_LE(q.corners[1].x - q.corners[0].x, 1.28f + 1e-5f) << "cut where the picture repeats";
            }
        }
        EXPECT_NEAR(length, c.length, 1e-4f);
    }
}

}  // namespace
}  // namespace ka
