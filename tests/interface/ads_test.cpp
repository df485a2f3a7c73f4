/*
 * Drives the advertising manager against a service that only records what it is asked, and the
 * local card against a template built in the scene. The manager keeps one interstitial ready and
 * counts 200 seconds down between shows; a show uses the ready one and makes the next. Notices
 * sent from another thread take effect in a later frame: opening stops the countdown and holds the
 * world, and closing lets time run again and destroys the shown advertisement.
 */
#include <thread>

#include "control/slow_motion.h"
#include "interface/ads_manager.h"
#include "platform/core/log.h"
#include "platform/host/ads_card.h"
#include "platform/render/sprite_renderer.h"
#include "platform/services/advertising.h"
#include "platform/ui/button.h"
#include "tests/interface/interface_fixture.h"

namespace ka {
namespace {

using test::InterfaceTest;

// The notices are callbacks of the base, and nothing in here calls them, so a test decides when an
// advertisement opens, closes or fails.
struct FakeAd final : InterstitialAd {
    bool ready = true;
    int shows = 0;
    bool destroyed = false;
    std::string adUnit;

    void load(const AdRequest&) override {}
    bool isLoaded() const override { return ready; }
    void show() override { ++shows; }
    void destroy() override { destroyed = true; }
};

struct FakeAds final : AdvertisingService {
    bool ready = true;
    // Shares ownership, so a test can still inspect an advertisement after the manager has let go
    // of it.
    std::vector<std::shared_ptr<FakeAd>> made;

    void initialize(std::function<void()>) override {}
    std::shared_ptr<InterstitialAd> createInterstitial(const std::string& adUnit) override {
        auto ad = std::make_shared<FakeAd>();
        // Copied at creation: changing the service's flag later leaves existing advertisements as
        // they are.
        ad->ready = ready;
        ad->adUnit = adUnit;
        made.push_back(ad);
        return ad;
    }
};

/// Tells a notice as a real service does: from a thread that is not the game's.
void fromServiceThread(const std::function<void()>& notice) { std::thread(notice).join(); }

struct AdsTest : InterfaceTest {
    std::shared_ptr<FakeAds> ads = std::make_shared<FakeAds>();
    AdsManager* manager = nullptr;

    AdsTest() {
        // The fake has to be in place before the manager is created, and the key is set before the
        // creation ends: when a test starts, the first advertisement has already been made with
        // it.
        setAdvertising(ads);
        scene.beginCreation();
        Object& camera = scene.create("Main Camera");
        camera.tag = "MainCamera";
        camera.add<Camera>();
        manager = &camera.add<AdsManager>();
        manager->key = "house";
        scene.endCreation();
        GlobalSetting::mainCamera = camera.get<Camera>();
    }
    // The service outlives the fixture unless it is cleared, and the next test would meet this
    // fake.
    ~AdsTest() override { setAdvertising(nullptr); }

