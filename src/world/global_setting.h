#pragma once
// The scene registry: one per scene, created before every other component. Each configured field (named like its
// shared twin plus "Public") is copied at creation into a shared field that every component reads without a search.
// The shared fields keep their values across scene loads until the next scene's registry overwrites them.
//
// Several shared fields name components that are written later (the joint tool, saving, the catalogue, controls,
// other sound sources); they are held as object references until then. Mixer groups are held by name.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/physics/material.h"
#include "platform/render/material.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/scene.h"
#include "world/contact_filter.h"
#include "world/decal_manager.h"

namespace ka {

class AudioSource;
class PostProcessVolume;
class SettingsData;

class GlobalSetting : public Component {
public:
    // ---- class defaults of the shared values ----
    static constexpr float defaultMenuLerpTime = 0.3f;         // seconds
    static constexpr float defaultMinSoundDistance = 3;        // world units
    static constexpr float defaultMaxSoundDistance = 20;       // world units
    static constexpr float defaultWaterLevel = 20;             // world units
    static constexpr float defaultEnvorimentTemperature = 20;  // degrees Celsius

    // ---- configured fields ----
    float menuLerpTimePublic = defaultMenuLerpTime;
    float minSoundDistancePublic = defaultMinSoundDistance;
    float maxSoundDistancePublic = defaultMaxSoundDistance;
    float waterLevelPublic = defaultWaterLevel;
    float envorimentTemperaturePublic = defaultEnvorimentTemperature;
    std::vector<std::string> splashSoundsPublic;  // sound clip names
    Ref<Object> defaultConstraintControllerPublic;
    Ref<DecalManager> decalManagerPublic;
    std::vector<std::shared_ptr<PhysicsMaterial>> physicMaterialsPublic;
    Ref<Object> defaultConstraintBodyPublic;
    Template grabTransformPublic;
    Template splashEffectPublic;
    Template fireEffectPublic;
    Template soundEmmiterPublic;
    Template contextTutorialPublic;
    Template rotationTutorialPublic;
    Template weaponTutorialPublic;
    Template selectTutorialPublic;
    Ref<PostProcessVolume> volumePublic;
    Ref<Object> saveSystemPublic;
    Ref<SettingsData> settingsPublic;
    Ref<Object> shootingSliderPublic;
    Ref<AudioSource> UISoundSourcePublic;
    std::string audioMixerGroupPublic;
    std::string effectsAudioMixerGroupPublic;
    Ref<Object> spawnMenuPublic;
    std::shared_ptr<Material> defaultMaterialPublic;
    LayerMask explosionLayerMaskPublic = 0;
    ContactFilter contactFilterPublic;
    std::shared_ptr<Material> materialToChangePublic;
    Ref<Camera> saveCameraPublic;

    // ---- shared fields ----
    static inline float menuLerpTime = defaultMenuLerpTime;
    static inline float minSoundDistance = defaultMinSoundDistance;
    static inline float maxSoundDistance = defaultMaxSoundDistance;
    static inline float waterLevel = defaultWaterLevel;
    static inline float envorimentTemperature = defaultEnvorimentTemperature;
    static inline std::vector<std::string> splashSounds;
    static inline Ref<Object> defaultConstraintController;
    static inline Ref<DecalManager> decalManager;
    static inline std::vector<std::shared_ptr<PhysicsMaterial>> physicMaterials;
    static inline Ref<Object> defaultConstraintBody;
    static inline Template grabTransform;
    static inline Template splashEffect;
    static inline Template fireEffect;
    static inline Template soundEmmiter;
    static inline Template contextTutorial;
    static inline Template rotationTutorial;
    static inline Template weaponTutorial;
    static inline Template selectTutorial;
    static inline Ref<PostProcessVolume> volume;
    static inline Ref<Object> saveSystem;
    static inline Ref<SettingsData> settings;
    static inline Ref<Object> shootingSlider;
    static inline Ref<AudioSource> UISoundSource;
    static inline std::string audioMixerGroup;
    static inline std::string effectsAudioMixerGroup;
    static inline Ref<Object> spawnMenu;
    static inline std::shared_ptr<Material> defaultMaterial;
    static inline LayerMask explosionLayerMask = 0;
    static inline ContactFilter contactFilter;
    static inline std::shared_ptr<Material> materialToChange;
    static inline Ref<Camera> saveCamera;

    // ---- shared run-time values without a configured twin ----
    static inline Ref<Camera> mainCamera;
    static inline int spawnedObjects = 0;
    static inline std::string saveName;
    static inline Ref<Object> resizer;
    static inline bool isFoolDay = false;

    static void describe(Describe<GlobalSetting>& d);
    void awake();

    /// Puts every shared field back to its class default, as before any registry existed (a fresh run, or a test).
    static void restoreClassDefaults();

    /// Would draw a white cross at the point for ten seconds. There is no debug view yet, so it draws nothing.
    static void DrawDebugPoint(glm::vec3 point);

private:
    static constexpr int creationOrderOfRegistry = -1000;  // before every other component of the scene
    static constexpr int foolMonth = 4;
    static constexpr int foolDay = 1;

    void copyConfiguredFields() const;
    Ref<Camera> findMainCamera() const;
};

}  // namespace ka
