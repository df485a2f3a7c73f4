/*
 * Flips a machine's switch at once and relays the message later through a routine, with a list of
 * due times limiting how many relays wait.
 */
#include "machines/mechanic.h"

#include <algorithm>

#include "platform/scene/object.h"
#include "platform/scene/scene.h"

namespace ka {

void Mechanic::describe(Describe<Mechanic>& d) { describeMechanic(d); }

void Mechanic::Active() {
    activationInput = activationInput == 0 ? 1.0f : 0.0f;
    const double now = scene().clock().time;
    // Drops relays already due before counting, so only waiting ones use up the limit. The flip
    // above stands even when the limit then refuses the relay.
    std::erase_if(relaysDue_, [now](double due) { return due <= now; });
    if (int(relaysDue_.size()) >= maxPendingRelays) return;
    relaysDue_.push_back(now + relayDelay);
    startRoutine(DelayedActive());
}

int Mechanic::pendingRelays() const {
    const double now = scene().clock().time;
    return int(std::count_if(relaysDue_.begin(), relaysDue_.end(), [now](double due) { return due > now; }));
}

Routine Mechanic::DelayedActive() {
    co_await wait::seconds(relayDelay);
    sendToWires("Active");
}

void Mechanic::sendToWires(std::string_view message) const {
    const std::vector<Ref<Object>> wired = activationConnects;
    for (const Ref<Object>& o : wired)
        if (o) o->sendMessage(message);
}

}  // namespace ka
