// Catalogue pictures drawn from each entry's own sprites: every one shows its object, fills its square along the
// longer side, and differs from every other. With KNOCKABOUT_CONTACT_SHEET set to a path, the test also writes all of
// them side by side as a PNG to look at.
#include <algorithm>
#include <cstdlib>

#include "control/catalogue_holder.h"
#include "control/catalogue_icon.h"
#include "platform/content/image_codec.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene.h"
#include "platform/storage/files.h"
#include "tests/control/catalogue_fixture.h"

namespace ka::test {
namespace {

// Judges icons pixel by pixel. One test walks the catalogue of the loaded scene, reduces each icon
// to a count and a bounding box of its visible pixels, and keeps the icons already seen so that
// each new one can be compared with them; the same list then feeds the optional sheet. The other
// test needs no engine: it builds a small template in a bare scene and counts colours in the icon
// drawn from it.
struct Coverage {
    int opaque = 0;
    glm::ivec2 lo{catalogueIconSize}, hi{-1};
};

Coverage coverageOf(const Image& icon) {
    // The box starts inside out, lo at the icon size and hi at -1, so the first visible pixel sets
    // both corners. An icon with no visible pixel stays that way.
    Coverage c;
    for (int y = 0; y < icon.height; ++y)
        for (int x = 0; x < icon.width; ++x)
            if (icon.at(x, y).a > 0) {
                ++c.opaque;
                c.lo = glm::min(c.lo, glm::ivec2(x, y));
                c.hi = glm::max(c.hi, glm::ivec2(x, y));
            }
    return c;
}

/// The icons in rows of eight on a dark ground, as the catalogue shows them.
Image contactSheet(const std::vector<Image>& icons) {
    constexpr int perRow = 8, cell = catalogueIconSize + 8;
    // Rounds up: 9 icons give (9 + 7) / 8 = 2 rows.
    const int rows = (int(icons.size()) + perRow - 1) / perRow;
    Image sheet(perRow * cell, rows * cell, Rgba8{33, 36, 43, 255});
    for (size_t i = 0; i < icons.size(); ++i) {
        // Rows are filled from the highest y down: with 2 rows, icon 0 starts at y = cell + 4 and
        // icon 8 at y = 4. The 4 is half of what a cell has over an icon, which centres it.
        const int ox = int(i % perRow) * cell + 4, oy = (rows - 1 - int(i / perRow)) * cell + 4;
        for (int y = 0; y < icons[i].height; ++y)
            for (int x = 0; x < icons[i].width; ++x) {
                const Rgba8 p = icons[i].at(x, y);
                Rgba8& q = sheet.at(ox + x, oy + y);
                const float a = p.a / 255.0f;
                q = {uint8_t(p.r * a + q.r * (1 - a)), uint8_t(p.g * a + q.g * (1 - a)),
                     uint8_t(p.b * a + q.b * (1 - a)), 255};
            }
    }
    return sheet;
}

TEST_F(CatalogueTest, EveryEntryHasAPictureOfItsOwnThatFillsItsSquare) {
    std::vector<Image> icons;
    std::vector<std::string> names;
    for (const auto& page : SpawnButtonsList::spawnButtonList)
        for (const auto& category : page.category)
            for (const auto& entry : category.buttons) {
                ASSERT_TRUE(entry.Icon) << entry.name;
                const Image& icon = entry.Icon->texture->image();
                const Coverage c = coverageOf(icon);
                EXPECT_GT(c.opaque, 20) << entry.name << " shows nothing";
                // Both corners are inclusive, hence the 1: columns 3 to 10 are 8 pixels.
                const int side = std::max(c.hi.x - c.lo.x, c.hi.y - c.lo.y) + 1;
                if (entry.Object) {
                    EXPECT_GE(side, catalogueIconSize / 2) << entry.name << " is drawn too small";
                }
                // Looks only at earlier icons, so each pair is compared once; names runs parallel
                // to icons.
                for (size_t k = 0; k < icons.size(); ++k)
                    EXPECT_FALSE(icons[k].pixels == icon.pixels) << entry.name << " looks like " << names[k];
                icons.push_back(icon);
                names.push_back(entry.name);
            }
    if (const char* path = std::getenv("KNOCKABOUT_CONTACT_SHEET")) {
        std::vector<uint8_t> png;
        ASSERT_TRUE(encodePng(contactSheet(icons), png));
        ASSERT_TRUE(writeFileAtomic(path, std::span<const uint8_t>(png)));
    }
}

TEST(CatalogueIcon, AChildSwitchedOffByItsOwnFlagIsLeftOutButADormantRootIsDrawn) {
    auto pictureOf = [](Rgba8 colour, int side) {
        auto texture = std::make_shared<Texture>(Image(side, side, colour));
        auto sprite = std::make_shared<Sprite>();
        sprite->texture = texture;
        sprite->rect = {0, 0, side, side};
        sprite->pivot = {side / 2.0f, side / 2.0f};
        return sprite;
    };
    const Rgba8 grey{120, 120, 120, 255}, red{255, 40, 30, 255};
    Scene scene;
    Object& machine = scene.createTemplate("Machine");
    machine.add<SpriteRenderer>().sprite = pictureOf(grey, 20);
    Object& lamp = scene.create("Lamp", machine.ref());
    auto& light = lamp.add<SpriteRenderer>();
    light.sprite = pictureOf(red, 6);
    // Behind the larger grey square the lamp would leave no red to count.
    light.sortingOrder = 1;
    auto countRed = [&](const Image& icon) {
        // The grey has a red of 120, so a full 255 can only come from the lamp.
        return std::count_if(icon.pixels.begin(), icon.pixels.end(), [&](Rgba8 p) { return p.r == 255 && p.a > 0; });
    };

    // The root is dormant for both drawings; just the lamp's own flag changes between them.
    lamp.setActive(false);
    const Image dark = drawCatalogueIcon(machine);
    EXPECT_GT(std::count_if(dark.pixels.begin(), dark.pixels.end(), [](Rgba8 p) { return p.a > 0; }), 100)
        << "the dormant template itself is drawn";
    EXPECT_EQ(countRed(dark), 0) << "an unlit lamp is not drawn lit";
    lamp.setActive(true);
    EXPECT_GT(countRed(drawCatalogueIcon(machine)), 0) << "a lamp that is on shows";
}

}  // namespace
}  // namespace ka::test
