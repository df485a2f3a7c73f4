/*
 * Turns a loose item into a fixed dressing on a body part. An overlap test at start or a later
 * contact leads to WearToObj, which runs the shared sequence and calls the subclass at four
 * points: fits, placeOn, fitTo and treat. The weared flag ends the search and blocks a second
 * application. After that a bandage has done its work, while a splint keeps asking for the bone to
 * be healed from its update.
 */
#include "humans/medical_item.h"

#include "humans/head.h"
#include "humans/human_controller.h"
#include "humans/wearing.h"
#include "platform/physics/collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/object.h"
#include "world/properties.h"

namespace ka {

namespace {

float pictureWidthOf(const Object& part) {
    const Ref<SpriteRenderer> picture = part.get<SpriteRenderer>();
    return picture && picture->sprite ? picture->sprite->size().x : 0;
}

}  // namespace

// ---- the shared work ----

void MedicalItem::awake() { root = object().root(); }

void MedicalItem::start() {
    PhysicsWorld* physics = PhysicsWorld::current();
    if (!physics) return;
    // Spawned over a human: the first part under one of its boxes that takes the item gets it.
    for (const Ref<BoxCollider>& box : object().getAll<BoxCollider>()) {
        // The scale is taken as absolute because a mirrored item has a negative one: a 2 by 1 box
        // at scale (-0.5, 0.5) is tested as 1 by 0.5.
        const glm::vec2 size = box->size() * glm::abs(glm::vec2(object().lossyScale()));
        for (const Ref<Collider>& other : physics->overlapBox(object().position2(), size, object().angle())) {
            // Asked again for each collider, since WearToObj may refuse a part; the search goes on
            // until one accepts.
            if (!loose()) return;
            if (other->object().get<HumanController>()) WearToObj(other->object().ref(), true);
        }
    }
}

void MedicalItem::contactBegin(const Contact& contact) {
    if (contact.otherObject && loose() && contact.otherObject->get<HumanController>())
        WearToObj(contact.otherObject, true);
}

bool MedicalItem::loose() const {
    const Ref<RigidBody> body = get<RigidBody>();
    return !weared && body && body->bodyType != BodyType::Kinematic;
}

// All refusals come before the first change, so a part that does not fit leaves the item loose for
// the next contact. A kinematic body is turned away only by loose(), not here.
void MedicalItem::WearToObj(Ref<Object> obj, bool playSound) {
    if (!obj || weared || !get<RigidBody>()) return;
    const Ref<HumanController> human = obj->get<HumanController>();
    if (!human || !fits(*human)) return;
    Object& part = *obj;
    const Ref<Properties> properties = get<Properties>();

    human->clothesIds.push_back(properties ? properties->objectId : -1);
    wearing::destroyJoints(object());
    if (playSound) PlaySound(randomClip(wearSounds), dressingVolume);

    // Read before placeOnPart moves the item, because the bandage needs the spot where it touched.
    const glm::vec2 before = object().position2();
    wearing::placeOnPart(object(), part, sortingPos);
    const glm::vec2 offset = placeOn(*human, before);
    object().setLocalPosition(object().localPosition() + glm::vec3(offset, 0));

    if (const Ref<SpriteRenderer> own = get<SpriteRenderer>())
        if (const Ref<SpriteRenderer> theirs = part.get<SpriteRenderer>()) own->sortingOrder = theirs->sortingOrder;
    connectedHumanController = human;
    fitTo(*human, pictureWidthOf(part));

    if (properties) wearing::ignoreHuman(object(), *properties, part);
    wearing::releaseBody(object());
    trgObject = obj;
    weared = true;

    treat(*human);
    // Above the usual ceiling until the next clamped change.
    human->health += healthGain;
    if (human->headScript) human->headScript->integrity += integrityGain;
}

void MedicalItem::TakeOff() {
    // The item may be listed among its own otherParts; it is skipped here and destroyed once, at
    // the end.
    for (const Ref<Object>& other : otherParts)
        if (other && other != objectRef()) other->destroy();
    object().destroy();
}

void MedicalItem::PlaySound(std::shared_ptr<AudioClip> clip, float volume) {
    wearing::playSound(object(), std::move(clip), volume);
}

// The box takes its new size first, so that GetOriginalSizes and then ResizeColliders work from it
// and not from the old one.
void MedicalItem::refitBox(glm::vec2 size) {
    if (const Ref<BoxCollider> box = get<BoxCollider>()) box->setSize(size);
    if (const Ref<Properties> properties = get<Properties>()) {
        properties->GetOriginalSizes();
        properties->ResizeColliders();
    }
}

float MedicalItem::ownPictureHeight() const {
    const Ref<SpriteRenderer> picture = get<SpriteRenderer>();
    if (!picture) return 0;
    const glm::vec4 rect = picture->localRect();
    return rect.w - rect.y;
}

// ---- bandage ----

void Bandage::describe(Describe<Bandage>& d) {
    describeShared(d);
    d.field("bandageTiles", &Bandage::bandageTiles);
}

bool Bandage::fits(const HumanController&) const { return true; }

glm::vec2 Bandage::placeOn(const HumanController& part, glm::vec2 before) const {
    // Wrapped round the part at the height where it touched.
    const Ref<Collider> outline = part.get<Collider>();
    if (!outline) return {0, 0};
    // The touch point is pulled onto the part's outline and only its local height is kept: a
    // closest point at local (0.1, 0.25) gives the offset (0, 0.25).
    return {0, part.object().inverseTransformPoint(outline->closestPoint(before)).y};
}

void Bandage::fitTo(const HumanController&, float partWidth) {
    // Measured before the sprite, draw mode and size change, as they would alter the result.
    const float ownHeight = ownPictureHeight();
    if (const Ref<SpriteRenderer> picture = get<SpriteRenderer>()) {
        if (bandageTiles) picture->sprite = bandageTiles;
        picture->drawMode = SpriteDrawMode::Tiled;
        // For a part 0.30 wide and an own height of 0.50 the wrapping is drawn 0.26 by 0.30, and
        // the box below becomes 0.24 by 0.03.
        picture->size = {partWidth - drawnNarrower, ownHeight - drawnLower};
    }
    refitBox({partWidth - colliderNarrower, colliderHeight});
}

void Bandage::treat(HumanController& part) { part.StopBleeding(); }

// ---- splint ----

void Splint::describe(Describe<Splint>& d) { describeShared(d); }

void Splint::update() {
    // The part runs one healing routine at a time; asking again every frame mends the bone once it is bent back.
    if (weared && connectedHumanController && connectedHumanController->isBoneBreak)
        connectedHumanController->HealBone();
}

bool Splint::fits(const HumanController& part) const { return bool(part.hinge); }

glm::vec2 Splint::placeOn(const HumanController& part, glm::vec2) const {
    // Across the joint: centred on the part's hinge.
    const glm::vec2 hinge = part.hinge ? part.hinge->anchor() : glm::vec2(0);
    // An anchor at (0.1, 0.4) puts the splint at (0.085, 0.4). WearToObj has already refused parts
    // without a hinge through fits.
    return {hinge.x - shiftBack, hinge.y};
}

void Splint::fitTo(const HumanController&, float partWidth) {
    const float ownHeight = ownPictureHeight();
    if (const Ref<SpriteRenderer> picture = get<SpriteRenderer>()) {
        picture->drawMode = SpriteDrawMode::Tiled;
        // Drawn wider than the part but with a narrower box: a width of 0.30 gives 0.36 drawn and
        // 0.24 for the collider.
        picture->size = {partWidth + drawnWider, ownHeight};
    }
    // The splint's own box is re-fitted; the limb keeps its colliders as they were.
    const Ref<BoxCollider> box = get<BoxCollider>();
    refitBox({partWidth - colliderNarrower, box ? box->size().y : ownHeight});
}

// First attempt, made once on application; update repeats it while isBoneBreak stays set.
void Splint::treat(HumanController& part) { part.HealBone(); }

}  // namespace ka
