#pragma once
// The advertising service as the game sees it: initialise it, create a full-screen advertisement for an ad-unit
// identifier, load it with a request, show it, destroy it. An advertisement reports opened, closed and failed-to-load
// notices, and they come on the service's own thread, never on the main thread: whoever subscribes must hand them over.
#include <functional>
#include <memory>
#include <string>

namespace ka {

/// What a load asks the service for; the default request asks for nothing in particular.
struct AdRequest {};

/// One full-screen advertisement. Subscribe the notices before loading; `load`, `show` and `destroy` are called from
/// the main thread. A destroyed advertisement tells nothing more, and one destroyed while it shows simply goes,
/// without a closed notice.
class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    virtual void load(const AdRequest& request) = 0;
    /// Whether loading has finished well; may change from another thread between two calls.
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
    virtual void destroy() = 0;

    std::function<void()> onAdOpening;
    std::function<void()> onAdClosed;
    std::function<void(const std::string& message)> onAdFailedToLoad;
};

class AdvertisingService {
public:
    virtual ~AdvertisingService() = default;
    /// Starts the service; `done` is told on the service's thread once it is ready.
    virtual void initialize(std::function<void()> done) = 0;
    virtual std::shared_ptr<InterstitialAd> createInterstitial(const std::string& adUnit) = 0;
};

/// The service in use: the local card service unless another was put in place.
AdvertisingService& advertising();
/// Puts a service in place (tests put their own); null restores the local one.
void setAdvertising(std::shared_ptr<AdvertisingService> service);

}  // namespace ka
