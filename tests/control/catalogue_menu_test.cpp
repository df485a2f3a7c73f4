// The catalogue menu as the player meets it: open at the start, rows of three, tabs, mods merged into their pages,
// and fingers that scroll a page, drag an entry out into the world under its preview, or let go over the interface.
#include "control/catalogue_holder.h"
#include "control/drag_preview.h"
#include "platform/ui/button.h"
#include "platform/ui/rect.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/ui_text.h"
#include "tests/control/catalogue_fixture.h"

namespace ka::test {
namespace {

// Checks the menu through what a player can touch and see: a finger goes down on a button, moves a
// frame at a time and lifts, and the tests then look at active pages, content heights, objects
// tagged Ghost and new top-level objects with bodies. Two tests change the static lists and have
// the menu built again, one from the Catalogue template and one by loading the scene. A page's
// first child is its content, which holds the headers and rows. Looking up a page name that does
// not exist gives an empty reference.
Ref<Object> pageNamed(SpawnMenuSorting& menu, const std::string& name) {
    for (const auto& p : menu.pages())
        if (p->name == name) return p;
    return {};
}

/// A page's content as text: "H" for a header, and per row "B" for a button and "_" for a filler.
std::string shapeOf(const Object& page) {
    std::string shape;
    for (const auto& child : page.child(0)->children()) {
        // A header carries its UiText itself; a child without one is read as a row, whose own
        // children are the cells.
        if (child->get<UiText>()) {
            shape += "H ";
            continue;
        }
        std::string row;
        for (const auto& cell : child->children()) row += cell->get<Button>() ? "B" : "_";
        shape += "[" + row + "] ";
    }
    return shape;
}

TEST_F(CatalogueTest, IsOpenAtTheStartOnItsFirstFilledPage) {
    const auto humans = pageNamed(menu(), "Humans");
    ASSERT_TRUE(humans);
    for (const auto& page : menu().pages()) EXPECT_EQ(page->activeSelf(), page == humans) << page->name;
    const glm::vec2 crate = buttonCentre("Human");
    // The hit may land on a child of the button instead of the button itself, so a descendant
    // passes too.
    const Ref<Object> hit = UiSystem::find(scene())->hit(crate);
    ASSERT_TRUE(hit);
    EXPECT_TRUE(hit == catalogueButton("Human").button || hit->isDescendantOf(*catalogueButton("Human").button));
    EXPECT_GT(crate.x, 0);
    EXPECT_LT(crate.y, float(Camera::screenSize.y));
}

TEST_F(CatalogueTest, CategoriesBuildRowsOfThreeAndPadARowOfTwo) {
    const auto crate = scene().findTemplate("Crate");
    SpawnButtonList page{"Rows", {}};
    // Five categories of 1 to 5 entries, all the same crate, since only the layout matters here.
    for (int n = 1; n <= 5; ++n) {
        Category c{std::to_string(n), {}};
        for (int k = 0; k < n; ++k) c.buttons.push_back({"Crate", "", nullptr, Template{crate}, false});
        page.category.push_back(c);
    }
    SpawnButtonsList::spawnButtonList = {page};
    // The menu from SetUp was built from the old list, so a second catalogue is made after the
    // list is replaced, and it is read through built instead of menu().
    Object& second = scene().instantiate(*scene().findTemplate("Catalogue"));
    frames(1);
    const auto built = second.findChild("Pages")->get<SpawnMenuSorting>();
    ASSERT_EQ(built->pages().size(), 1u);
    // A lone entry stays unpadded and only a row of two gets a filler: four entries give [BBB]
    // [B], five give [BBB] [BB_].
    EXPECT_EQ(shapeOf(*built->pages()[0]), "H [B] H [BB_] H [BBB] H [BBB] [B] H [BBB] [BB_] ");
}

TEST_F(CatalogueTest, TabsShowTheirOwnPage) {
    Object& tabs = *menu().object().parentPtr()->findChild("Tabs");
    // Tabs and pages are paired by index, so the counts must agree before the loop uses one index
    // for both.
    ASSERT_EQ(tabs.childCount(), menu().pages().size());
    for (size_t i : {size_t(0), tabs.childCount() - 1, size_t(5)}) {
        tabs.child(i)->get<Button>()->click();
        for (size_t k = 0; k < menu().pages().size(); ++k)
            EXPECT_EQ(menu().pages()[k]->activeSelf(), k == i) << "tab " << i << ", page " << k;
    }
}

TEST_F(CatalogueTest, AShortPageIsFilledOutToItsViewOnceShownAndALongOneIsNot) {
    const auto saves = pageNamed(menu(), "Saves");
    const auto misc = pageNamed(menu(), "Misc");
    // Taken while Humans is still the open page, so this is the height before Saves has been
    // shown.
    const float shortHeight = saves->child(0)->get<Rect>()->size().y;
    const float longHeight = misc->child(0)->get<Rect>()->size().y;
    // Relies on Saves being the last page.
    menu().showPage(menu().pages().size() - 1);
    frames(1);
    EXPECT_EQ(saves->child(0)->get<Rect>()->size().y, shortHeight) << "it waits for the layout to settle";
    frames(4);
    const float view = saves->get<Rect>()->size().y;
    // Were the content already as tall as the view, there would be nothing to fill and the next
    // check would prove nothing.
    ASSERT_LT(shortHeight, view);
    EXPECT_FLOAT_EQ(saves->child(0)->get<Rect>()->size().y, view);
    EXPECT_EQ(misc->child(0)->get<Rect>()->size().y, longHeight);
    // Showing the page a second time must not add a second filler.
    saves->setActive(false);
    saves->setActive(true);
    frames(5);
    EXPECT_EQ(saves->child(0)->childCount(), 4u) << "two headers, a row and one filler";
}

TEST_F(CatalogueTest, ModsJoinTheirPageUnderTheirCategoryOrCustomCategoryOrANewHeader) {
    Object& modTemplate = scene().createTemplate("Mod Box");
    modTemplate.add<SpriteRenderer>();
    // Brick names a category the page has. Yo-yo and Kite name ones it lacks but share the custom
    // category toys, so the first creates that header and the second joins it.
    SpawnButtonsList::modedObjects = {
        {"Brick", "a", "Building", "", "Misc", modTemplate.ref(), nullptr},
        {"Yo-yo", "b", "No Such", "toys", "Misc", modTemplate.ref(), nullptr},
        {"Kite", "c", "Also None", "toys", "Misc", modTemplate.ref(), nullptr},
    };
    // The list is merged while the scene's catalogue is built, so it must be filled before this
    // load.
    ASSERT_TRUE(engine->loadScene("Playground"));
    frames(1);
    // The list is static and would otherwise reach the next scene that is loaded.
    SpawnButtonsList::modedObjects.clear();
    const auto entries = catalogueEntries();
    auto entry = [&](const char* name) {
        return std::find_if(entries.begin(), entries.end(), [&](const CatalogueEntry& e) { return e.name == name; });
    };
    ASSERT_NE(entry("Brick"), entries.end());
    EXPECT_EQ(entry("Brick")->category, "Building");
    // Entries come in catalogue order, so the neighbour just before tells where the new one was
    // put.
    EXPECT_EQ(std::prev(entry("Brick"))->name, "Wheel") << "at the end of its category";
    ASSERT_NE(entry("Yo-yo"), entries.end());
    EXPECT_EQ(entry("Yo-yo")->category, "toys") << "a new header";
    EXPECT_EQ(std::prev(entry("Yo-yo"))->name, "Paper Plane") << "at the end of its page";
    EXPECT_EQ(entry("Kite")->category, "toys") << "joins the header by its custom category";
    EXPECT_EQ(entry("Kite")->page, "Misc");
    EXPECT_TRUE(catalogueButton("Kite").spawner);
}

TEST_F(CatalogueTest, ADragAlongThePageScrollsItAndADragOutSpawnsUnderAHalfTransparentPreview) {
    openPage("Misc");
    // Out of the list: the preview follows the finger, and the entry spawns where it is lifted.
    const auto before = scene().roots();
    const glm::vec2 start = buttonCentre("Crate");
    // Chosen in world units and converted for the finger, so that the preview and the crate can be
    // checked against (14, 6).
    const glm::vec2 drop = camera().worldToScreen({14, 6});
    finger(FingerPhase::Down, start);
    slide(start, drop, 12);
    const auto ghosts = scene().findWithTag("Ghost");
    ASSERT_FALSE(ghosts.empty());
    const Object& preview = *ghosts.front();
    EXPECT_NEAR(preview.position().x, 14, 0.05f);
    EXPECT_NEAR(preview.position().y, 6, 0.05f);
    bool halfTransparent = false;
    for (const auto& r : preview.getAllInChildren<SpriteRenderer>())
        if (r->sprite) halfTransparent = r->color.a == 0.5f;
    EXPECT_TRUE(halfTransparent);
    // Counts top-level objects that hold a body, so a preview with a live body at the top level
    // would fail here as well.
    EXPECT_TRUE(spawnedSince(before).empty()) << "nothing before the finger lifts";

    finger(FingerPhase::Up, drop);
    // The lift has already run one frame; the preview must be gone by the end of this second one.
    frames(1);
    EXPECT_TRUE(scene().findWithTag("Ghost").empty());
    const auto made = spawnedSince(before);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->name, "Crate(Clone)");
    EXPECT_NEAR(made[0]->position().x, 14, 0.05f);

