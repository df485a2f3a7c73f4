/*
 * Lays out real objects on the fixture's canvas and compares the resulting rectangles with numbers
 * worked out by hand. The first test runs a table: a case builds a parent box, its group and its
 * children, calls layout() once, and placed() turns world corners into offsets from the parent's
 * top left. The other two call layout() repeatedly on one scene to show what makes a group work
 * again: a new item, a changed setting or a new reference resolution.
 */
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/content_size_fitter.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/ui_fixture.h"

namespace ka::test {
namespace {

/// A child of a layout: its own size, and what its LayoutElement asks (negative: not set).
struct Child {
    glm::vec2 size{100, 20};
    // With width and height both left at -1 throughout, the child gets no LayoutElement at all.
    glm::vec3 width{-1, -1, -1};   // min, preferred, flexible
    glm::vec3 height{-1, -1, -1};  // min, preferred, flexible
};

/// Where a child ends up: from its group's top left corner, y downwards, and its size.
struct Placed {
    float x, y, w, h;
};

// The checks index expected by the child's position, so it needs an entry for each child, in the
// same order.
struct LayoutCase {
    const char* name;
    glm::vec2 groupSize;
    std::function<LayoutGroup&(Object&)> makeGroup;
    std::vector<Child> children;
    std::vector<Placed> expected;
};

// G must be named at the call, as it can't be deduced from a lambda. The returned function holds
// its own copy of setUp, so it can run after group() has returned.
template <class G>
std::function<LayoutGroup&(Object&)> group(std::function<void(G&)> setUp) {
    return [setUp](Object& o) -> LayoutGroup& {
        G& g = o.add<G>();
        setUp(g);
        return g;
    };
}

struct Layouts : UiTest {
    static void SetUpTestSuite() { UiTest::SetUpTestSuite(); }

