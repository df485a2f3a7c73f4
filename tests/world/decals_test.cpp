#include <algorithm>

#include "interface/settings_data.h"
#include "platform/render/shape_renderer.h"
#include "tests/world/decal_fixture.h"

namespace ka {
namespace {

using test::DecalTest;

struct DecalsTest : DecalTest {
    static void SetUpTestSuite() {
        DecalTest::SetUpTestSuite();
        if (!ComponentTypes::of<SettingsData>()) componentTypes().add<SettingsData>("SettingsData");
    }
    /// Paints `count` decals on `target`, a frame apart and 0.5 apart, so that each has started.
    void paintRow(Object& target, int count) {
        for (int i = 0; i < count; ++i) {
            paint(target, target.position2() + glm::vec2(-8 + 0.5f * float(i % 32), float(i / 32)));
            frames(1);
        }
    }
    /// Frames until the decal is gone, at most `limit`.
    int framesUntilGone(const Ref<Object>& decal, int limit = 400) {
        for (int n = 1; n <= limit; ++n) {
            frames(1);
            if (!decal) return n;
        }
        return -1;
    }
};

TEST_F(DecalsTest, TheSceneHoldsAtMostItsLimitAndThe401stFadesTheOldestOut) {
    struct Case {
        int limit;  // 0: no settings, the default of 400
        int painted;
    };
    for (const Case c : {Case{0, 401}, Case{25, 26}}) {
        SCOPED_TRACE(c.limit);
        GlobalSetting::settings = {};
        if (c.limit > 0) {
            // The live settings, kept from starting so that they read and write no file.
            SettingsData& settings = scene.create("Settings").add<SettingsData>();
            settings.setEnabled(false);
            settings.DecalsLimit = float(c.limit);
            GlobalSetting::settings = settings.ref<SettingsData>();
        }
        const int limit = c.limit > 0 ? c.limit : 400;
        EXPECT_EQ(DecalManager::decalsLimit(), limit);
        // Plain objects, ten decals each, so that no object's own limit plays a part.
        std::vector<Object*> targets;
        for (int i = 0; i < c.painted; ++i) {
            if (i % 10 == 0) targets.push_back(&paintable({32, 32}, false));
            if (i == limit) frames(12);  // all shown before the one too many
            paint(*targets.back(), {24 + float(i % 10), 32});
        }
        ASSERT_EQ(int(manager->decalGameObjects.size()), limit);
        const Ref<Object> oldest = targets.front()->child(0);
        ASSERT_TRUE(oldest);
        EXPECT_NE(manager->decalGameObjects.front(), oldest);
        frames(1);
        EXPECT_FLOAT_EQ(appear(oldest), 0.99f);
        const int fade = framesUntilGone(oldest);
        EXPECT_GE(fade, 94);  // a hundredth a frame
        EXPECT_LE(fade, 101);
        EXPECT_GT(appear(manager->decalGameObjects.front()), 0.99f);
        manager->KillDecals();
        for (Object* t : targets) t->destroy();
        frames(1);
    }
}

TEST_F(DecalsTest, APaintingPastTenOnOneObjectFadesItsOldestOutAtTwiceTheRate) {
    Object& target = paintable({32, 32});
    auto& properties = *target.get<Properties>();
    paintRow(target, 11);
    const Ref<Object> oldest = properties.decals.front();
    EXPECT_EQ(target.childCount(), 11u);
    EXPECT_EQ(properties.decalsCount, 10);  // counted before the newest became a child
    EXPECT_EQ(appear(oldest), 1);

    paint(target, {40, 40});  // the twelfth
    EXPECT_EQ(properties.decals.size(), 11u);
    EXPECT_NE(properties.decals.front(), oldest);
    EXPECT_EQ(std::count(manager->decalGameObjects.begin(), manager->decalGameObjects.end(), oldest), 0);
    frames(1);
    EXPECT_FLOAT_EQ(appear(oldest), 0.98f);
    const int fade = framesUntilGone(oldest);
    EXPECT_GE(fade, 47);
    EXPECT_LE(fade, 51);
    EXPECT_EQ(target.childCount(), 11u);
}

TEST_F(DecalsTest, WhatIsPaintedAndWhatIsNot) {
    constexpr float none = -1;
    struct Case {
        const char* what;
        const char* tag;
        bool ignoreDecals;
        float secondAt;  // the second decal's distance from the first, or none
        size_t decalsLeft;
        bool firstGoes;  // destroyed at once by the second
    };
    for (const Case c :
         {Case{"one decal", "", false, none, 1, false}, Case{"a bullet", "Bullet", false, none, 0, false},
          Case{"ignores decals", "", true, none, 0, false}, Case{"same spot", "", false, 0, 1, true},
          Case{"0.05 apart", "", false, 0.05f, 1, true}, Case{"0.2 apart", "", false, 0.2f, 2, false}}) {
        SCOPED_TRACE(c.what);
        Object& target = paintable({32, 32});
        target.tag = c.tag;
        target.get<Properties>()->ignoreDecals = c.ignoreDecals;
        paint(target, {30, 30});
        const Ref<Object> first = target.child(0);
        if (c.secondAt != none) paint(target, {30 + c.secondAt, 30});
        size_t live = 0;
        for (const auto& child : target.children()) live += child->dying() ? 0 : 1;
        EXPECT_EQ(live, c.decalsLeft);
        if (first) {
            EXPECT_EQ(first->dying(), c.firstGoes);
        }
        target.destroy();
        frames(1);
    }
}

TEST_F(DecalsTest, DecalsOnAnObjectWithoutStateAreUprightAndMaskedByItsOwnSprite) {
    Object& wall = paintable({32, 32}, false);
    for (int i = 0; i < 5; ++i) paint(wall, {25 + 2 * float(i), 32});
    for (const auto& decal : wall.children()) EXPECT_FLOAT_EQ(decal->angle(), 0);
    ASSERT_TRUE(wall.get<SpriteMask>());
    EXPECT_EQ(wall.get<SpriteMask>()->sprite, square);
    EXPECT_EQ(wall.getAll<SpriteMask>().size(), 1u);
    EXPECT_EQ(wall.getAll<SortingGroup>().size(), 1u);
}

TEST_F(DecalsTest, FadesRunOnGameTime) {
    Object& target = paintable({32, 32});
    scene.setTimeScale(0);
    paint(target, {32, 32});
    const Ref<Object> decal = target.child(0);
    frames(20);
    EXPECT_EQ(appear(decal), 0);
    EXPECT_EQ(decal->get<SpriteRenderer>()->color.a, 0);
    scene.setTimeScale(1);
    frames(3);
    EXPECT_NEAR(appear(decal), 0.3f, 1e-5f);
    frames(20);
    EXPECT_EQ(appear(decal), 1);
    EXPECT_EQ(decal->get<SpriteRenderer>()->color, glm::vec4(0, 0, 1, 1));

    target.get<Properties>()->ClearDecals();
    scene.setTimeScale(0);
    frames(200);
    EXPECT_TRUE(decal);
    scene.setTimeScale(1);
    EXPECT_GT(framesUntilGone(decal), 90);
}

TEST_F(DecalsTest, ADecalShowsOnlyInsideTheSilhouetteItWasPaintedOn) {
    Window& window = testing::glWindow();
    (void)window;
    Renderer renderer(scene);
    Object& target = paintable({20, 32});  // spans x 10 to 30
    target.get<SpriteRenderer>()->sortingOrder = 3;
    paint(target, {30, 32});  // a 10 x 10 mark across the right edge
    frames(12);
    renderer.draw();
    const Image shot = renderer.screenshot();
    const auto at = [&](int x, int y) { return shot.at(x, y); };
    EXPECT_EQ(at(27, 32), (Rgba8{0, 0, 255, 255}));  // on the square: the mark
    EXPECT_EQ(at(33, 32), (Rgba8{0, 0, 0, 0}));      // past its edge: nothing
    EXPECT_EQ(at(15, 32), (Rgba8{255, 0, 0, 255}));  // the square itself
}

TEST_F(DecalsTest, MapGroundTakesMarksKeptToItsOwnOutline) {
    Window& window = testing::glWindow();
    (void)window;
    Renderer renderer(scene);
    // Ground drawn by its outline: a slab from x 0 to 30, y 0 to 30, filled with the red square's picture.
    Object& ground = scene.create("Ground");
    ShapeRenderer& shape = ground.add<ShapeRenderer>();
    shape.paths = {{{0, 0}, {30, 0}, {30, 30}, {0, 30}}};
    shape.sprite = square;
    shape.sortingOrder = 3;
    paint(ground, {30, 20});  // a 10 x 10 mark across the slab's right edge
    ASSERT_EQ(ground.childCount(), 1u);
    ASSERT_TRUE(ground.get<SpriteMask>());
    EXPECT_TRUE(ground.get<SpriteMask>()->fromShape);
    frames(12);
    renderer.draw();
    const Image shot = renderer.screenshot();
    EXPECT_EQ(shot.at(27, 20), (Rgba8{0, 0, 255, 255}));  // on the ground: the mark
    EXPECT_EQ(shot.at(33, 20), (Rgba8{0, 0, 0, 0}));      // past its edge: nothing
}

TEST_F(DecalsTest, PaintingAndClearingAHundredObjectsLeavesNothingBehind) {
    Window& window = testing::glWindow();
    (void)window;
    Renderer renderer(scene);
    renderer.draw();
    const size_t objectsBefore = scene.objectCount();
    const size_t texturesBefore = renderer.placedTextures();
    const long markUsers = mark.use_count(), squareUsers = square.use_count();

    std::vector<Object*> targets;
    for (int i = 0; i < 100; ++i) {
        Object& t = paintable({float(12 + (i % 10) * 4), float(12 + (i / 10) * 4)});
        targets.push_back(&t);
        for (int k = 0; k < 3; ++k) paint(t, t.position2() + glm::vec2(-5 + 5 * k, 0));
    }
    frames(12);
    renderer.draw();
    EXPECT_EQ(scene.objectCount(), objectsBefore + 400);
    EXPECT_EQ(manager->decalGameObjects.size(), 300u);

    for (Object* t : targets) t->get<Properties>()->ClearDecals();
    EXPECT_TRUE(manager->decalGameObjects.empty());
    frames(110);
    EXPECT_EQ(scene.objectCount(), objectsBefore + 100);
    for (Object* t : targets) {
        t->get<Properties>()->CheckDecals();  // nothing left: the mask goes off
        t->destroy();
    }
    frames(1);
    renderer.draw();
    EXPECT_EQ(scene.objectCount(), objectsBefore);
    EXPECT_EQ(renderer.placedTextures(), texturesBefore + 2);  // the two pictures, placed once each
    EXPECT_EQ(mark.use_count(), markUsers);
    EXPECT_EQ(square.use_count(), squareUsers);
}

}  // namespace
}  // namespace ka