    FakeAd& ad(size_t i) const { return *ads->made.at(i); }
};

TEST_F(AdsTest, TheCountdownRunsOnRealTimeWhateverTheTimeScaleAndStopsWhileAnAdIsOpen) {
    ASSERT_EQ(ads->made.size(), 1u);
    EXPECT_EQ(ad(0).adUnit, "house");
    scene.setTimeScale(0);  // stopped time does not stop the countdown
    seconds(199);
    manager->ShowAd();
    EXPECT_EQ(ad(0).shows, 0) << "a request before the interval is dropped";
    EXPECT_EQ(ads->made.size(), 1u);

    scene.setTimeScale(0.1f);
    // Takes the total to 200.05 seconds. In scaled time these 1.05 seconds would add only about a
    // tenth of a second, and the show would be refused.
    seconds(1.05);
    LogCapture log;
    manager->ShowAd();
    manager->ShowAd();  // the same frame: one advertisement at most
    EXPECT_EQ(ad(0).shows, 1);
    ASSERT_EQ(ads->made.size(), 2u) << "the next one loads in advance";
    EXPECT_EQ(ad(1).shows, 0);
    EXPECT_TRUE(log.contains("show"));
    EXPECT_FLOAT_EQ(manager->ticker, 200);

    fromServiceThread([this] { ad(0).onAdOpening(); });
    frames(1);
    EXPECT_TRUE(manager->paused && manager->showAd);
    seconds(30);
    // Still 200: not even the frame that took up the notice counted.
    EXPECT_FLOAT_EQ(manager->ticker, 200) << "an open advertisement stops the countdown";
}

TEST_F(AdsTest, ARequestWithNothingLoadedSaysSoLoadsAnotherAndRestartsTheInterval) {
    ad(0).ready = false;
    fromServiceThread([this] { ad(0).onAdFailedToLoad("no fill"); });
    LogCapture log;
    frames(1);
    EXPECT_TRUE(log.contains("no fill"));
    manager->ticker = 0;
    manager->ShowAd();
    EXPECT_EQ(ad(0).shows, 0);
    EXPECT_TRUE(log.contains("No Ads"));
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
    ASSERT_EQ(ads->made.size(), 2u);
    EXPECT_TRUE(ad(0).destroyed) << "the ad that never loaded goes";
    EXPECT_EQ(manager->interstitialAd().get(), &ad(1));
    EXPECT_FLOAT_EQ(manager->ticker, 200);
}

TEST_F(AdsTest, TheShownAdGoesOnlyAfterItHasClosedAndTheWorldRunsAgain) {
    Object& timeControl = scene.create("Time");
    timeControl.add<SlowMotion>();
    frames(1);
    manager->ticker = 0;
    manager->ShowAd();
    fromServiceThread([this] { ad(0).onAdOpening(); });
    EXPECT_FALSE(manager->paused) << "notices are handled in the frame, not on the service's thread";
    // Two frames leave room for the manager to take up the notice and the time control to answer
    // it, whichever of them updates first.
    frames(2);
    EXPECT_TRUE(manager->paused);
    EXPECT_EQ(scene.timeScale(), 0) << "the time control holds the world";
    EXPECT_FALSE(ad(0).destroyed) << "replaced by the next one, the open advertisement stays until it closes";
    EXPECT_EQ(manager->showing().get(), &ad(0));

    manager->ticker = 0;
    // The countdown is over and the second advertisement is ready, so the open one is what makes
    // the manager refuse.
    manager->ShowAd();
    EXPECT_EQ(ad(1).shows, 0) << "no second card over an open one";

    fromServiceThread([this] { ad(0).onAdClosed(); });
    frames(2);
    EXPECT_FALSE(manager->paused || manager->showAd);
    EXPECT_TRUE(ad(0).destroyed);
    EXPECT_FALSE(manager->showing());
    EXPECT_EQ(scene.timeScale(), 1) << "and time runs again";
}

TEST_F(InterfaceTest, TheLocalCardFailsWithoutAKeyAndItsCloseButtonClosesItAtOnce) {
    LocalAdCards service;
    // Atomic because notices may come from a thread other than the test's. Both advertisements
    // share the counters, so `failed` still at 1 at the end shows that the second did not fail.
    std::atomic<int> failed = 0, opened = 0, closed = 0;
    auto subscribe = [&](InterstitialAd& ad) {
        ad.onAdFailedToLoad = [&](const std::string&) { ++failed; };
        ad.onAdOpening = [&] { ++opened; };
        ad.onAdClosed = [&] { ++closed; };
    };

    auto unkeyed = service.createInterstitial("");
    subscribe(*unkeyed);
    unkeyed->load({});
    service.drain();
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(unkeyed->isLoaded());

    // The second advertisement's key names this template, and the card shown is a copy of it,
    // hence the (Clone) below.
    Object& card = scene.createTemplate("House Card");
    card.add<Rect>();
    Object& close = scene.create(LocalAdCards::closeButtonName, card.ref());
    close.add<Rect>();
    close.add<Button>();
    auto ad = service.createInterstitial("House Card");
    subscribe(*ad);
    ad->load({});
    service.drain();
    ASSERT_TRUE(ad->isLoaded());
    ad->show();
    service.drain();
    EXPECT_EQ(opened, 1);
    const Ref<Object> shown = scene.findByName("House Card(Clone)");
    ASSERT_TRUE(shown);
    shown->findChild(LocalAdCards::closeButtonName)->get<Button>()->click();
    service.drain();
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(shown->destroyed());
    EXPECT_EQ(failed, 1);
}

}  // namespace
}  // namespace ka
