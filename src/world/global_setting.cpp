/*
 * Publishes one component's configured values as static fields that other components read
 * directly. Waking works out the date flag, copies the configured fields and then searches for the
 * main camera. The static fields outlive the component, so a value stays until another registry
 * wakes or restoreClassDefaults runs. A configured setting appears in three lists here, describe,
 * copyConfiguredFields and restoreClassDefaults, and a new one has to be added to each.
 */
#include "world/global_setting.h"

#include "interface/settings_data.h"
#include "platform/audio/audio_source.h"
#include "platform/render/light.h"

#include "platform/scene/object.h"

namespace ka {

void GlobalSetting::describe(Describe<GlobalSetting>& d) {
    // Others read the shared fields while starting, as HitSoundController::start does with
    // mainCamera, so the copy has to be done before them.
    d.creationOrder(creationOrderOfRegistry);
    d.field("menuLerpTimePublic", &GlobalSetting::menuLerpTimePublic);
    d.field("minSoundDistancePublic", &GlobalSetting::minSoundDistancePublic);
    d.field("maxSoundDistancePublic", &GlobalSetting::maxSoundDistancePublic);
    d.field("waterLevelPublic", &GlobalSetting::waterLevelPublic);
    d.field("envorimentTemperaturePublic", &GlobalSetting::envorimentTemperaturePublic);
    d.field("splashSoundsPublic", &GlobalSetting::splashSoundsPublic);
    d.field("defaultConstraintControllerPublic", &GlobalSetting::defaultConstraintControllerPublic);
    d.field("decalManagerPublic", &GlobalSetting::decalManagerPublic);
    d.field("physicMaterialsPublic", &GlobalSetting::physicMaterialsPublic);
    d.field("defaultConstraintBodyPublic", &GlobalSetting::defaultConstraintBodyPublic);
    d.field("grabTransformPublic", &GlobalSetting::grabTransformPublic);
    d.field("splashEffectPublic", &GlobalSetting::splashEffectPublic);
    d.field("fireEffectPublic", &GlobalSetting::fireEffectPublic);
    d.field("soundEmmiterPublic", &GlobalSetting::soundEmmiterPublic);
    d.field("contextTutorialPublic", &GlobalSetting::contextTutorialPublic);
    d.field("rotationTutorialPublic", &GlobalSetting::rotationTutorialPublic);
    d.field("weaponTutorialPublic", &GlobalSetting::weaponTutorialPublic);
    d.field("selectTutorialPublic", &GlobalSetting::selectTutorialPublic);
    d.field("volumePublic", &GlobalSetting::volumePublic);
    d.field("saveSystemPublic", &GlobalSetting::saveSystemPublic);
    d.field("settingsPublic", &GlobalSetting::settingsPublic);
    d.field("shootingSliderPublic", &GlobalSetting::shootingSliderPublic);
    d.field("UISoundSourcePublic", &GlobalSetting::UISoundSourcePublic);
    d.field("audioMixerGroupPublic", &GlobalSetting::audioMixerGroupPublic);
    d.field("effectsAudioMixerGroupPublic", &GlobalSetting::effectsAudioMixerGroupPublic);
    d.field("spawnMenuPublic", &GlobalSetting::spawnMenuPublic);
    d.field("defaultMaterialPublic", &GlobalSetting::defaultMaterialPublic);
    d.field("explosionLayerMaskPublic", &GlobalSetting::explosionLayerMaskPublic);
    d.field("contactFilterPublic", &GlobalSetting::contactFilterPublic);
    d.field("materialToChangePublic", &GlobalSetting::materialToChangePublic);
    d.field("saveCameraPublic", &GlobalSetting::saveCameraPublic);
}

void GlobalSetting::awake() {
    const DateTime today = scene().now();
    // True only on 1 April by the scene's clock. It is decided once, so a scene left running past
    // midnight keeps its answer until the next registry wakes.
    isFoolDay = today.day == foolDay && today.month == foolMonth;
    copyConfiguredFields();
    // The camera has no configured twin and is found by search. Nothing here repeats the search,
    // so a camera enabled later is not picked up until a registry wakes again.
    mainCamera = findMainCamera();
}

// Can be const because it writes static fields only. Each shared field with a twin is overwritten
// even when the twin is empty, so a reference left unset in this scene clears the one from the
// scene before. Lists and strings are copied, yet the materials in physicMaterials are the same
// objects in both lists.
void GlobalSetting::copyConfiguredFields() const {
    menuLerpTime = menuLerpTimePublic;
    minSoundDistance = minSoundDistancePublic;
    maxSoundDistance = maxSoundDistancePublic;
    waterLevel = waterLevelPublic;
    envorimentTemperature = envorimentTemperaturePublic;
    splashSounds = splashSoundsPublic;
    defaultConstraintController = defaultConstraintControllerPublic;
    decalManager = decalManagerPublic;
    physicMaterials = physicMaterialsPublic;
    defaultConstraintBody = defaultConstraintBodyPublic;
    grabTransform = grabTransformPublic;
    splashEffect = splashEffectPublic;
    fireEffect = fireEffectPublic;
    soundEmmiter = soundEmmiterPublic;
    contextTutorial = contextTutorialPublic;
    rotationTutorial = rotationTutorialPublic;
    weaponTutorial = weaponTutorialPublic;
    selectTutorial = selectTutorialPublic;
    volume = volumePublic;
    saveSystem = saveSystemPublic;
    settings = settingsPublic;
    shootingSlider = shootingSliderPublic;
    UISoundSource = UISoundSourcePublic;
    audioMixerGroup = audioMixerGroupPublic;
    effectsAudioMixerGroup = effectsAudioMixerGroupPublic;
    spawnMenu = spawnMenuPublic;
    defaultMaterial = defaultMaterialPublic;
    explosionLayerMask = explosionLayerMaskPublic;
    contactFilter = contactFilterPublic;
    materialToChange = materialToChangePublic;
    saveCamera = saveCameraPublic;
}

Ref<Camera> GlobalSetting::findMainCamera() const {
    // The main camera is the first enabled camera on an object tagged "MainCamera", else the first enabled camera.
    static constexpr const char* mainCameraTag = "MainCamera";
    // A disabled camera on a tagged object is passed over and the search goes on, through the
    // other tagged objects and then through the whole scene.
    for (const auto& o : scene().findWithTag(mainCameraTag))
        for (const auto& c : o->getAll<Camera>())
            if (c->enabled()) return c;
    for (const auto& c : scene().findAll<Camera>())
        if (c->enabled()) return c;
    // With no enabled camera the result is empty, so readers of mainCamera must check it.
    return {};
}

// Needs no registry, as it touches static fields only. The configured fields of a living registry
// keep their values, and the shared ones differ from them until a registry wakes again.
void GlobalSetting::restoreClassDefaults() {
    // These constants also initialise the declarations, so a reset and a fresh run start from the
    // same numbers.
    menuLerpTime = defaultMenuLerpTime;
    minSoundDistance = defaultMinSoundDistance;
    maxSoundDistance = defaultMaxSoundDistance;
    waterLevel = defaultWaterLevel;
    envorimentTemperature = defaultEnvorimentTemperature;
    splashSounds.clear();
    defaultConstraintController = {};
    decalManager = {};
    // The list is static and would otherwise keep its materials alive for the rest of the run; the
    // same goes for the two material pointers reset below.
    physicMaterials.clear();
    defaultConstraintBody = {};
    grabTransform = {};
    splashEffect = {};
    fireEffect = {};
    soundEmmiter = {};
    contextTutorial = {};
    rotationTutorial = {};
    weaponTutorial = {};
    selectTutorial = {};
    volume = {};
    saveSystem = {};
    settings = {};
    shootingSlider = {};
    UISoundSource = {};
    audioMixerGroup.clear();
    effectsAudioMixerGroup.clear();
    spawnMenu = {};
    defaultMaterial = {};
    explosionLayerMask = 0;
    contactFilter = {};
    materialToChange = {};
    saveCamera = {};
    // From here on the fields have no configured twin, so copyConfiguredFields leaves them alone.
    // awake sets mainCamera and isFoolDay anew, but spawnedObjects, saveName and resizer are
    // carried from scene to scene unless something resets them.
    mainCamera = {};
    spawnedObjects = 0;
    saveName.clear();
    resizer = {};
    isFoolDay = false;
}

void GlobalSetting::DrawDebugPoint(glm::vec3 point) {
    // Nothing calls this, and the platform has no debug view to draw the cross in yet.
    (void)point;
}

}  // namespace ka
