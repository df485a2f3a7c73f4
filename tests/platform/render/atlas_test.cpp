/*
 * Exercises an Atlas without opening a GL window: regions are allocated, looked up by handle,
 * written and freed, and their place is read back as a page number and a rectangle on that page. A
 * handle dies with free, so a rectangle or page number needed later is read before that. Pages of
 * 64 pixels let a few regions fill a page or outgrow it.
 */
#include "platform/render/atlas.h"

#include <gtest/gtest.h>

#include <random>

namespace ka {
namespace {

// False only when a gap of at least the padding lies between the two on some axis. With a padding
// of 1, a region ending at 4 and another starting at 4 count as a fault (4 < 5), while a start at
// 5 passes.
bool overlapOrTouch(const PixelRect& a, const PixelRect& b) {
    // Regions must keep a padding pixel between them, so touching counts as a fault too.
    return a.x < b.right() + Atlas::padding && b.x < a.right() + Atlas::padding && a.y < b.top() + Atlas::padding &&
           b.y < a.top() + Atlas::padding;
}

TEST(Atlas, RegionsOfMixedSizesNeverOverlapAndKeepPadding) {
    Atlas atlas(256);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> side(1, 40);
    std::vector<AtlasRegion> regions;
    for (int i = 0; i < 200; ++i) {
        regions.push_back(atlas.allocate(side(random), side(random)));
        if (i % 3 == 2) {  // free some as we go, so that reuse is exercised
            // At i = 2 this frees the region made at i = 1. The handle must leave the list as
            // well, since rect throws for a dead region in the checks below.
            atlas.free(regions[regions.size() - 2]);
            regions.erase(regions.end() - 2);
        }
    }
    for (size_t i = 0; i < regions.size(); ++i) {
        PixelRect a = atlas.rect(regions[i]);
        int page = atlas.pageOf(regions[i]);
        ASSERT_GE(a.x, 0);
        ASSERT_GE(a.y, 0);
        ASSERT_LE(a.right(), 256);
        ASSERT_LE(a.top(), 256);
        for (size_t j = i + 1; j < regions.size(); ++j) {
            // Rectangles are relative to their page, so regions on different pages may share
            // coordinates.
            if (atlas.pageOf(regions[j]) != page) continue;
            ASSERT_FALSE(overlapOrTouch(a, atlas.rect(regions[j]))) << i << " and " << j;
        }
    }
}

TEST(Atlas, FreedSpaceIsReusedAndAnEmptiedPageIsAsGoodAsNew) {
    Atlas atlas(64);
    // Four 31 x 31 regions fill a 64 page exactly (32 with padding).
    std::vector<AtlasRegion> full;
    for (int i = 0; i < 4; ++i) full.push_back(atlas.allocate(31, 31));
    for (AtlasRegion r : full) EXPECT_EQ(atlas.pageOf(r), 0);
    EXPECT_EQ(atlas.pageOf(atlas.allocate(31, 31)), 1);

    for (AtlasRegion r : full) atlas.free(r);
    // With its padding this needs a whole 64 page, so it fits on page 0 only if the four freed
    // places become one again.
    AtlasRegion wide = atlas.allocate(63, 63);
    EXPECT_EQ(atlas.pageOf(wide), 0);
    EXPECT_EQ(atlas.rect(wide), (PixelRect{0, 0, 63, 63}));
}

TEST(Atlas, DeadRegionsTestFalseAndThrow) {
    Atlas atlas(64);
    AtlasRegion region = atlas.allocate(4, 4);
    atlas.free(region);
    AtlasRegion reused = atlas.allocate(4, 4);  // takes the same slot, with a new generation
    EXPECT_FALSE(atlas.alive(region));
    EXPECT_TRUE(atlas.alive(reused));
    EXPECT_THROW(atlas.rect(region), std::out_of_range);
    EXPECT_THROW(atlas.free(region), std::out_of_range);
    EXPECT_FALSE(atlas.alive(AtlasRegion{}));
    EXPECT_THROW(atlas.allocate(0, 4), std::invalid_argument);
}

TEST(Atlas, PicturesLargerThanAPageGetTheirOwnPage) {
    Atlas atlas(64);
    AtlasRegion small = atlas.allocate(8, 8);
    AtlasRegion big = atlas.allocate(100, 30);
    const AtlasPage& page = atlas.pages()[size_t(atlas.pageOf(big))];
    EXPECT_NE(atlas.pageOf(big), atlas.pageOf(small));
    EXPECT_TRUE(page.dedicated);
    EXPECT_EQ(page.pixels.width, 100);
    EXPECT_EQ(page.pixels.height, 30);
    EXPECT_EQ(atlas.uv(big), (UvRect{{0, 0}, {1, 1}}));

    // Read while the handle is alive; the page's entry stays in the list after the free, marked as
    // not in use.
    int bigPage = atlas.pageOf(big);
    atlas.free(big);
    EXPECT_FALSE(atlas.pages()[size_t(bigPage)].inUse);
}

TEST(Atlas, WrittenPixelsReadBackAndMarkOnlyTheirRegionDirty) {
    Atlas atlas(64);
    AtlasRegion first = atlas.allocate(3, 2);
    AtlasRegion second = atlas.allocate(5, 5);
    // Drops the marks left so far, so that the checks below see just their own.
    atlas.takeDirty(0);

    Image picture(3, 2);
    picture.at(0, 0) = {1, 2, 3, 4};
    picture.at(2, 1) = {5, 6, 7, 8};
    atlas.write(first, picture);
    EXPECT_EQ(atlas.read(first).pixels, picture.pixels);
    EXPECT_EQ(atlas.takeDirty(0), atlas.rect(first));
    EXPECT_TRUE(atlas.takeDirty(0).empty());

    // Writing through the view, then marking a part of the region.
    PixelView view = atlas.pixels(second);
    view.at(4, 4) = {9, 9, 9, 9};
    atlas.markDirty(second, {4, 4, 10, 10});  // clipped to the region
    PixelRect r = atlas.rect(second);
    EXPECT_EQ(atlas.takeDirty(0), (PixelRect{r.x + 4, r.y + 4, 1, 1}));
    EXPECT_EQ(atlas.pages()[0].pixels.at(r.x + 4, r.y + 4), (Rgba8{9, 9, 9, 9}));

    EXPECT_THROW(atlas.write(second, picture), std::invalid_argument);
}

TEST(Atlas, ReusedSpaceStartsTransparent) {
    Atlas atlas(64);
    AtlasRegion region = atlas.allocate(4, 4);
    atlas.write(region, Image(4, 4, {255, 255, 255, 255}));
    PixelRect where = atlas.rect(region);
    atlas.free(region);
    AtlasRegion again = atlas.allocate(4, 4);
    // The pixel check proves something only if the new region lands on the old one's pixels.
    ASSERT_EQ(atlas.rect(again), where);
    EXPECT_EQ(atlas.read(again).pixels, Image(4, 4).pixels);
}

}  // namespace
}  // namespace ka
