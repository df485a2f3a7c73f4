#pragma once
// A sound as the game plays it: mono PCM samples in -1..1 at a sample rate, in one or more takes. A recipe bakes a few
// takes that differ in pitch and noise so that a sound heard often does not repeat itself exactly; a play picks one.
//
// Baking every recipe would hold up the start by a good part of a second, so a recipe's clip may be loaded with its
// samples still to come: a ClipBake. Whoever first needs the samples (a play, or a worker baking in the background)
// bakes them; anyone else who needs them meanwhile waits for that one bake. Read a clip's samples through takeCount(),
// length() and samples(), which do this; `takes` holds only the samples of a clip made whole at once.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace ka {

using ClipTakes = std::vector<std::vector<float>>;

/// The samples of one clip, made once by `work` on whichever thread asks first. Empty takes stand for a bake that
/// failed: the clip is then silent. A worker in the background may give up a bake when told to stop (`work` then
/// returns nothing), and the next to ask bakes it afresh.
class ClipBake {
public:
    using Work = std::function<std::optional<ClipTakes>(const std::atomic<bool>* giveUp)>;
    explicit ClipBake(Work work) : work_(std::move(work)) {}

    /// The samples, baked now if nobody has begun them, else once the bake under way is done.
    const ClipTakes& takes() {
        bake(nullptr);
        return takes_;
    }
    /// For a worker: bakes unless someone else is at it, giving up as soon as `giveUp` is set. True once baked.
    bool bakeUnless(const std::atomic<bool>& giveUp) { return bake(&giveUp); }
    bool done() const { return done_.load(std::memory_order_acquire); }

private:
    bool bake(const std::atomic<bool>* giveUp);

    Work work_;
    ClipTakes takes_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool started_ = false;
    std::atomic<bool> done_{false};
};

struct AudioClip {
    static constexpr const char* assetKind = "sound";

    std::string name;
    int sampleRate = 48000;          // samples a second
    ClipTakes takes;                 // never empty for a loaded clip that has no bake
    std::shared_ptr<ClipBake> bake;  // the samples still to come, in place of `takes`

    /// Every take's samples, waiting for the bake when there is one.
    const ClipTakes& allTakes() const { return bake ? bake->takes() : takes; }
    /// Whether the samples are there to read without waiting.
    bool ready() const { return !bake || bake->done(); }

    int takeCount() const { return int(allTakes().size()); }
    const std::vector<float>& samples(int take) const { return allTakes()[size_t(take)]; }
    /// Seconds of one take; 0 for a take that does not exist.
    double length(int take = 0) const {
        if (take < 0 || take >= takeCount() || sampleRate <= 0) return 0;
        return double(samples(take).size()) / sampleRate;
    }
};

inline bool ClipBake::bake(const std::atomic<bool>* giveUp) {
    if (done()) return true;
    std::unique_lock lock(mutex_);
    while (started_ && !done()) {
        if (giveUp) return false;  // a worker leaves it to the one baking
        changed_.wait(lock);       // baked, or given up and left to us
    }
    if (done()) return true;
    started_ = true;
    lock.unlock();
    std::optional<ClipTakes> baked;
    try {
        baked = work_(giveUp);
    } catch (...) {
        baked.emplace();  // out of memory: silent rather than waited for for ever
    }
    lock.lock();
    if (baked) {
        takes_ = std::move(*baked);
        work_ = nullptr;
        done_.store(true, std::memory_order_release);
    }
    started_ = false;
    changed_.notify_all();
    return bool(baked);
}

}  // namespace ka
