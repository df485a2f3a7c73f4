/*
 * Shared steps for attaching a worn item to a body part. humanRootOf climbs the hierarchy to find
 * the human, and both bodyPartsOf and ignoreHuman build on it to reach the whole body. The
 * functions keep no state of their own; they change the objects passed in, so the caller sets the
 * order, for example placing the item before releasing its body.
 */
#include "humans/wearing.h"

#include <cmath>

#include "control/camera_movement_for_phone.h"
#include "humans/human_controller.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/joint.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/object.h"
#include "world/global_setting.h"
#include "world/properties.h"

namespace ka::wearing {

namespace {
// Zero counts as positive, so the result is never 0 and cannot flatten an axis.
float signOf(float v) { return v < 0 ? -1.0f : 1.0f; }
}  // namespace

Ref<Object> humanRootOf(const Object& part) {
    const Object* top = &part;
    // Climbs while the parent is itself a body part and returns the first parent that is not. It
    // returns an empty reference when the chain ends without one, as for a body part at the top of
    // the scene.
    while (const Object* parent = top->parentPtr()) {
        if (!parent->get<HumanController>()) return parent->ref();
        top = parent;
    }
    return {};
}

std::vector<Ref<HumanController>> bodyPartsOf(const Object& part) {
    const Ref<Object> root = humanRootOf(part);
    // With no root found, only `part` and what hangs below it are searched.
    if (!root) return part.getAllInChildren<HumanController>(true);
    return root->getAllInChildren<HumanController>(true);
}

std::vector<Ref<Object>> subtreeOf(const Object& top) {
    std::vector<Ref<Object>> out{top.ref()};
    // The list grows while it is walked, hence the index: push_back may move the elements and
    // break iterators. Objects come out level by level: A with children B and C, and D under B,
    // gives A, B, C, D.
    for (size_t i = 0; i < out.size(); ++i)
        for (const Ref<Object>& child : out[i]->children()) out.push_back(child);
    return out;
}

void placeOnPart(Object& item, Object& part, float sortingPos) {
    const glm::vec3 own = item.lossyScale();
    const glm::vec3 partScale = part.lossyScale();
    // Both scales are read before setParent changes the item's. An item of x scale -2 on a part of
    // 1.5 wants -1.5 in the world, so its local scale becomes -1. The part's x and y scales must
    // not be 0.
    const glm::vec3 world(signOf(own.x) * std::abs(partScale.x), signOf(own.y) * std::abs(partScale.y), 1);
    item.setParent(part.ref(), false);
    item.setLocalPosition(glm::vec3(0, 0, -sortingPos));
    item.setLocalAngle(0);
    // A local scale is taken relative to the part's own, so the wanted world scale is divided by it.
    item.setLocalScale(glm::vec3(world.x / partScale.x, world.y / partScale.y, 1));
}

void ignoreHuman(Object& item, Properties& itemState, const Object& part) {
    const std::vector<Ref<Collider>> own = item.getAllInChildren<Collider>(true);
    std::vector<Ref<Collider>> theirs;
    const Ref<Object> root = humanRootOf(part);
    const Object& human = root ? *root : part;
    // The item may already be a child of the part, so its own colliders turn up in this search and
    // are left out.
    for (const Ref<Collider>& c : human.getAllInChildren<Collider>(true))
        if (!c->object().isDescendantOf(item) && &c->object() != &item) theirs.push_back(c);
    for (const Ref<HumanController>& hand : human.getAllInChildren<HumanController>(true))
        if (hand->takenObj)
            for (const Ref<Collider>& c : hand->takenObj->getAllInChildren<Collider>(true)) theirs.push_back(c);
    // Every pair is entered: 2 colliders on the item and 30 on the other side make 60 calls.
    for (const Ref<Collider>& mine : own)
        for (const Ref<Collider>& other : theirs) itemState.AddCollidersIgnore(mine, other);
}

void destroyJoints(Object& item) {
    for (const Ref<Joint>& joint : item.getAll<Joint>()) item.removeComponent(*joint);
}

void releaseBody(Object& item) {
    // The controller's target is cleared only if this item is being dragged, so an item put on by
    // mere contact leaves a drag of something else alone.
    if (const Ref<TargetJoint> drag = item.get<TargetJoint>()) {
        if (CameraMovementForPhone* controller = CameraMovementForPhone::main()) controller->GOtarget = {};
        item.removeComponent(*drag);
    }
    if (const Ref<RigidBody> body = item.get<RigidBody>()) item.removeComponent(*body);
}

void playSound(Object& item, std::shared_ptr<AudioClip> clip, float volume) {
    if (!clip || !GlobalSetting::soundEmmiter) return;
    Object& emitter = item.scene().instantiate(GlobalSetting::soundEmmiter, item.position(), 0, item.ref());
    const Ref<AudioSource> source = emitter.get<AudioSource>();
    if (!source) return;
    source->clip = std::move(clip);
    source->volume = volume;
    if (auto group = audioMixer().group(GlobalSetting::effectsAudioMixerGroup)) source->mixerGroup = group;
    // The pitch follows the speed of time: at half speed the clip plays at pitch 0.5.
    source->pitch = item.scene().timeScale();
    source->Play();
}

void playBurst(const Template& burst, const Object& piece) {
    if (!burst) return;
    // No parent is passed, unlike in playSound, so the burst is not tied to a piece that
    // Wear::update destroys right afterwards, and the piece's world scale can be set as its local
    // scale.
    Object& effect = piece.scene().instantiate(burst, piece.position(), piece.angle());
    effect.setLocalScale(piece.lossyScale());
    const Ref<SpriteRenderer> picture = piece.get<SpriteRenderer>();
    for (const auto& system : effect.getAllInChildren<ParticleSystem>()) {
        if (system->shape == ParticleShape::Sprite) system->shapeSprite = picture;
        system->play();
    }
}

}  // namespace ka::wearing