    // Corner 0 is the bottom left and corner 2 the top right, with world y upwards, so y is the
    // parent's top minus the child's. A 200 x 200 parent at the screen's centre has its top left
    // at (540, 460); a child's at (550, 450) gives x 10, y 10.
    Placed placed(const Object& child, const Object& parent) const {
        const auto c = child.get<Rect>()->worldCorners();
        const auto p = parent.get<Rect>()->worldCorners();
        return {c[0].x - p[0].x, p[2].y - c[2].y, c[2].x - c[0].x, c[2].y - c[0].y};
    }
};

TEST_F(Layouts, GroupsPlaceTheirChildren) {
    const Child plain{{100, 20}}, taller{{100, 30}};
    const Child wants50{{10, 10}, {-1, 50, -1}}, wants100Flexible{{10, 10}, {-1, 100, 1}};
    const Child squeezable{{10, 10}, {0, 100, -1}}, firm{{10, 10}, {50, 100, -1}};
    const Child cell{{10, 10}};
    const std::vector<LayoutCase> cases = {
        {"column with padding and spacing",
         {200, 200},
         group<VerticalLayoutGroup>([](auto& g) {
             g.padding = {10, 0, 10, 0};
             // The second child starts below padding, first child and gap: 10 + 20 + 5 = 35.
             g.spacing = 5;
             g.childForceExpandWidth = g.childForceExpandHeight = false;
         }),
         {plain, taller},
         {{10, 10, 100, 20}, {10, 35, 100, 30}}},
        {"column that sizes and expands its children",
         {200, 200},
         group<VerticalLayoutGroup>([](auto& g) { g.controlChildWidth = g.controlChildHeight = true; }),
         {plain, taller},
         {{0, 0, 200, 100}, {0, 100, 200, 100}}},
        {"row sharing the room by flexibility",
         {300, 40},
         group<HorizontalLayoutGroup>([](auto& g) {
             // The preferred widths take 50 + 100 of the 300; the 150 left over goes to the one
             // flexible child, making it 250. Heights stay 10, as they are not controlled.
             g.controlChildWidth = true;
             g.childForceExpandWidth = g.childForceExpandHeight = false;
         }),
         {wants50, wants100Flexible},
         {{0, 0, 50, 10}, {50, 0, 250, 10}}},
        {"row short of room squeezes above the least",
         {100, 40},
         group<HorizontalLayoutGroup>([](auto& g) {
             // The least widths add up to 50 and the preferred to 200, so 100 lies a third of the
             // way: (100 - 50) / (200 - 50). The children get 0 + 100/3 and 50 + 50/3.
             g.controlChildWidth = true;
             g.childForceExpandWidth = g.childForceExpandHeight = false;
         }),
         {squeezable, firm},
         {{0, 0, 100.0f / 3, 10}, {100.0f / 3, 0, 50 + 50.0f / 3, 10}}},
        {"row centred in its rectangle",
         {300, 40},
         group<HorizontalLayoutGroup>([](auto& g) {
             // The row is 50 + 10 + 50 = 110 wide, so it starts at (300 - 110) / 2 = 95.
             g.spacing = 10;
             g.childAlignment = TextAlign::Centre;
             g.childForceExpandWidth = g.childForceExpandHeight = false;
         }),
         {{{50, 20}}, {{50, 20}}},
         {{95, 10, 50, 20}, {155, 10, 50, 20}}},
        {"grid with as many columns as fit",
         {180, 200},
         group<GridLayoutGroup>([](auto& g) {
             // Three columns need 3 * 50 + 2 * 10 = 170 of the 180; a fourth would need 230, so
             // the last cell wraps.
             g.cellSize = {50, 50};
             g.spacing = {10, 10};
         }),
         {cell, cell, cell, cell},
         {{0, 0, 50, 50}, {60, 0, 50, 50}, {120, 0, 50, 50}, {0, 60, 50, 50}}},
        {"grid of two columns centred",
         {200, 200},
         group<GridLayoutGroup>([](auto& g) {
             g.cellSize = {40, 40};
             g.constraint = GridConstraint::FixedColumns;
             // Three cells make an 80 x 80 block, starting at (200 - 80) / 2 = 60. The block is
             // centred, not its rows: the lone third cell keeps to the left column.
             g.constraintCount = 2;
             g.childAlignment = TextAlign::Centre;
         }),
         {cell, cell, cell},
         {{60, 60, 40, 40}, {100, 60, 40, 40}, {60, 100, 40, 40}}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        Object& parent = box(c.name, {0.5f, 0.5f}, {0, 0}, c.groupSize);
        c.makeGroup(parent);
        std::vector<Object*> children;
        for (const Child& child : c.children) {
            Object& o = box("Child", {0.5f, 0.5f}, {0, 0}, child.size, parent.ref());
            if (child.width != glm::vec3(-1) || child.height != glm::vec3(-1)) {
                LayoutElement& e = o.add<LayoutElement>();
                e.minWidth = child.width.x, e.preferredWidth = child.width.y, e.flexibleWidth = child.width.z;
                e.minHeight = child.height.x, e.preferredHeight = child.height.y, e.flexibleHeight = child.height.z;
            }
            children.push_back(&o);
        }
        layout();
        for (size_t i = 0; i < children.size(); ++i) {
            const Placed got = placed(*children[i], parent), want = c.expected[i];
            EXPECT_NEAR(got.x, want.x, 0.01f) << "child " << i;
            EXPECT_NEAR(got.y, want.y, 0.01f) << "child " << i;
            EXPECT_NEAR(got.w, want.w, 0.01f) << "child " << i;
            EXPECT_NEAR(got.h, want.h, 0.01f) << "child " << i;
        }
        // The scene outlives the loop, so a finished parent is switched off before the next is
        // built in the same place.
        parent.setActive(false);
    }
}

TEST_F(Layouts, AFitterGrowsWithItsItemsAndGroupsWorkOnlyWhenSomethingChanged) {
    Object& list = box("List", {0.5f, 1}, {0, 0}, {300, 10});
    // With anchor and pivot both at the top, the list's top edge stays put while its height
    // changes.
    list.get<Rect>()->setPivot({0.5f, 1});
    VerticalLayoutGroup& column = list.add<VerticalLayoutGroup>();
    column.padding = {8, 8, 8, 8};
    column.spacing = 4;
    column.controlChildWidth = column.controlChildHeight = true;
    column.childForceExpandHeight = false;
    list.add<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
    auto item = [&] {
        Object& o = box("Item", {0.5f, 0.5f}, {0, 0}, {10, 10}, list.ref());
        o.add<LayoutElement>().preferredHeight = 44;
        return &o;
    };
    Object* first = item();
    item();
    layout();
    EXPECT_FLOAT_EQ(list.get<Rect>()->size().y, 8 + 44 + 4 + 44 + 8);
    EXPECT_FLOAT_EQ(first->get<Rect>()->size().x, 300 - 16);
    item();
    layout();
    EXPECT_FLOAT_EQ(list.get<Rect>()->size().y, 8 + 3 * 44 + 2 * 4 + 8);

    // Nothing it reads changed: a child moved by hand stays where it was put until something does.
    const glm::vec2 home = first->get<Rect>()->anchoredPosition();
    first->get<Rect>()->setAnchoredPosition(home + glm::vec2(30, 0));
    layout();
    EXPECT_EQ(first->get<Rect>()->anchoredPosition(), home + glm::vec2(30, 0));
    // The first item's place doesn't depend on the spacing, so the renewed layout must bring it
    // exactly home, while the list grows from 156 to 160.
    column.spacing = 6;
    layout();
    EXPECT_EQ(first->get<Rect>()->anchoredPosition(), home);
    EXPECT_FLOAT_EQ(list.get<Rect>()->size().y, 8 + 3 * 44 + 2 * 6 + 8);
}

}  // namespace
}  // namespace ka::test

namespace ka::test {
namespace {

TEST_F(Layouts, AReferenceResolutionSetAtRunTimeLaysOutAgain) {
    Object& bar = box("Bar", {0, 1}, {0, 0}, {0, 60});
    Rect& barRect = *bar.get<Rect>();
    barRect.setAnchors({0, 1}, {1, 1});
    barRect.setPivot({0.5f, 1});
    barRect.setSizeDelta({0, 60});
    barRect.setAnchoredPosition({0, 0});
    HorizontalLayoutGroup& row = bar.add<HorizontalLayoutGroup>();
    row.controlChildWidth = true;
    Object& tab = box("Tab", {0.5f, 0.5f}, {0, 0}, {10, 60}, bar.ref());
    box("Other", {0.5f, 0.5f}, {0, 0}, {10, 60}, bar.ref());
    layout();
    EXPECT_FLOAT_EQ(tab.get<Rect>()->size().x, 640);

    // The scale follows the height here: 720 / 360 = 2, though the width ratio is 1. The bar
    // becomes 640 units wide, 320 for each of its two children.
    canvas->referenceResolution = {1280, 360};  // twice the scale: the canvas is half as wide in its own units
    layout();
    EXPECT_FLOAT_EQ(canvas->object().localScale().x, 2);
    EXPECT_FLOAT_EQ(tab.get<Rect>()->size().x, 320);
    EXPECT_FLOAT_EQ(UiSystem::find(scene)->screenRect(tab).z, 640);  // the same on screen
}

}  // namespace
}  // namespace ka::test
