#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/texture.h"
#include "platform/scene/component.h"
#include "platform/scene/scene.h"

namespace ka {

/// One kind of decal (paint and blood, blast marks): a label and the pictures it picks from at random.
struct Decal {
    std::string name;
    std::vector<std::shared_ptr<Sprite>> sprites;

    static void describe(Describe<Decal>& d) { d.field("name", &Decal::name).field("sprites", &Decal::sprites); }
};

/// Paints blood, paint and blast marks onto objects and keeps the scene's list of them. A decal is a child of the
/// object it was painted on, drawn only inside that object's silhouette, and fades in and out on game time. The
/// scene holds at most `decalsLimit()` of them; objects with state hold their own list and limit (properties_decals).
class DecalManager : public Component {
public:
    /// Positions in `decals` of the kinds other code paints.
    enum Kind { paintAndBlood = 0, blastMark = 2 };
    static constexpr int defaultDecalsLimit = 400;
    static constexpr float closeDistance = 0.1f;  // world units: a new decal replaces older ones this close
    static constexpr const char* decalTag = "Decal";

    std::vector<Ref<Object>> decalGameObjects;  // every decal in the scene, oldest first
    Template defaultGameObject;                 // a sprite renderer with the decal material and a DecalDestroyer
    std::vector<Decal> decals;                  // the kinds

    static void describe(Describe<DecalManager>& d);

    /// Paints one decal of kind `index` at a world position, with a local scale ((0, 0, 0) means 1) and a colour.
    void AddDecal(Ref<Object> objectToPaint, int index, glm::vec3 position, glm::vec3 scale, glm::vec4 color);
    /// Fades the decal out (when it still exists) and drops it from the scene's list.
    void RemoveDecal(Ref<Object> decalObject);
    /// Drops it from the scene's list and destroys it at once.
    void KillDecal(Ref<Object> decalObject);
    /// Destroys every decal of the scene at once.
    void KillDecals();

    /// The scene's limit: the live settings' `DecalsLimit`, or 400 before settings exist.
    static int decalsLimit();

private:
    static constexpr const char* bulletTag = "Bullet";
    static constexpr float fullTurn = 360;  // degrees

    void killCloseDecalsOfPlainObject(const Object& target, int index, glm::vec2 position);
    static void maskPlainObject(Object& target);
    void keepWithinSceneLimit();
};

}  // namespace ka
