/*
 * Checks how a GlobalSetting component fills the static values when it is created. Its creation
 * step works out the fool day from the scene's date and copies the fields ending in Public to
 * their static namesakes. Those statics carry over from one registry to the next, so a check means
 * something only if the value differed before.
 */
#include "tests/world/world_fixture.h"

namespace ka {
namespace {

using test::WorldTest;

TEST_F(WorldTest, TheRegistryMarksFoolDayOnTheFirstOfAprilOnly) {
    // The 4 January case catches a mix-up of day and month, the 23:59 case a dependence on the
    // time of day.
    struct Case {
        DateTime date;
        bool fool;
    } cases[] = {
        {{2026, 4, 1}, true},  {{2031, 4, 1, 23, 59}, true}, {{2026, 4, 2}, false},
        {{2026, 3, 1}, false}, {{2026, 1, 4}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.date.year << "-" << c.date.month << "-" << c.date.day);
        scene.setDateSource([&] { return c.date; });
        // Starts from the wrong answer, so a registry that leaves the flag alone fails.
        GlobalSetting::isFoolDay = !c.fool;
        Object& registry = scene.create("Registry");
        registry.add<GlobalSetting>();
        EXPECT_EQ(GlobalSetting::isFoolDay, c.fool);
        registry.destroy();
    }
}

TEST_F(WorldTest, TheRegistryIsCreatedFirstAndCopiesItsConfiguredFields) {
    Object& t = boxTemplate("Box", {1, 1});
    Object& scenery = scene.create("Scenery");
    Object& body = scene.create("WorldBody");
    // Holds the creation steps back until endCreation(), so that the registry copies the values
    // assigned after add() and not its defaults.
    scene.beginCreation();
    // The crate comes first in the hierarchy, the registry's creation still runs before its own.
    Object& crate = scene.instantiate(t, scenery.ref());
    Object& registry = scene.create("Registry");
    auto& settings = registry.add<GlobalSetting>();
    settings.envorimentTemperaturePublic = 31;
    settings.menuLerpTimePublic = 0.5f;
    settings.defaultConstraintBodyPublic = body.ref();
    settings.contactFilterPublic.useLayerMask = true;
    settings.contactFilterPublic.layerMask = 1u << 8;
    settings.contactFilterPublic.maxDepth = 3;
    scene.endCreation();

    // Proves the order: the crate took the 31 that the registry had just published.
    EXPECT_FLOAT_EQ(crate.get<Properties>()->temperature, 31);
    EXPECT_FLOAT_EQ(GlobalSetting::menuLerpTime, 0.5f);
    EXPECT_FLOAT_EQ(GlobalSetting::waterLevel, 20);
    EXPECT_TRUE(GlobalSetting::defaultConstraintBody == body.ref());
    EXPECT_TRUE(GlobalSetting::contactFilter.useLayerMask);
    EXPECT_EQ(GlobalSetting::contactFilter.layerMask, 1u << 8);
    EXPECT_FLOAT_EQ(GlobalSetting::contactFilter.maxDepth, 3);

    // The shared values outlive the registry until the next one overwrites them.
    registry.destroy();
    scene.flushDestruction();
    EXPECT_FLOAT_EQ(GlobalSetting::envorimentTemperature, 31);
}

}  // namespace
}  // namespace ka
