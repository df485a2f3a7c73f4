/*
 * Gives three small components their own answer to "Active". The lock only flips a flag, which its
 * next update applies to the body; the relay passes the message to one object; the cue plays its
 * sound, toggles its lamp and turns its hand at once.
 */
#include "machines/switches.h"

#include "platform/core/log.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

namespace ka {

void Gyro::describe(Describe<Gyro>& d) {
    d.field("toggle", &Gyro::toggle).field("rb", &Gyro::rb);
    d.method("Active", &Gyro::Active);
}

void Gyro::start() {
    if (!rb) rb = get<RigidBody>();
}

void Gyro::update() {
    if (!rb) return;
    rb->wakeUp();  // a sleeping body would keep whatever lock it had when it fell asleep
    // Freed only when this lock froze it: a body frozen whole (time stopped on it) keeps its rotation frozen.
    if (toggle && !rb->freezeRotation())
        rb->setFreeze(rb->freezeX(), rb->freezeY(), true);
    else if (!toggle && locked_ && !rb->fullyFrozen())
        rb->setFreeze(rb->freezeX(), rb->freezeY(), false);
    // Set after the branches, so that the first update after toggle goes off still sees the lock
    // as held and can release it.
    locked_ = toggle;
}

void Gyro::Active() { toggle = !toggle; }

void DelayActivate::describe(Describe<DelayActivate>& d) {
    d.field("obj", &DelayActivate::obj).field("delay", &DelayActivate::delay).field("repeat", &DelayActivate::repeat);
    d.method("Active", &DelayActivate::Active);
}

void DelayActivate::start() {
    // A single relay waits in a routine; a repeating one needs a positive interval and otherwise
    // only logs a warning.
    if (!repeat) {
        startRoutine(once());
        return;
    }
    if (delay > 0)
        invokeRepeating("Active", delay, delay);
    else
        logWarning("A repeating timed relay needs a delay above 0: " + object().name);
}

Routine DelayActivate::once() {
    co_await wait::seconds(delay);
    Active();
}

void DelayActivate::Active() {
    // Stops only a reply that arrives during the send. One that comes after it has returned, such
    // as a machine's delayed relay, is passed on again.
    if (sending_ || !obj) return;
    sending_ = true;
    obj->sendMessageRequired("Active");
    sending_ = false;
}

void ActivationCue::describe(Describe<ActivationCue>& d) {
    d.field("sound", &ActivationCue::sound)
        .field("lamp", &ActivationCue::lamp)
        .field("hand", &ActivationCue::hand)
        .field("handStep", &ActivationCue::handStep);
    d.method("Active", &ActivationCue::Active);
}

void ActivationCue::Active() {
    if (sound) {
        sound->pitch = scene().timeScale();
        sound->Play();
    }
    if (lamp) lamp->setActive(!lamp->activeSelf());
    // The turns add up: with a handStep of 90, four messages bring the hand full circle.
    if (hand) hand->setLocalAngle(hand->localAngle() + handStep);
}

}  // namespace ka
