/*
 * Queues device reports as they arrive and turns them into a list of touches once a frame. The
 * contact calls only append to pending_. beginFrame then drops touches that ended last frame,
 * replays the queue in order and lets advance set phases, positions and deltas. An index means the
 * same finger in contacts_ and touches_, so both must grow and shrink together.
 */
#include "platform/input/touch_input.h"

#include <glm/geometric.hpp>

namespace ka {

void TouchInput::contactDown(int64_t contact, glm::vec2 position) {
    pending_.push_back({Report::Down, contact, position});
}
void TouchInput::contactMove(int64_t contact, glm::vec2 position) {
    pending_.push_back({Report::Move, contact, position});
}
void TouchInput::contactUp(int64_t contact, glm::vec2 position) { pending_.push_back({Report::Up, contact, position}); }
void TouchInput::contactCancel(int64_t contact) { pending_.push_back({Report::Cancel, contact, {}}); }

// Skips released entries, so a number reused within one frame reaches the new contact and not the
// one just lifted.
TouchInput::Contact* TouchInput::live(int64_t contact) {
    for (size_t i = contacts_.size(); i-- > 0;)
        if (contacts_[i].contact == contact && !contacts_[i].released) return &contacts_[i];
    return nullptr;
}

void TouchInput::beginFrame(double realTime) {
    // Touches that ended last frame are gone.
    for (size_t i = touches_.size(); i-- > 0;) {
        if (touches_[i].down()) continue;
        touches_.erase(touches_.begin() + ptrdiff_t(i));
        contacts_.erase(contacts_.begin() + ptrdiff_t(i));
    }
    // Must come before the replay. A tap that went down and up in one frame keeps `released` set,
    // and shows its end once `fresh` is cleared here.
    for (Contact& c : contacts_) c.fresh = false;

    for (const Pending& p : pending_) {
        if (p.report == Report::Down) {
            if (Contact* stale = live(p.contact)) stale->released = true;  // a device that lost an up
            Contact c;
            c.contact = p.contact;
            c.raw = p.position;
            c.fresh = true;
            contacts_.push_back(c);
            Touch t;
            t.fingerId = nextFingerId_++;
            t.phase = TouchPhase::Began;
            t.position = t.startPosition = p.position;
            t.startTime = t.time = realTime;
            touches_.push_back(t);
            continue;
        }
        Contact* c = live(p.contact);
        // Reports for a contact that is unknown or already released are ignored, for example after
        // reset().
        if (!c) continue;
        if (p.report == Report::Cancel) {
            c->released = c->cancelled = true;
        } else {
            c->raw = p.position;
            c->released = p.report == Report::Up;
        }
    }
    pending_.clear();

    for (size_t i = 0; i < touches_.size(); ++i) advance(contacts_[i], touches_[i], realTime);
}

void TouchInput::advance(Contact& contact, Touch& touch, double realTime) const {
    touch.time = realTime;
    if (contact.fresh) {
        touch.phase = TouchPhase::Began;
        touch.delta = {0, 0};
        return;
    }
    // The flag stays set. From a start at x = 100, a move to 105 still reports 100, 107 reports
    // 107 with a delta of 7, and going back to 103 reports 103.
    if (!contact.escaped && glm::distance(contact.raw, touch.startPosition) > stationaryRadius) contact.escaped = true;
    const glm::vec2 position = contact.escaped ? contact.raw : touch.startPosition;
    touch.delta = position - touch.position;
    touch.position = position;
    if (contact.released) {
        touch.phase = contact.cancelled ? TouchPhase::Cancelled : TouchPhase::Ended;
    } else {
        touch.phase = touch.delta == glm::vec2(0) ? TouchPhase::Stationary : TouchPhase::Moved;
    }
}

const Touch* TouchInput::find(int fingerId) const {
    for (const Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

// nextFingerId_ is left alone, so ids handed out before a reset do not come back.
void TouchInput::reset() {
    pending_.clear();
    contacts_.clear();
    touches_.clear();
}

TouchInput& touchInput() {
    static TouchInput input;
    return input;
}

}  // namespace ka
