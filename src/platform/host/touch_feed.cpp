#include "platform/host/touch_feed.h"

#include <algorithm>

namespace ka {

void TouchFeed::handle(const HostEvent& event, double now) {
    if (auto* b = std::get_if<MouseButtonEvent>(&event)) return button(*b);
    if (auto* m = std::get_if<MouseMotionEvent>(&event)) return motion(m->position);
    if (auto* w = std::get_if<MouseWheelEvent>(&event)) return wheel(*w, now);
    if (auto* f = std::get_if<FingerEvent>(&event)) return finger(*f);
}

void TouchFeed::button(const MouseButtonEvent& e) {
    if (e.button == MouseButton::Left) {
        if (e.down && !leftDown_) {
            leftDown_ = true;
            firstFingerAt_ = e.position;
            input_.contactDown(firstFinger, e.position);
        } else if (!e.down && leftDown_) {
            leftDown_ = false;
            // Lifts at the first finger's own last place, not the event's, since the pointer may
            // have been driving the second finger meanwhile.
            input_.contactUp(firstFinger, firstFingerAt_);
        }
    } else if (e.button == MouseButton::Right) {
        if (e.down) {
            // The role of the right button is settled when it is pressed. Its release follows that
            // role even if the left button has changed since.
            if (leftDown_ && !secondFingerDown_) {
                secondFingerDown_ = true;
                input_.contactDown(secondFinger, e.position);
            } else if (!leftDown_ && !longPressDown_) {
                longPressDown_ = true;
                longPressReleased_ = false;
                longPressSince_ = -1;  // counted from the frame in which the touch begins
                longPressAt_ = e.position;
                input_.contactDown(longPress, e.position);
            }
        } else if (secondFingerDown_) {
            secondFingerDown_ = false;
            input_.contactUp(secondFinger, e.position);
        } else if (longPressDown_) {
            // Only noted here; update lifts the contact once it has lasted long enough.
            longPressReleased_ = true;
        }
    }
}

void TouchFeed::motion(glm::vec2 position) {
    // The pointer drives the second finger while there is one; the first stays where it was.
    if (secondFingerDown_) {
        input_.contactMove(secondFinger, position);
    } else if (leftDown_) {
        firstFingerAt_ = position;
        input_.contactMove(firstFinger, position);
    }
}

void TouchFeed::wheel(const MouseWheelEvent& e, double now) {
    if (e.scroll == glm::vec2(0)) return;
    // Lists are offered the wheel only while no pinch is running, so a pinch that has begun keeps
    // later notches even over a list.
    if (!pinching_ && scrollUnder && scrollUnder(e.position, e.scroll)) return;
    lastWheel_ = now;
    if (!pinching_) {
        pinching_ = true;
        pinchCentre_ = e.position;
        pinchHalfSpan_ = pinchPlaced_ = pinchStartHalfSpan;
        input_.contactDown(pinchLeft, pinchCentre_ - glm::vec2(pinchHalfSpan_, 0));
        input_.contactDown(pinchRight, pinchCentre_ + glm::vec2(pinchHalfSpan_, 0));
    }
    // Changes the target only; update moves the fingers. One notch takes the half span from 60 to
    // 80, and three notches back from 60 would give 0 but stop at 8.
    pinchHalfSpan_ = std::max(pinchSmallestHalfSpan, pinchHalfSpan_ + e.scroll.y * pinchPerNotch);
}

void TouchFeed::placePinch() {
    pinchPlaced_ = pinchHalfSpan_;
    input_.contactMove(pinchLeft, pinchCentre_ - glm::vec2(pinchPlaced_, 0));
    input_.contactMove(pinchRight, pinchCentre_ + glm::vec2(pinchPlaced_, 0));
}

void TouchFeed::finger(const FingerEvent& e) {
    switch (e.phase) {
        case FingerPhase::Down:
            input_.contactDown(e.finger, e.position);
            break;
        case FingerPhase::Move:
            input_.contactMove(e.finger, e.position);
            break;
        case FingerPhase::Up:
            input_.contactUp(e.finger, e.position);
            break;
    }
}

void TouchFeed::update(double now) {
    if (longPressDown_ && longPressSince_ < 0) longPressSince_ = now;
    // A press first seen by update at 10.00 and released at 10.05 lifts on the first update from
    // 10.30 on.
    if (longPressDown_ && longPressReleased_ && now - longPressSince_ >= longPressSeconds) {
        longPressDown_ = false;
        input_.contactUp(longPress, longPressAt_);
    }
    if (pinching_) {
        // Movement goes before lifting, so the last notch reaches the touches in an earlier update
        // than the one that ends the pinch.
        if (pinchPlaced_ != pinchHalfSpan_) {
            placePinch();
        } else if (now - lastWheel_ >= pinchIdleSeconds) {
            pinching_ = false;
            input_.contactUp(pinchLeft, pinchCentre_ - glm::vec2(pinchPlaced_, 0));
            input_.contactUp(pinchRight, pinchCentre_ + glm::vec2(pinchPlaced_, 0));
        }
    }
}

}  // namespace ka
