/*
 * Checks how a collider's outline is edited: first the arithmetic that picks an edge for a new
 * point, then the panel that keeps the collider's points, the draggable handles and the numbered
 * rows in step. The panel tests use simulated touches, with a frame after each step so that it is
 * seen, and compare against the collider's own points. Typed numbers and released handles are
 * written to the collider, while a handle still held is not. The last test feeds in awkward
 * outlines and requires convex pieces that the physics engine can take.
 */
#include <cmath>

#include "mods/builder/collider_boxes.h"
#include "mods/builder/collider_panels.h"
#include "mods/builder/polygon_editor.h"
#include "platform/physics/shape_safety.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/text_field.h"
#include "platform/ui/ui_text.h"
#include "tests/mods/builder/builder_fixture.h"

namespace ka::test {
namespace {

TEST(PolygonEdges, ANewPointJoinsTheEdgeWhoseLineIsNearestAndNeverOneOfZeroLength) {
    const std::vector<glm::vec2> square{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    struct Case {
        const char* what;
        std::vector<glm::vec2> points;
        glm::vec2 p;
        size_t edge;
    };
    // Edge i runs from point i to point i + 1, but the closing edge is numbered points.size(), so
    // the square's left side is 4 and not 3. For the doubled point, edge 1 has no length and is
    // skipped; from (1.2, 3) the line x = 1 is 0.2 away, the closing line about 1.27 and the
    // bottom 3, which gives edge 2.
    const Case cases[] = {
        {"below the first edge", square, {0, -1.1f}, 0},
        {"left of the square: the closing edge", square, {-1.1f, 0}, 4},
        {"as near the closing edge as the first: the closing edge", square, {-1.1f, -1.1f}, 4},
        {"the line of an edge far away still counts", square, {5, 1.05f}, 2},
        {"a doubled point is an edge of no length", {{0, 0}, {1, 0}, {1, 0}, {1, 1}}, {1.2f, 3}, 2},
        {"a closing edge of no length is never chosen", {{0, 0}, {2, 0}, {2, 2}, {0, 0}}, {-0.01f, 1}, 2},
        {"all in one place: after the last", {{1, 1}, {1, 1}, {1, 1}}, {5, 5}, 3},
    };
    for (const Case& c : cases) EXPECT_EQ(nearestEdge(c.points, c.p), c.edge) << c.what;
    // Two equal points define no line, so the result is empty instead of a distance; this is what
    // keeps edges of zero length out of the choice.
    EXPECT_FALSE(lineDistance({1, 1}, {1, 1}, {0, 0}));
    // Measured to the endless line, not the segment: x = 5 lies beyond the end at 2, yet the
    // distance is 3 and not the 4.24 to the end point.
    EXPECT_FLOAT_EQ(*lineDistance({0, 0}, {2, 0}, {5, 3}), 3);
}

// Starts from a crate whose first collider row has been switched to a polygon.
struct PolygonTest : BuilderTest {
    void SetUp() override {
        BuilderTest::SetUp();
        choose("Crate");
        colliderTab();
        // The enum's value doubles as the dropdown's index, so the order of the options has to
        // follow ColliderShape.
        rows()[0]->dropdown->setValue(int(ColliderShape::Polygon));
        frames(3);
    }
    // Looked up on each call, so a test does not hold on to a panel across a change of the row.
    SetPolygonColliderSettings& panel() { return *rows()[0]->object().getInChildren<SetPolygonColliderSettings>(); }
    PolygonCollider& collider() { return *edited().get<PolygonCollider>(); }
    std::vector<std::string> labels() {
        std::vector<std::string> out;
        for (const auto& row : panel().pointsSettings) out.push_back(row->text->text);
        return out;
    }
    glm::vec2 screenOf(glm::vec2 world) { return camera().worldToScreen(world); }
    /// A finger put down, moved a little and lifted near a world point while a point is being added.
    void addPointNear(glm::vec2 world) {
        panel().AddPoint();
        frame();
        // Lands 30 pixels to the side, then slides to 10 and to 0. The point must go where the
        // finger is lifted, not where it first touched.
        down(screenOf(world) + glm::vec2(30, 0));
        frame();
        moveTo(screenOf(world) + glm::vec2(10, 0));
        frame();
        moveTo(screenOf(world));
        frame();
        up();
        frame();
        frames(1);
    }
};

TEST_F(PolygonTest, PointsAreAddedOntoTheOutlineAtTheNearestEdgeAndRemovedDownToATriangle) {
    ASSERT_EQ(collider().points().size(), 4u);
    // With the object at the origin, and points stored relative to it, world positions for touches
    // can be compared directly with collider points.
    EXPECT_EQ(edited().position2(), glm::vec2(0, 0));
    EXPECT_EQ(labels(), (std::vector<std::string>{"Point:1", "Point:2", "Point:3", "Point:4"}));
    EXPECT_FALSE(ModMenuGlobalSettings::polygonAddPanel->activeSelf());

    // addPointNear calls AddPoint again while this one is waiting; the outline still gains a
    // single point, five in all.
    panel().AddPoint();
    EXPECT_TRUE(ModMenuGlobalSettings::polygonAddPanel->activeSelf()) << "the hint shows while a point waits";
    addPointNear({0, -0.6f});
    auto points = collider().points();
    ASSERT_EQ(points.size(), 5u);
    // The touch was below the bottom edge, which runs from point 0 to point 1, so the new point is
    // inserted between them at index 1.
    EXPECT_NEAR(points[1].x, 0, 1e-3);
    EXPECT_NEAR(points[1].y, -0.5f, 0.015f) << "snapped onto the collider (and its skin)";
    EXPECT_FALSE(ModMenuGlobalSettings::polygonAddPanel->activeSelf());

    addPointNear({-0.6f, 0});
    points = collider().points();
    ASSERT_EQ(points.size(), 6u);
    EXPECT_NEAR(points.back().x, -0.5f, 0.015f) << "on the closing edge: after the last point";
    EXPECT_NEAR(points.back().y, 0, 1e-3);
    EXPECT_EQ(panel().points.size(), 6u);
    EXPECT_EQ(labels().back(), "Point:6");

    while (panel().points.size() > 3) panel().RemovePoint(*panel().pointsSettings.front());
    // Tried with three points left, so this removal must be refused. The points went from the
    // front each time, and the labels still count from 1.
    panel().RemovePoint(*panel().pointsSettings.front());
    EXPECT_EQ(collider().points().size(), 3u) << "never fewer than three";
    EXPECT_EQ(labels(), (std::vector<std::string>{"Point:1", "Point:2", "Point:3"}));
}

TEST_F(PolygonTest, TypedPointsMoveAtOnceWhileADraggedHandleMovesTheColliderOnlyWhenLetGo) {
    PolygonPoint& third = *panel().pointsSettings[2];
    third.inputFieldX->setText("0.8");
    third.inputFieldY->setText("1.25");
    // Ending the edit in X alone applies both fields, as the check of y = 1.25 shows.
    third.inputFieldX->onEndEdit.invoke(Value(std::string("0.8")));
    auto points = collider().points();
    EXPECT_NEAR(points[2].x, 0.8f, 1e-6);
    EXPECT_NEAR(points[2].y, 1.25f, 1e-6);
    EXPECT_EQ(points[0], glm::vec2(-0.5f, -0.5f)) << "the others stay";
    EXPECT_NEAR(panel().points[2]->position2().x, 0.8f, 1e-6);

    Object& handle = *panel().points[0];
    auto& drag = *handle.get<PointDrag>();
    down(screenOf({-0.5f, -0.5f}));
    frame();
    moveTo(screenOf({-1, -1.5f}));
    frame();
    // The drag callbacks are called directly, while the touch supplies the finger's position;
    // OnDragEnd comes before up so that the finger still has one.
    drag.OnDrag();
    frame();
    EXPECT_EQ(collider().points()[0], glm::vec2(-0.5f, -0.5f)) << "held: the collider keeps its point";
    EXPECT_NEAR(handle.position2().y, -1.5f, 1e-3);
    drag.OnDragEnd();
    up();
    frame();
    EXPECT_NEAR(collider().points()[0].x, -1, 1e-3);
    EXPECT_NEAR(collider().points()[0].y, -1.5f, 1e-3);
    EXPECT_EQ(panel().pointsSettings[0]->inputFieldY->text(), "-1.5");

    // Panned, the handles move through the world, and the fields still show the object's own points.
    Object& bench = *camera().object().child(0);
    // Shifts the child of the camera that carries the handles, which changes their world positions
    // but not the outline.
    bench.setLocalPosition(bench.localPosition() + glm::vec3(2, 1, 0));
    frame();
    // Writes the point once more after the pan. If the handle's world position were stored, the
    // point would be off by the shift; it has to be converted to the object's space.
    drag.OnDragEnd();
    EXPECT_EQ(panel().pointsSettings[0]->inputFieldX->text(), "-1");
    EXPECT_EQ(panel().pointsSettings[0]->inputFieldY->text(), "-1.5");
    EXPECT_NEAR(collider().points()[0].x, -1, 1e-3);
}

TEST_F(PolygonTest, WhateverAFingerDrawsBecomesConvexPiecesOfTheEngine) {
    // Sets the outline on the collider first, then GetData rebuilds the panel from it, and the
    // pieces are read two frames later.
    auto shape = [&](std::vector<glm::vec2> outline) {
        collider().setPath(0, std::move(outline));
        panel().GetData();
        frames(2);
        return collider().worldPieces();
    };
    // An L: concave, so at least two pieces, together as large as the L.
    const auto l = shape({{0, 0}, {2, 0}, {2, 0.5f}, {0.5f, 0.5f}, {0.5f, 2}, {0, 2}});
    ASSERT_GE(l.size(), 2u);
    float area = 0;
    for (const auto& piece : l) {
        EXPECT_TRUE(shapes::isSafePiece(piece));
        for (size_t i = 0; i < piece.size(); ++i) {
            const glm::vec2 a = piece[i], b = piece[(i + 1) % piece.size()];
            // Shoelace sum over the piece's edges, with the modulo closing the loop. The area is
            // signed, so a piece wound clockwise would subtract. The L is 2 * 0.5 + 0.5 * 1.5 =
            // 1.75.
            area += (a.x * b.y - b.x * a.y) / 2;
        }
    }
    EXPECT_NEAR(area, 1.75f, 0.02f);
    EXPECT_EQ(panel().points.size(), 6u);

    // None of these is a simple polygon, and the last two enclose no area at all, yet each must
    // still yield at least one usable piece.
    for (const auto& outline :
         std::vector<std::vector<glm::vec2>>{{{0, 0}, {1, 1}, {1, 0}, {0, 1}},          // crossing itself
                                             {{0, 0}, {1, 0}, {1, 0}, {0, 0}, {0, 1}},  // doubled points
                                             {{0, 0}, {1, 0}, {2, 0}, {3, 0}},          // all in a line
                                             {{0.2f, 0.2f}, {0.2f, 0.2f}, {0.2f, 0.2f}}}) {
        const auto pieces = shape(outline);
        ASSERT_FALSE(pieces.empty());
        for (const auto& piece : pieces) EXPECT_TRUE(shapes::isSafePiece(piece));
    }
}

}  // namespace
}  // namespace ka::test
