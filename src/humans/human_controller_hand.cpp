// The hand: grabbing the nearest takeable object and letting it go.
#include <algorithm>
#include <glm/geometric.hpp>
#include <limits>

#include "humans/human_controller.h"
#include "platform/scene/object.h"
#include "world/properties.h"

namespace ka {

// Works as a toggle: a hand that holds something only lets go, and the next call grabs. With
// nothing in reach the hand stays empty.
void HumanController::Active() {
    if (!hand) return;
    if (takenObj) {
        letGo();
        return;
    }
    // A held object that is gone leaves its joints behind, inert: they go before the next grab.
    letGo();
    Ref<Object> candidate = closestTakeable();
    if (!candidate) return;
    moveIntoGrip(*candidate);
    holdObject(*candidate, true);
}

// Holds a given object where it is: unlike Active, it neither moves it into the grip nor checks
// canBeTaken, mass or reach.
void HumanController::TakeObject(Ref<Object> obj) {
    if (Object* o = obj.get(); o && !o->dying()) holdObject(*o, false);
}

// Can be called with nothing held, since each step tests its reference. takenObj is cleared last
// because takenBy is reset through it.
void HumanController::letGo() {
    if (takenHinge1) object().removeComponent(*takenHinge1);
    if (takenHinge2) object().removeComponent(*takenHinge2);
    takenHinge1 = {};
    takenHinge2 = {};
    if (takenObj)
        if (Ref<Properties> p = takenObj->get<Properties>()) p->takenBy = {};
    // The object stays in lastTakenObjects: its collisions with the human come back once it is clear of the body.
    takenObj = {};
}

// Finds the nearest candidate first and tests the reach once at the end. Both limits are strict: a
// mass equal to grabMass or a distance equal to grabReach is refused. With no candidate the
// distance stays infinite, which gives an empty reference.
Ref<Object> HumanController::closestTakeable() const {
    const glm::vec2 from = object().position2();
    Ref<Object> best;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const Ref<Properties>& p : scene().findAll<Properties>()) {
        if (!p || !p->canBeTaken || p->object().dying()) continue;
        Ref<RigidBody> body = p->get<RigidBody>();
        if (!body || body->mass() >= grabMass) continue;
        const float distance = glm::distance(from, p->object().position2());
        if (distance < bestDistance) {
            bestDistance = distance;
            best = p->objectRef();
        }
    }
    return bestDistance < grabReach ? best : Ref<Object>();
}

void HumanController::moveIntoGrip(Object& obj) const {
    const glm::vec3 grip = grabTransform ? grabTransform->position() : object().position();
    Ref<Properties> p = obj.get<Properties>();
    const Object* grabPoint = p ? p->grabTransform.get() : nullptr;
    if (grabPoint && grabPoint != &obj) {
        // The object's own grab point lands on the grip, a step in front of the hand.
        const glm::vec3 at = obj.position(), point = grabPoint->position();
        // With the grip at (5, 2, 0), the object at (3, 1, 0) and its grab point at (3.5, 1, 0),
        // the object moves to (4.5, 2, -1), which puts the grab point at (5, 2, -1).
        obj.setPosition(glm::vec3(grip.x + at.x - point.x, grip.y + at.y - point.y, grip.z + at.z - point.z - 1));
    } else {
        obj.setPosition(grip);
    }
}

// Shared end of Active and TakeObject; the flag only decides which hinge is added first. An object
// without a rigid body gets no hinge but still counts as held.
void HumanController::holdObject(Object& obj, bool hingeTwoFirst) {
    takenObj = obj.ref();
    if (Ref<RigidBody> body = obj.get<RigidBody>()) {
        auto atHand = [&] {
            HingeJoint& h = object().add<HingeJoint>();
            h.setConnectedBody(body);
            takenHinge1 = h.ref<HingeJoint>();
        };
        auto atObject = [&] {
            HingeJoint& h = object().add<HingeJoint>();
            h.setConnectedBody(body);
            h.setAnchor(object().inverseTransformPoint(obj.position2()));
            h.setConnectedAnchor(obj.inverseTransformPoint(object().position2()));
            takenHinge2 = h.ref<HingeJoint>();
        };
        if (hingeTwoFirst) {
            atObject();
            atHand();
        } else {
            atHand();
            atObject();
        }
    }

    Ref<Properties> held = obj.get<Properties>();
    if (held) {
        std::vector<Ref<Collider>> body;
        if (Ref<Object> root = humanRoot()) body = root->getAllInChildren<Collider>(true);
        // Pairs each collider of the object with each one of the human, so 2 against 10 makes 20
        // entries. UpdateIgnores runs below, once the list is complete.
        for (const Ref<Collider>& c : obj.getAllInChildren<Collider>(true))
            for (const Ref<Collider>& h : body) held->AddCollidersIgnore(c, h);
    }
    // An object grabbed again while still listed is not entered twice.
    if (std::find(lastTakenObjects.begin(), lastTakenObjects.end(), takenObj) == lastTakenObjects.end())
        lastTakenObjects.push_back(takenObj);
    // Fire passes from the held object to the hand here, not the other way.
    if (held && properties && held->isOnFire && !properties->isOnFire) properties->Ignite();
    if (held) {
        held->UpdateIgnores();
        held->takenBy = objectRef();
    }
}

}  // namespace ka
