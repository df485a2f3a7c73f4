/*
 * Shows a copy of a scene template as an advertisement and reports its progress from a worker
 * thread. Calls read and change the scene directly, then queue their notices, which a single
 * shared thread runs in posting order. An advertisement has to be loaded before it can show;
 * success has no callback and is seen only by isLoaded turning true, once the worker has run that
 * notice.
 */
#include "platform/host/ads_card.h"

#include <atomic>

#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"

namespace ka {

// thread_ is the last member declared, so the mutex, queue and flags already exist when run starts
// using them.
NoticeThread::NoticeThread() : thread_([this] { run(); }) {}

NoticeThread::~NoticeThread() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock: otherwise the worker could test the flag, miss the wake-up and sleep
        // on while join waits for it.
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void NoticeThread::post(std::function<void()> work) {
    {
        std::lock_guard lock(mutex_);
        work_.push_back(std::move(work));
    }
    wake_.notify_one();
}

void NoticeThread::drain() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough, because the last item leaves it before it runs; busy_ covers
    // that time.
    idle_.wait(lock, [this] { return work_.empty() && !busy_; });
}

void NoticeThread::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !work_.empty(); });
        // Being awake with no work means stopping, so whatever was queued before destruction still
        // runs first.
        if (work_.empty()) return;
        std::function<void()> next = std::move(work_.front());
        work_.pop_front();
        busy_ = true;
        // Released while the work runs, so that a notice may post more work without deadlocking.
        lock.unlock();
        next();
        lock.lock();
        busy_ = false;
        if (work_.empty()) idle_.notify_all();
    }
}

namespace {

class LocalAdCard final : public InterstitialAd, public std::enable_shared_from_this<LocalAdCard> {
public:
    LocalAdCard(std::shared_ptr<NoticeThread> thread, std::string adUnit)
        : thread_(std::move(thread)), adUnit_(std::move(adUnit)) {}

    void load(const AdRequest&) override {
        // The content is read here, on the main thread; only the answer travels.
        std::string failure;
        if (adUnit_.empty())
            failure = "No ad unit: the advertisement cannot load";
        else if (!Scene::current() || !Scene::current()->findTemplate(adUnit_))
            failure = "No advertisement card named " + adUnit_;
        tell([failure](LocalAdCard& ad) {
            if (failure.empty())
                ad.loaded_ = true;
            else if (ad.onAdFailedToLoad)
                ad.onAdFailedToLoad(failure);
        });
    }

    bool isLoaded() const override { return loaded_ && !destroyed_; }

    void show() override {
        Scene* scene = Scene::current();
        if (!isLoaded() || card_ || !scene) return;
        const Ref<Object> source = scene->findTemplate(adUnit_);
        if (!source) return;
        Object& card = scene->instantiate(*source);
        card_ = card.ref();
        // Held weakly, so the button's handler does not keep the advertisement alive.
        const std::weak_ptr<LocalAdCard> self = weak_from_this();
        for (const Ref<Button>& button : card.getAllInChildren<Button>(true))
            if (button->object().name == LocalAdCards::closeButtonName)
                button->clicked.subscribe([self] {
                    if (auto ad = self.lock()) ad->close();
                });
        tell([](LocalAdCard& ad) {
            if (ad.onAdOpening) ad.onAdOpening();
        });
    }

    void destroy() override {
        destroyed_ = true;
        removeCard();
    }

private:
    void close() {
        // A second press finds no card and so sends no second closed notice.
        if (!card_) return;
        removeCard();
        tell([](LocalAdCard& ad) {
            if (ad.onAdClosed) ad.onAdClosed();
        });
    }

    void removeCard() {
        if (card_) card_->destroy();
        card_ = {};
    }

    /// Runs a notice on the service's thread, unless the advertisement has been destroyed by then.
    void tell(std::function<void(LocalAdCard&)> notice) {
        thread_->post([self = weak_from_this(), notice = std::move(notice)] {
            if (auto ad = self.lock(); ad && !ad->destroyed_) notice(*ad);
        });
    }

    std::shared_ptr<NoticeThread> thread_;
    std::string adUnit_;
    // Atomic because the worker sets it while the main thread reads it.
    std::atomic<bool> loaded_{false};
    std::atomic<bool> destroyed_{false};
    Ref<Object> card_;  // main thread only
};

}  // namespace

LocalAdCards::LocalAdCards() : thread_(std::make_shared<NoticeThread>()) {}

void LocalAdCards::initialize(std::function<void()> done) {
    // An empty function is not queued, since calling it on the worker would throw.
    if (done) thread_->post(std::move(done));
}

std::shared_ptr<InterstitialAd> LocalAdCards::createInterstitial(const std::string& adUnit) {
    return std::make_shared<LocalAdCard>(thread_, adUnit);
}

}  // namespace ka
