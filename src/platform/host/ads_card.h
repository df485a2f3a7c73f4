#pragma once
// The local advertising service: an advertisement is a full-screen card of the game's own, copied from the content
// template that the ad-unit identifier names, with a close button that closes it at once. It uses no network. A load
// with an empty identifier, or one that names no template, fails. Notices are told on a thread of the service's own,
// as a networked service would tell them.
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/services/advertising.h"

namespace ka {

/// One worker thread that runs posted work in order.
class NoticeThread {
public:
    NoticeThread();
    ~NoticeThread();
    NoticeThread(const NoticeThread&) = delete;
    NoticeThread& operator=(const NoticeThread&) = delete;

    void post(std::function<void()> work);
    /// Waits until everything posted so far has run.
    void drain();

private:
    void run();
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::function<void()>> work_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

class LocalAdCards final : public AdvertisingService {
public:
    /// The name of the control in a card that closes it.
    static constexpr const char* closeButtonName = "Close Advertisement";

    LocalAdCards();
    void initialize(std::function<void()> done) override;
    std::shared_ptr<InterstitialAd> createInterstitial(const std::string& adUnit) override;
    /// Waits until every notice told so far has been delivered.
    void drain() { thread_->drain(); }

private:
    std::shared_ptr<NoticeThread> thread_;
};

}  // namespace ka