    // Along the list: it scrolls, and nothing is previewed or spawned.
    const auto content = pageNamed(menu(), "Misc")->child(0);
    const float top = content->position().y;
    const glm::vec2 from = buttonCentre("Book");
    finger(FingerPhase::Down, from);
    slide(from, from + glm::vec2(0, 160));
    // The finger travels 160 in eight steps of 20; asking for more than 100 allows for some travel
    // that does not move the content.
    EXPECT_GT(content->position().y, top + 100);
    EXPECT_TRUE(scene().findWithTag("Ghost").empty());
    finger(FingerPhase::Up, from + glm::vec2(0, 160));
    // The snapshot dates from before the crate was dragged out, so 1 means that the scroll added
    // nothing.
    EXPECT_EQ(spawnedSince(before).size(), 1u) << "only the crate dragged out";
}

TEST_F(CatalogueTest, LettingGoOverTheInterfaceSpawnsNothing) {
    const auto before = scene().roots();
    const glm::vec2 start = buttonCentre("Crate");
    const glm::vec2 out = camera().worldToScreen({14, 6});
    finger(FingerPhase::Down, start);
    slide(start, out, 8);
    // Proves that the drag had begun; a drag that never started would spawn nothing either.
    ASSERT_FALSE(scene().findWithTag("Ghost").empty());
    slide(out, buttonCentre("Wheel"), 8);  // back over the catalogue
    finger(FingerPhase::Up, buttonCentre("Wheel"));
    frames(1);
    EXPECT_TRUE(scene().findWithTag("Ghost").empty());
    EXPECT_TRUE(spawnedSince(before).empty());
    EXPECT_EQ(errorLines(), 0);
}

}  // namespace
}  // namespace ka::test
