// What the time control and the clearing menu ask of the advertisement service on the main camera: the time stands
// still while an advertisement shows, and clearing everything asks whether one is due. A stand-in answers under the
// listener beside the game's own service counts what reaches the camera.
#include <gtest/gtest.h>

#include "control/clear_buttons.h"
#include "control/register.h"
#include "control/slow_motion.h"
#include "interface/register.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/ui/register_ui.h"
#include "world/global_setting.h"
#include "world/late_bound.h"
#include "world/register.h"

namespace ka {
namespace {

struct AdvertisementStandIn : Component {
    bool paused = false;
    int asked = 0;
    static void describe(Describe<AdvertisementStandIn>& d) {
        d.field("paused", &AdvertisementStandIn::paused);
        d.method("ShowAd", &AdvertisementStandIn::ShowAd);
    }
    void ShowAd() { ++asked; }
};

struct AdvertisementCallsTest : ::testing::Test {
    static void SetUpTestSuite() {
        static bool registered = false;
        if (registered) return;
        registered = true;
        registerRenderComponents(componentTypes());
        registerUiComponents(componentTypes());
        registerControlComponents(componentTypes());
        registerInterfaceComponents(componentTypes());
        registerWorldComponents(componentTypes());
        componentTypes().add<AdvertisementStandIn>("AdvertisementStandIn");
    }
    void SetUp() override {
        GlobalSetting::restoreClassDefaults();
        Object& camera = scene.create("Main Camera");
        camera.tag = "MainCamera";
        GlobalSetting::mainCamera = camera.add<Camera>().ref<Camera>();
        ads = &camera.add(*componentTypes().find("AdsManager"));
        ads->setEnabled(false);  // a real service would count down and show; here only its switch matters
        listener = &camera.add<AdvertisementStandIn>();
    }
    void TearDown() override { GlobalSetting::restoreClassDefaults(); }

    void showing(bool on) {
        const FieldInfo* paused = ads->type().field("paused");
        ASSERT_TRUE(paused && paused->setChannel);
        paused->setChannel(ads->type().self(ads), 0, on ? 1.0f : 0.0f);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) scene.frame(0.1f);
    }

    Scene scene;
    Component* ads = nullptr;
    AdvertisementStandIn* listener = nullptr;  // hears every "ShowAd" sent to the camera
};

TEST_F(AdvertisementCallsTest, TimeStandsStillWhileAnAdvertisementShowsAndComesBackAfterIt) {
    SlowMotion& slow = scene.create("Time").add<SlowMotion>();
    frames(1);
    slow.ToggleSlow();
    frames(3);  // part of the way into slow motion
    showing(true);
    frames(2);
    EXPECT_EQ(scene.timeScale(), 0.0f);
    frames(20);
    EXPECT_EQ(scene.timeScale(), 0.0f) << "whatever the ease wants";
    showing(false);
    frames(1);
    EXPECT_FLOAT_EQ(scene.timeScale(), slow.slowMotionScale) << "the finished ease puts its target back at once";
}

TEST_F(AdvertisementCallsTest, ClearingEverythingAsksTheServiceOnceAndTheOtherClearsDoNot) {
    AdvertisementStandIn* standIn = listener;
    ClearButtons& menu = scene.create("Clear Menu").add<ClearButtons>();
    frames(1);
    menu.ClearDecals();
    menu.ClearLiving();
    menu.ClearGibs();
    menu.ClearCorpses();
    EXPECT_EQ(standIn->asked, 0);
    menu.ClearEverything();
    EXPECT_EQ(standIn->asked, 1);
}

}  // namespace
}  // namespace ka
