#pragma once
// Machines: things that work while they are switched on. `Mechanic` holds the switch (`activationInput`) and the
// objects wired to the machine; every "Active" flips the switch and, a tenth of a second later, passes "Active" on to
// everything wired. Each machine derives from it and multiplies its effect by the input.
#include <string_view>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/routine.h"

namespace ka {

class Mechanic : public Component {
public:
    static constexpr float relayDelay = 0.1f;  // seconds of game time
    /// Relays waiting on one machine at once. Wires that branch and meet again double the relays on every round;
    /// past this many, a machine still flips but passes nothing more on until some have gone out.
    static constexpr int maxPendingRelays = 64;

    float activationInput = 0;                    // 0 off, 1 on
    std::vector<Ref<Object>> activationConnects;  // the wired objects

    static void describe(Describe<Mechanic>& d);
    /// The base fields and methods, for each machine's own description (its source includes the scene object).
    template <class T>
    static void describeMechanic(Describe<T>& d) {
        d.field("activationInput", &Mechanic::activationInput)
            .field("activationConnects", &Mechanic::activationConnects);
        d.method("Active", &Mechanic::Active).method("pendingRelays", &Mechanic::pendingRelays);
    }

    /// Flips the switch and schedules one relay along the wires.
    void Active();
    /// Waits `relayDelay`, then sends "Active" to every wired object that still exists.
    Routine DelayedActive();

    bool on() const { return activationInput > 0; }
    int pendingRelays() const;

protected:
    /// Sends a message to every live wired object (the list as it stands now; receivers may change it).
    void sendToWires(std::string_view message) const;

private:
    // When each relay waiting now falls due. Kept by time rather than counted down by the relays themselves, so
    // that a relay that never runs (its object was switched off) does not hold a place for ever.
    std::vector<double> relaysDue_;
};

}  // namespace ka
