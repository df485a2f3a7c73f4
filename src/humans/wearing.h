#pragma once
// What every worn thing does as it goes on a body part, written once for clothes, bandages and splints: finding the
// human a part belongs to, settling onto the part, leaving the human's collisions, ending a drag and giving up the
// body, the dressing sound and the burst of a piece that comes apart.
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/physics/collider.h"
#include "platform/scene/component.h"
#include "platform/scene/scene.h"

namespace ka {

class HumanController;
class Properties;

namespace wearing {

/// The human's root object: the parent of the topmost body part above `part`.
Ref<Object> humanRootOf(const Object& part);
/// Every body part of the human that `part` belongs to, severed pieces included, in hierarchy order.
std::vector<Ref<HumanController>> bodyPartsOf(const Object& part);
/// The object and every object below it, depth first.
std::vector<Ref<Object>> subtreeOf(const Object& top);
/// Moves `item` onto `part`: the part's position with depth `sortingPos` in front of it, the part's rotation and its
/// world scale (each axis keeping the item's own sign, depth scale 1), as a child of the part.
void placeOnPart(Object& item, Object& part, float sortingPos);
/// The item's colliders stop meeting the human's colliders and those of everything its hands hold.
void ignoreHuman(Object& item, Properties& itemState, const Object& part);
/// Destroys every joint on the item's object.
void destroyJoints(Object& item);
/// Ends a drag of the item in progress (the touch controller lets go and its target joint goes), then removes the
/// item's rigid body, so that its colliders belong to the body of whatever it now hangs on.
void releaseBody(Object& item);
/// A one-shot copy of the scene's sound emitter under the item plays the clip.
void playSound(Object& item, std::shared_ptr<AudioClip> clip, float volume);
/// A copy of `burst` at the piece's pose and world scale, emitting from the piece's picture.
void playBurst(const Template& burst, const Object& piece);

}  // namespace wearing
}  // namespace ka
