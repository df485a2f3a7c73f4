/*
 * Checks batchOrder, which takes pictures with a key and bounds and returns their indices in
 * drawing order, gathering equal keys into runs. The first test compares exact orders for small
 * layouts; the second checks the rule itself on a crowded pile, where no order is written down.
 */
#include "platform/render/batch_order.h"

#include <gtest/gtest.h>

namespace ka {
namespace {

glm::vec4 box(float x, float y, float size = 1) { return {x, y, x + size, y + size}; }

struct Case {
    const char* what;
    std::vector<BatchItem> items;
    std::vector<size_t> expected;
};

// In the last case item 4 overlaps nothing and could join the run of item 0 or that of item 2; it
// joins the later one. Item 3 has already moved back past item 2 to follow item 1, giving 0, 1, 3,
// 2, 4.
TEST(BatchOrder, GathersRunsOnlyWherePicturesDoNotOverlap) {
    const std::vector<Case> cases = {
        {"crate, decal, fire side by side: each kind in one run",
         {{0, box(0, 0)}, {1, box(0, 0)}, {2, box(0, 0)}, {0, box(3, 0)}, {1, box(3, 0)}, {2, box(3, 0)}},
         {0, 3, 1, 4, 2, 5}},
        {"a crate under the fire below it stays after that fire",
         {{0, box(0, 0)}, {2, box(0, 0.5f)}, {0, box(0, 1)}},
         {0, 1, 2}},
        {"touching edges do not overlap", {{0, box(0, 0)}, {1, box(1, 0)}, {0, box(2, 0)}}, {0, 2, 1}},
        {"an item moves back past runs it clears but not past one it overlaps",
         {{0, box(0, 0)}, {1, box(5, 0)}, {2, box(10, 0)}, {0, box(10.5f, 0)}},
         {0, 1, 2, 3}},
        {"it joins the latest run of its kind that it may reach",
         {{0, box(0, 0)}, {1, box(0, 0)}, {0, box(0, 0)}, {1, box(5, 0)}, {0, box(9, 0)}},
         {0, 1, 3, 2, 4}},
    };
    for (const Case& c : cases) EXPECT_EQ(batchOrder(c.items), c.expected) << c.what;
}

TEST(BatchOrder, KeepsEveryOverlappingPairInOrder) {
    // A pile of overlapping pictures of three kinds: whatever is gathered, no picture may pass one it overlaps.
    std::vector<BatchItem> items;
    // Unit boxes in rows of seven, 0.8 apart across and 0.7 up, so each overlaps its direct
    // neighbours but not the boxes two steps away.
    for (int i = 0; i < 60; ++i) items.push_back({uint64_t(i % 3), box(float(i % 7) * 0.8f, float(i / 7) * 0.7f)});
    const std::vector<size_t> order = batchOrder(items);
    ASSERT_EQ(order.size(), items.size());
    std::vector<size_t> place(items.size());
    // Turns the order round: place[i] is the position at which item i is drawn.
    for (size_t p = 0; p < order.size(); ++p) place[order[p]] = p;
    auto cross = [](const glm::vec4& a, const glm::vec4& b) {
        return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w;
    };
    // Pairs with the same key must keep their order too, even when they lie apart.
    for (size_t a = 0; a < items.size(); ++a)
        for (size_t b = a + 1; b < items.size(); ++b)
            if (items[a].key == items[b].key || cross(items[a].bounds, items[b].bounds)) {
                EXPECT_LT(place[a], place[b]) << a << " and " << b;
            }
}

}  // namespace
}  // namespace ka
