#pragma once
// Medical gear laid on a body part: a bandage (stops the part's bleeding) and a splint (mends its broken bone). Both
// go on the first part they touch or are spawned over, become its child, stop meeting the human, give the part 10
// health and the head 100 integrity, and stay for good. `MedicalItem` does the work they share; each says what it
// needs of the part, where it sits on it, how it is drawn there and what it treats.
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/physics/contact.h"
#include "platform/render/texture.h"
#include "platform/scene/component.h"
#include "platform/scene/describe.h"
#include "world/sound_pack.h"

namespace ka {

class HumanController;
class Properties;

class MedicalItem : public Component {
public:
    static constexpr float healthGain = 10;
    static constexpr float integrityGain = 100;

    glm::vec3 posApplier{0};  // kept for the record; the item sits where its rule puts it
    Ref<Object> trgObject;    // the treated part's object
    ClipList wearSounds;
    float sortingPos = 1;  // depth in front of the part
    bool weared = false;
    std::vector<Ref<Object>> otherParts;  // removed together with the item
    Ref<HumanController> connectedHumanController;
    Ref<Object> root;

    void awake();
    void start();
    void contactBegin(const Contact& contact);

    /// Applies the item to body part `obj`, with a dressing sound when `playSound`.
    void WearToObj(Ref<Object> obj, bool playSound);
    void TakeOff();
    void PlaySound(std::shared_ptr<AudioClip> clip, float volume);

protected:
    template <class T>
    static void describeShared(Describe<T>& d) {
        d.field("posApplier", &T::posApplier)
            .field("trgObject", &T::trgObject)
            .field("wearSounds", &T::wearSounds)
            .field("sortingPos", &T::sortingPos)
            .field("weared", &T::weared)
            .field("otherParts", &T::otherParts)
            .field("connectedHumanController", &T::connectedHumanController)
            .field("root", &T::root);
        d.method("TakeOff", &T::TakeOff);
    }

    /// Whether the item can go on this part at all.
    virtual bool fits(const HumanController& part) const = 0;
    /// Where on the part it sits, in the part's local space; `before` is the item's world position as it touched.
    virtual glm::vec2 placeOn(const HumanController& part, glm::vec2 before) const = 0;
    /// Its look and collider on the part; `partWidth` is the width of the part's picture.
    virtual void fitTo(const HumanController& part, float partWidth) = 0;
    /// What it does for the part.
    virtual void treat(HumanController& part) = 0;

    /// Sets the item's first box to `size` and fits it again from there.
    void refitBox(glm::vec2 size);
    /// The drawn height of the item's own picture, in its local units.
    float ownPictureHeight() const;

private:
    static constexpr float dressingVolume = 0.3f;

    bool loose() const;
};

/// Gauze wrapped round a part where it touched: the part stops bleeding.
class Bandage : public MedicalItem {
public:
    std::shared_ptr<Sprite> bandageTiles;  // the wrapping, drawn tiled across the part

    static void describe(Describe<Bandage>& d);

protected:
    bool fits(const HumanController& part) const override;
    glm::vec2 placeOn(const HumanController& part, glm::vec2 before) const override;
    void fitTo(const HumanController& part, float partWidth) override;
    void treat(HumanController& part) override;

private:
    static constexpr float drawnNarrower = 0.04f;  // than the part's picture
    static constexpr float drawnLower = 0.2f;      // than the bandage's own picture
    static constexpr float colliderNarrower = 0.06f;
    static constexpr float colliderHeight = 0.03f;
};

/// Slats strapped across a joint: a broken bone mends as soon as the limb is bent back within its limits. Only
/// parts with a bone (a hinge to their parent) take one.
class Splint : public MedicalItem {
public:
    static void describe(Describe<Splint>& d);
    void update();

protected:
    bool fits(const HumanController& part) const override;
    glm::vec2 placeOn(const HumanController& part, glm::vec2 before) const override;
    void fitTo(const HumanController& part, float partWidth) override;
    void treat(HumanController& part) override;

private:
    static constexpr float drawnWider = 0.06f;  // than the part's picture
    static constexpr float colliderNarrower = 0.06f;
    static constexpr float shiftBack = 0.015f;  // from the hinge, along the part's x
};

}  // namespace ka
