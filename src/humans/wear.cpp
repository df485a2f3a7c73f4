/*
 * Moves the pieces of a loose clothing item onto a body. A touch, or an overlap found at start,
 * leads to dressHuman, which sends each piece through WearToParent to find its part and WearToObj
 * to attach to it. awake has to store the root first, and otherParts has to be filled while the
 * item is still whole, because TakeOff works from that list. Once worn, a piece has no rigid body
 * of its own, and update only watches the part it hangs on.
 */
#include "humans/wear.h"

#include <cmath>

#include "humans/human_controller.h"
#include "humans/wearing.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/object.h"
#include "world/auto_mass.h"
#include "world/properties.h"

namespace ka {

void Wear::describe(Describe<Wear>& d) {
    d.field("wearIndex", &Wear::wearIndex)
        .field("posApplier", &Wear::posApplier)
        .field("PartBreak", &Wear::PartBreak)
        .field("trgObject", &Wear::trgObject)
        .field("wearSounds", &Wear::wearSounds)
        .field("massAddition", &Wear::massAddition)
        .field("sortingPos", &Wear::sortingPos)
        .field("weared", &Wear::weared)
        .field("otherParts", &Wear::otherParts)
        .field("root", &Wear::root)
        .field("properties", &Wear::properties);
    d.method("TakeOff", &Wear::TakeOff);
}

void Wear::awake() {
    root = object().root();
    properties = get<Properties>();
}

void Wear::start() {
    // A list that is already filled is kept.
    if (!weared && otherParts.empty()) takeOtherParts();
    PhysicsWorld* physics = PhysicsWorld::current();
    if (!physics || !loose()) return;
    // Spawned over a human: the first collider of a part of this piece's kind under any of its boxes dresses it.
    for (const Ref<BoxCollider>& box : object().getAll<BoxCollider>()) {
        const glm::vec2 size = box->size() * glm::abs(glm::vec2(object().lossyScale()));
        for (const Ref<Collider>& other : physics->overlapBox(object().position2(), size, object().angle())) {
            if (!fits(other->object())) continue;
            dressHuman(other->object());
            return;
        }
    }
}

void Wear::update() {
    if (!weared) return;
    const Object* part = object().parentPtr();
    if (part && part->get<RigidBody>()) return;
    // The part lost its body (blown apart): the piece falls apart with it.
    wearing::playBurst(PartBreak, object());
    object().destroy();
}

void Wear::contactBegin(const Contact& contact) {
    if (!contact.otherObject || !loose() || !fits(*contact.otherObject)) return;
    dressHuman(*contact.otherObject);
}

// A worn piece fails this test, so later contacts cannot dress it a second time.
bool Wear::loose() const {
    const Ref<RigidBody> body = get<RigidBody>();
    return !weared && body && body->bodyType != BodyType::Kinematic;
}

bool Wear::fits(const Object& obj) const {
    const Ref<HumanController> part = obj.get<HumanController>();
    return part && part->partIndex == wearIndex;
}

void Wear::dressHuman(Object& touched) {
    // The touched part's rootIndex names the piece of the body to dress; parts with another
    // rootIndex are refused in WearToObj.
    const int index = touched.get<HumanController>()->rootIndex;
    PlaySound(randomClip(wearSounds), dressingVolume);
    const Ref<Object> item = root;
    const std::vector<Ref<Wear>> pieces =
        item ? item->getAllInChildren<Wear>(true) : std::vector<Ref<Wear>>{ref<Wear>()};
    // Each piece learns the whole item before any of them moves onto the body, so that taking one off takes all.
    for (const Ref<Wear>& piece : pieces)
        if (piece && !piece->weared && piece->otherParts.empty()) piece->takeOtherParts();
    // The list was gathered beforehand, so moving pieces out of the item does not disturb this
    // walk.
    for (const Ref<Wear>& piece : pieces)
        if (piece) piece->WearToParent(touched.ref(), index);
    // When the piece is its own root, that object now hangs on the body and must stay.
    if (item && item != objectRef()) item->destroy();
}

void Wear::WearToParent(Ref<Object> obj, int index) {
    if (!obj) return;
    // The search stops at the first part of the right kind; WearToObj then decides whether it
    // hangs in the touched piece of the body.
    for (const Ref<HumanController>& part : wearing::bodyPartsOf(*obj))
        if (part->partIndex == wearIndex) {
            WearToObj(part->objectRef(), index);
            return;
        }
    crumble();  // what is left of the piece goes with the item's root
}

void Wear::WearToObj(Ref<Object> obj, int index) {
    // The piece needs its rigid body at this point. releaseBody takes it away below, so a second
    // call ends here.
    if (!obj || !fits(*obj) || !get<RigidBody>() || weared) return;
    Object& part = *obj;
    HumanController& human = *part.get<HumanController>();
    if (index != human.rootIndex) {
        crumble();  // its part hangs in another piece of the body than the one the item touched
        return;
    }
    if (otherParts.empty()) takeOtherParts();  // dressed before it started: the item is still whole here

    // One entry is added for each piece put on, with -1 for a piece that has no Properties.
    human.clothesIds.push_back(properties ? properties->objectId : -1);
    wearing::destroyJoints(object());

    wearing::placeOnPart(object(), part, sortingPos);
    const glm::vec3 scale = glm::abs(part.lossyScale());
    // Comes after placeOnPart, which sets the local position afresh. An offset of 0.2 on a part
    // with x scale -1.5 adds 0.3: the sign of the scale is dropped, so a mirrored part does not
    // flip the offset.
    object().setLocalPosition(object().localPosition() + glm::vec3(posApplier.x * scale.x, posApplier.y * scale.y, 0));

    addMassTo(part);
    if (const Ref<SpriteRenderer> own = get<SpriteRenderer>())
        if (const Ref<SpriteRenderer> theirs = part.get<SpriteRenderer>()) own->sortingOrder = theirs->sortingOrder;
    if (properties) wearing::ignoreHuman(object(), *properties, part);
    wearing::releaseBody(object());

    trgObject = obj;
    // From here on update destroys the piece as soon as its parent has no rigid body.
    weared = true;
}

// A body of mass 5 given an addition of 2 is set to 7. Where the part has an AutoMass, the
// addition is entered there too, before it calculates again.
void Wear::addMassTo(Object& part) {
    const Ref<RigidBody> body = part.get<RigidBody>();
    if (!body) return;
    body->setMass(body->mass() + massAddition);
    if (const Ref<AutoMass> autoMass = part.get<AutoMass>()) {
        autoMass->massAddition += massAddition;
        autoMass->CalculateMass();
    }
}

// Takes the direct parent as the item, or the piece itself when it has none. It must run before
// the piece moves: on a body the parent would be the body part, and TakeOff would then destroy
// that part and all below it.
void Wear::takeOtherParts() {
    const Object* item = object().parentPtr() ? object().parentPtr() : &object();
    otherParts = wearing::subtreeOf(*item);
}

void Wear::crumble() { wearing::playBurst(PartBreak, object()); }

void Wear::TakeOff() {
    // The piece skips itself and goes last, since the loop is walking its own list.
    for (const Ref<Object>& other : otherParts)
        if (other && other != objectRef()) other->destroy();
    object().destroy();
}

void Wear::PlaySound(std::shared_ptr<AudioClip> clip, float volume) {
    // Nothing plays while the scene's time stands still.
    if (scene().timeScale() > 0) wearing::playSound(object(), std::move(clip), volume);
}

}  // namespace ka
