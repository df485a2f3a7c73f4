#pragma once
// The state of a physical object: every object of the playground and every body part of a human carries one. It
// holds temperature and fire, the gravity, freeze and levitation switches, the start layer, the catalogue index, the
// user joints that start here and the built-in joints, the collider pairs whose collisions are ignored, the decals and
// the object's own material instance. It also keeps the object's boxes and polygons inset by a fixed world margin at
// any scale (properties_colliders.cpp), and runs the object's heat: relaxation toward the ambient temperature, heat
// through contacts, fire, char, frost, glow and water (properties_heat.cpp).
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/contact.h"
#include "platform/physics/joint.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/material.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/component.h"
#include "world/collider_set.h"
#include "world/colliders_pair.h"
#include "world/constraint.h"

namespace ka {

class Properties : public Component {
public:
    std::vector<CollidersPair> collidersPairs;
    std::vector<Ref<SpriteRenderer>> materialIgnoreList;  // renderers that keep their own material
    std::vector<Constraint> constraints;                  // user joints that start at this object
    std::vector<Ref<Object>> decals;                      // oldest first
    std::vector<int> saveIndex;
    std::vector<Ref<Joint>> joints;  // built-in joints, without user joints
    Ref<Component> humanController;  // the body part on this object, if any
    Ref<SpriteRenderer> spriteRenderer;
    Ref<Component> sortingGroup;  // added with the first decal
    Ref<Component> spriteMask;    // added with the first decal
    Ref<Object> takenBy;          // the hand that holds this object
    Ref<Object> grabTransform;    // the hold point; the object itself when not authored
    std::shared_ptr<Material> thisMaterial;
    std::shared_ptr<Texture> meltMap;  // glow mask
    std::shared_ptr<Sprite> decalMask;
    glm::vec3 lastVelocity{0};
    glm::vec3 velocity{0};  // previous position minus current position, per physics step
    int decalsCount = 0;
    int objectId = 0;  // catalogue index; -1 when the template is not listed
    std::string childName;
    float temperatureAddition = 0;
    float temperature = 0;  // degrees Celsius
    float fireTicker = 0;   // seconds during which the object cannot be ignited again
    bool ignoreDecals = false;
    bool canBeActivated = false;
    bool canBeTaken = false;
    bool wasPainted = false;
    bool isOnFire = false;
    bool levitate = false;  // held still by the joint tool's rotate handle
    bool canGlow = true;
    bool canBurn = true;
    bool gravity = true;
    bool freezed = false;
    /// Colliders of direct children without state of their own: they belong to this object for inset and mass.
    std::vector<Ref<Collider>> collidersInChildrenWithoutProperties;

    static void describe(Describe<Properties>& d);
    void awake();
    void onEnable();
    void start();
    void update();
    void step();
    void contactBegin(const Contact& contact);
    void contactEnd(const Contact& contact);
    void jointBreak(Joint& joint);

    // ---- freezing, layer and body ----
    void Freeze();
    void Unfreeze();
    bool GetFreeze() const { return freezed; }
    void GetLayer();
    int GetStartLayer() const { return layer; }
    void GetRigidBody();

    // ---- joints and ignored collisions (properties_links.cpp) ----
    void GetJoints();
    void GetCollidersInChildrenWithoutProperties();
    void AddCollidersIgnore(Ref<Collider> collider, Ref<Collider> otherCollider);
    void RemoveCollidersIgnore(Ref<Collider> collider, Ref<Collider> otherCollider);
    void UpdateIgnores();
    void ResetCollidersIgnores();
    void RemoveConstraint(Ref<Joint> joint);

    // ---- heat, fire, frost, glow and water (properties_heat.cpp) ----
    void Ignite();
    void Extinguish();
    void Burn();  // a little char, from a flame held against the object
    void SetGlowMap();
    void SlowUpdate();  // once a second: fire damage to a burning body part
    void triggerEnter(Collider& other);
    void triggerStay(Collider& other);
    void triggerExit(Collider& other);
    /// The live fire effect, if any (it stays a while after the fire is put out).
    Ref<Object> fire() const { return thisFire; }
    bool underWater() const { return isUnderWater; }
    /// Every Properties of this body part's connected piece, this one included; just this one for other objects.
    std::vector<Ref<Properties>> connectedPiece() const;

    // ---- collider inset (properties_colliders.cpp) ----
    void GetOriginalSizes();
    void SetOriginalColliderSize();
    void ResizeColliders();

    // ---- decals (properties_decals.cpp) ----
    void Paint(Ref<Object> localDecal);
    void CheckDecals();
    void CheckCloseDecals(glm::vec3 position);
    void ClearDecals();

    /// The objects with state touching this one.
    const std::vector<Ref<Properties>>& touching() const { return propertiesInCollision; }
    const std::vector<Ref<SpriteRenderer>>& renderersSharingMaterial() const { return spriteRenderersInChildren; }

private:
    static constexpr float absoluteZero = -273;      // degrees Celsius
    static constexpr float scaleTolerance = 1e-10f;  // on the squared difference of two scales
    static constexpr float wakeForce = 0.0001f;
    static constexpr float randomSeedMax = 1000;
    static constexpr const char* selectionContainerName = "SelectedContainer(Clone)";
    static constexpr float slowUpdatePeriod = 1;  // seconds of game time

    void SetMaterial();
    static glm::vec3 Abs(glm::vec3 v);
    ColliderSet colliderSet() const;
    bool scaleChanged() const;
    bool mayRefit() const;
    void applyGravityAndLevitation();
    bool heldByRotateHandle() const;
    static Ref<Properties> propertiesOf(const Contact& contact);

    // heat (properties_heat.cpp)
    void updateHeat();
    void relaxTowardAmbient(float dt);
    void OnTemperatureChanged();
    void exchangeHeat(float dt);
    void averageBodyTemperature();
    void contactHeat(Properties& other, const Contact& contact);
    bool fireExists() const;
    bool wornNow() const;
    float burnScale() const;
    void setBurnScale(float value);
    void sizeFire(Object& fire);
    void sizzle();
    static bool isWater(const Collider& other);

    Ref<Object> thisFire;
    std::vector<Ref<SpriteRenderer>> spriteRenderersInChildren;
    std::vector<Ref<Properties>> propertiesInCollision;
    Ref<Component> wearScript;  // the worn item on this object, if any
    Ref<RigidBody> rb;
    std::vector<glm::vec2> originalBoxCollidersSizes;
    std::vector<std::vector<glm::vec2>> originalPolygonCollidersPoints;
    glm::vec3 lastPos{0};
    glm::vec3 lastLossyScale{0};
    int layer = -1;  // the start layer, remembered once
    float lastTemperature = 0;
    bool isUnderWater = false;
};

}  // namespace ka
