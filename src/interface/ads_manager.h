#pragma once
// Full-screen advertisements between rounds of play, at most once per interval of real time.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/scene/component.h"

namespace ka {

class InterstitialAd;

/// Lives on the playground's main camera. Spawning and clearing ask it for an advertisement (`ShowAd`); it shows one
/// only when its countdown of real time has run out and an advertisement has loaded, and always loads the next one
/// in advance. While one is open `paused` holds the world still (the time control reads it) and the countdown waits.
///
/// The service tells its notices on a thread of its own. They are queued and handled here, in the frame, so the
/// flags are only ever written on the main thread. An advertisement that is showing is destroyed only once it has
/// closed: destroyed while open, it would never tell its close and the game would stay paused.
class AdsManager : public Component {
public:
    float addTimer = 200;  // seconds of real time between advertisements
    std::string key;       // the ad unit of every advertisement; empty makes every load fail
    float ticker = 0;      // real seconds until the next advertisement may show
    bool paused = false;   // an advertisement is open (read by the time control)
    bool showAd = false;   // an advertisement is open (stops the countdown)

    static void describe(Describe<AdsManager>& d);
    void awake();
    void update();
    void onDestroy();

    void ShowAd();
    void InitializeAd();

    void InterstitialAd_OnAdOpening();
    void InterstitialAd_OnAdClosed();
    void InterstitialAd_OnAdFailedToLoad(const std::string& error);

    const std::shared_ptr<InterstitialAd>& interstitialAd() const { return interstitialAd_; }
    /// The advertisement on the screen, kept until it has told its close.
    const std::shared_ptr<InterstitialAd>& showing() const { return showing_; }

private:
    enum class NoticeKind { Opened, Closed, FailedToLoad };
    struct Notice {
        NoticeKind kind;
        int ad;  // the serial of the advertisement that told it
        std::string message;
    };
    /// Shared with the handlers the service holds, so that a late notice finds it after this component has gone.
    struct NoticeQueue {
        std::mutex mutex;
        std::vector<Notice> notices;
        void push(Notice n);
        std::vector<Notice> take();
    };

    void handleNotices();

    std::shared_ptr<NoticeQueue> queue_ = std::make_shared<NoticeQueue>();
    std::shared_ptr<InterstitialAd> interstitialAd_;
    int serial_ = 0;
    std::shared_ptr<InterstitialAd> showing_;
    int showingSerial_ = 0;
};

}  // namespace ka
