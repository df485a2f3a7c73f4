#include "machines/mechanic.h"

#include "platform/scene/object.h"

namespace ka {

void Mechanic::describe(Describe<Mechanic>& d) { describeMechanic(d); }

void Mechanic::Active() {
    activationInput = activationInput == 0 ? 1.0f : 0.0f;
    if (pending_ >= maxPendingRelays) return;
    ++pending_;
    startRoutine(DelayedActive());
}

Routine Mechanic::DelayedActive() {
    co_await wait::seconds(relayDelay);
    --pending_;
    sendToWires("Active");
}

void Mechanic::sendToWires(std::string_view message) const {
    const std::vector<Ref<Object>> wired = activationConnects;
    for (const Ref<Object>& o : wired)
        if (o) o->sendMessage(message);
}

}  // namespace ka
