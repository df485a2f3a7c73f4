/*
 * Keeps one interstitial loaded ahead and shows it on request once the countdown has run out. The
 * advertisement's callbacks do not touch the manager: they push notices into a locked queue, which
 * update empties before it moves the countdown. Each advertisement has a serial number, so a
 * notice can be matched to the one on show while its successor is already loading.
 */
#include "interface/ads_manager.h"

#include "platform/core/log.h"
#include "platform/services/advertising.h"

namespace ka {

void AdsManager::describe(Describe<AdsManager>& d) {
    d.field("addTimer", &AdsManager::addTimer)
        .field("key", &AdsManager::key)
        .field("ticker", &AdsManager::ticker)
        .field("paused", &AdsManager::paused)
        .field("showAd", &AdsManager::showAd)
        .method("ShowAd", &AdsManager::ShowAd)
        .method("InitializeAd", &AdsManager::InitializeAd)
        .method("InterstitialAd_OnAdOpening", &AdsManager::InterstitialAd_OnAdOpening)
        .method("InterstitialAd_OnAdClosed", &AdsManager::InterstitialAd_OnAdClosed)
        .method("InterstitialAd_OnAdFailedToLoad", &AdsManager::InterstitialAd_OnAdFailedToLoad);
}

void AdsManager::awake() {
    showAd = false;
    advertising().initialize({});
    ticker = addTimer;  // the first advertisement only after a whole interval
    InitializeAd();
}

void AdsManager::update() {
    handleNotices();
    // Unscaled time keeps the countdown running when the game is slowed or stopped; it halts while
    // showAd is set.
    if (ticker > 0 && !showAd) ticker -= time().unscaledDeltaTime;
}

void AdsManager::onDestroy() {
    // The waiting advertisement and the one on show are separate objects, so both have to be
    // destroyed.
    if (interstitialAd_) interstitialAd_->destroy();
    if (showing_) showing_->destroy();
    interstitialAd_.reset();
    showing_.reset();
}

void AdsManager::InitializeAd() {
    std::shared_ptr<InterstitialAd> ad = advertising().createInterstitial(key);
    const int serial = ++serial_;
    // The callbacks hold the shared queue and a copy of the serial instead of `this`, so one that
    // comes after the manager is gone still has a valid queue to write to.
    const std::shared_ptr<NoticeQueue> queue = queue_;
    ad->onAdOpening = [queue, serial] { queue->push({NoticeKind::Opened, serial, {}}); };
    ad->onAdClosed = [queue, serial] { queue->push({NoticeKind::Closed, serial, {}}); };
    ad->onAdFailedToLoad = [queue, serial](const std::string& message) {
        queue->push({NoticeKind::FailedToLoad, serial, message});
    };
    interstitialAd_ = ad;
    // Loading starts last, when the callbacks are in place, so an early failure is not missed.
    ad->load(AdRequest{});
}

void AdsManager::ShowAd() {
    // One card at a time: while one is open the countdown stands, so only an interval of 0 gets here.
    if (ticker > 0 || showing_) return;
    const std::shared_ptr<InterstitialAd> previous = interstitialAd_;
    if (previous && previous->isLoaded()) {
        previous->show();
        showing_ = previous;
        // Must be stored before InitializeAd raises serial_. If number 4 is shown, its successor
        // becomes 5, and only a Closed notice carrying 4 releases the one on show.
        showingSerial_ = serial_;
        logInfo("show");
    } else {
        logWarning("No Ads");
    }
    InitializeAd();
    // An advertisement that was not ready is given up for the new one; one on show has to live
    // until it is closed.
    if (previous && previous != showing_) previous->destroy();
    // The countdown starts again even when nothing was ready to show.
    ticker = addTimer;
}

void AdsManager::InterstitialAd_OnAdOpening() {
    paused = true;
    showAd = true;
    logInfo("Opennedd");
}

void AdsManager::InterstitialAd_OnAdClosed() {
    paused = false;
    showAd = false;
    logInfo("Closedd");
}

void AdsManager::InterstitialAd_OnAdFailedToLoad(const std::string& error) { logInfo(error); }

void AdsManager::handleNotices() {
    // The notices are handled outside the lock; those that arrive meanwhile wait for the next
    // update.
    for (const Notice& n : queue_->take()) switch (n.kind) {
            case NoticeKind::Opened:
                InterstitialAd_OnAdOpening();
                break;
            case NoticeKind::Closed:
                InterstitialAd_OnAdClosed();
                if (showing_ && n.ad == showingSerial_) {
                    showing_->destroy();
                    showing_.reset();
                }
                break;
            case NoticeKind::FailedToLoad:
                InterstitialAd_OnAdFailedToLoad(n.message);
                break;
        }
}

void AdsManager::NoticeQueue::push(Notice n) {
    // The lock allows callbacks to push from another thread than the one that runs update.
    std::lock_guard lock(mutex);
    notices.push_back(std::move(n));
}

std::vector<AdsManager::Notice> AdsManager::NoticeQueue::take() {
    std::lock_guard lock(mutex);
    // Hands over the whole list in order of arrival and leaves an empty one, so each notice is
    // handled once.
    return std::exchange(notices, {});
}

}  // namespace ka
