#pragma once
// One piece of a piece of clothing (a jacket's sleeve, a boot). A loose item is a small prop of one or more pieces
// under its root object; the first piece that touches a body part of its kind (or is spawned over one) dresses the
// whole human: each piece goes onto the part of its own kind, becomes its child, adds to its mass and stops meeting
// the human, and the item's root goes. A piece with no part of its kind in the touched piece of the body crumbles.
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/physics/contact.h"
#include "platform/scene/component.h"
#include "platform/scene/scene.h"
#include "world/sound_pack.h"

namespace ka {

class Properties;

class Wear : public Component {
public:
    int wearIndex = 0;        // the partIndex of the body part this piece fits
    glm::vec3 posApplier{0};  // offset on the part, in its local space, times its world scale
    Template PartBreak;       // burst from the piece's picture when it cannot be worn or falls off
    Ref<Object> trgObject;    // the part the piece is worn on
    ClipList wearSounds;      // dressing sounds
    float massAddition = 0;   // added to the part's mass while worn
    float sortingPos = 1;     // depth in front of the part
    bool weared = false;
    std::vector<Ref<Object>> otherParts;  // the item's object and all its pieces
    Ref<Object> root;
    Ref<Properties> properties;

    static void describe(Describe<Wear>& d);
    void awake();
    void start();
    void update();
    void contactBegin(const Contact& contact);

    /// Puts this piece on body part `obj`; `index` is the piece of the body (rootIndex) the item is meant for.
    void WearToObj(Ref<Object> obj, int index);
    /// Puts this piece on the part of its kind of the human that `obj` belongs to, or crumbles it.
    void WearToParent(Ref<Object> obj, int index);
    /// Removes the whole item; the parts keep its catalogue index in their clothesIds.
    void TakeOff();
    void PlaySound(std::shared_ptr<AudioClip> clip, float volume);

private:
    static constexpr float dressingVolume = 0.3f;

    bool loose() const;
    bool fits(const Object& obj) const;
    void dressHuman(Object& touched);
    void takeOtherParts();
    void crumble();
    void addMassTo(Object& part);
};

}  // namespace ka
