/*
 * Keeps one process-wide service pointer, filled with the local card service on first use and
 * again at the next call after null was set.
 */
#include "platform/services/advertising.h"

#include "platform/host/ads_card.h"

namespace ka {

namespace {
std::shared_ptr<AdvertisingService>& installed() {
    static std::shared_ptr<AdvertisingService> service;
    return service;
}
}  // namespace

AdvertisingService& advertising() {
    if (!installed()) installed() = std::make_shared<LocalAdCards>();
    return *installed();
}

void setAdvertising(std::shared_ptr<AdvertisingService> service) { installed() = std::move(service); }

}  // namespace ka
